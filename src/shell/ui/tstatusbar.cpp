/*
 * Holds a list of panels, each a width and a text, and paints them left to right with a separator
 * between neighbours. Each resize gives the first panel whatever width the other panels leave.
 * Until the first resize, the first panel keeps the width passed to the constructor.
 */
#include "shell/ui/tstatusbar.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

constexpr int TextMargin = 6;

} // namespace

TStatusBar::TStatusBar(const QList<int> &widths, QWidget *parent) : QWidget(parent)
{
    for (int width : widths)
        m_panels.append({width, QString()});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStatusBar::SetPanelText(int index, const QString &text)
{
    // The index is not checked here; the whole bar is repainted.
    m_panels[index].Text = text;
    update();
}

QSize TStatusBar::sizeHint() const
{
    int width = 0;
    for (const TPanel &panel : m_panels)
        width += panel.Width;
    // The width sums the current panel widths, so after a resize it equals the bar's width; the
    // height is one text line plus 10 pixels.
    return {width, fontMetrics().height() + 10};
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_panels.isEmpty())
        return;
    int others = 0;
    for (qsizetype i = 1; i < m_panels.size(); ++i)
        others += m_panels[i].Width;
    // Example: a bar 500 wide with the other panels 120 and 80 gives the first 300. When the
    // others exceed the bar, the first panel clamps to 0 and the rest run past the right edge.
    m_panels[0].Width = std::max(0, event->size().width() - others);
}

void TStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.window());
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);

    int left = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        const TPanel &panel = m_panels[i];
        // Starts at y 1, below the top line drawn at y 0.
        const QRect box(left, 1, panel.Width, height() - 1);
        painter.setPen(colours.color(QPalette::WindowText));
        const QRect textBox = box.adjusted(TextMargin, 0, -TextMargin, 0);
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(panel.Text, Qt::ElideRight, textBox.width()));
        left += panel.Width;
        // The last panel gets no separator; the others get one on their own last pixel column,
        // inset 4 pixels at the top and bottom.
        if (i + 1 < m_panels.size()) {
            painter.setPen(colours.color(QPalette::Mid));
            painter.drawLine(left - 1, 4, left - 1, height() - 4);
        }
    }
}
