/*
 * Paints a footer strip below a grid, one right-aligned text per visible column, placed by the
 * header's section geometry. The text for each logical column comes from the callback. The
 * constructor repaints on every header change that can move, resize, add or remove a section.
 */
#include "grids/ui/tgridfooter.h"

#include <QHeaderView>
#include <QPainter>

TGridFooter::TGridFooter(QHeaderView *header, TTextOf textOf, QWidget *parent)
    : QWidget(parent), m_header(header), m_textOf(std::move(textOf))
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionCountChanged, this, qOverload<>(&QWidget::update));
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Mid);
    // The footer starts where the header's sections start, both beside the row header.
    const int offset = m_header->geometry().left() - geometry().left();
    // Walking visual positions draws columns in their moved order; hidden columns are skipped.
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column))
            continue;
        const QRect cell(offset + m_header->sectionViewportPosition(column), 0, m_header->sectionSize(column), height());
        // Cells scrolled fully out of view are not drawn.
        if (cell.right() < 0 || cell.left() > width())
            continue;
        painter.setPen(line);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.setPen(palette().color(QPalette::WindowText));
        // The text is right-aligned inside a 2 px left and 3 px right margin.
        painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, m_textOf(column));
    }
    painter.setPen(line);
    painter.drawLine(0, 0, width(), 0);
}
