/*
 * Lays the pages of a TPreparedReport out in one centred column, with Gap pixels around and
 * between them, scaled by the zoom times this screen's dots per millimetre, and paints each page
 * through a TReportRenderer. sizeHint, PageRect and PageAt each walk that same layout from the top
 * with the same rounding, so their results agree. SetReport and SetZoom resize the widget to its
 * sizeHint, so a surrounding scroll area scrolls over the whole column. Page widths and heights
 * are taken as millimetres.
 */
#include "reports/ui/treportpagesview.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8;

} // namespace

TReportPagesView::TReportPagesView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(desk);
}

void TReportPagesView::SetReport(const TPreparedReport &report)
{
    m_report = report;
    resize(sizeHint());
    update();
}

void TReportPagesView::SetZoom(double zoom)
{
    // Values outside 0.1 to 8 are clamped; an unchanged zoom returns early, with no resize,
    // repaint or signal.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    resize(sizeHint());
    update();
    emit ZoomChanged(m_zoom);
}

double TReportPagesView::DotsPerMm() const
{
    // Example: at 96 logical dpi this is about 3.78 dots per millimetre, so a 210 mm wide page is
    // 794 pixels wide at zoom 1.
    return logicalDpiX() / 25.4;
}

double TReportPagesView::WidthZoom(const QSize &area) const
{
    double widest = 0;
    for (const TPreparedPage &page : m_report.Pages)
        widest = std::max(widest, page.Width());
    // With no pages, or only pages of no width, the fit falls back to real size.
    if (widest <= 0)
        return 1;
    // Example: a 1000-pixel-wide area and a 210 mm page at 96 dpi give (1000 − 32) / 793.7 ≈ 1.22.
    return std::clamp((area.width() - 2 * Gap) / (widest * DotsPerMm()), MinZoom, MaxZoom);
}

double TReportPagesView::PageZoom(const QSize &area) const
{
    double tallest = 0;
    for (const TPreparedPage &page : m_report.Pages)
        tallest = std::max(tallest, page.Height());
    if (tallest <= 0)
        return 1;
    // The smaller of the width fit and the height fit, so the whole tallest page and the widest
    // page both fit.
    return std::min(WidthZoom(area), std::clamp((area.height() - 2 * Gap) / (tallest * DotsPerMm()), MinZoom, MaxZoom));
}

QRect TReportPagesView::PageRect(int index) const
{
    const double scale = m_zoom * DotsPerMm();
    const int width = sizeHint().width();
    int top = Gap;
    // Each earlier page adds its rounded height plus a gap, exactly as in sizeHint, so the rects
    // line up with the hinted size.
    for (int i = 0; i < index; ++i)
        top += qRound(m_report.Pages.at(i).Height() * scale) + Gap;
    const TPreparedPage &page = m_report.Pages.at(index);
    const QSize size(qRound(page.Width() * scale), qRound(page.Height() * scale));
    // Centred within the hinted width, which is the widget's width after the resize done on every
    // report or zoom change.
    return QRect(QPoint((width - size.width()) / 2, top), size);
}

int TReportPagesView::PageAt(int y) const
{
    const double scale = m_zoom * DotsPerMm();
    int top = Gap;
    for (int i = 0; i < m_report.Pages.size(); ++i) {
        top += qRound(m_report.Pages.at(i).Height() * scale) + Gap;
        // The gap below a page counts as that page, so a y inside a gap returns the page above it.
        if (y < top)
            return i;
    }
    // Past the last page the last page is returned, and 0 when there are no pages.
    return std::max(int(m_report.Pages.size()) - 1, 0);
}

QSize TReportPagesView::sizeHint() const
{
    const double scale = m_zoom * DotsPerMm();
    double width = 0;
    int height = Gap;
    for (const TPreparedPage &page : m_report.Pages) {
        width = std::max(width, page.Width() * scale);
        height += qRound(page.Height() * scale) + Gap;
    }
    return QSize(qRound(width) + 2 * Gap, height);
}

void TReportPagesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_report.Pages.size(); ++i) {
        const QRect rect = PageRect(i);
        // Grown by 4 to cover the shadow drawn 3 pixels off, so exposing only the shadow still
        // repaints this page.
        if (!rect.adjusted(0, 0, 4, 4).intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        // Only the zoom is applied here, after moving the origin to the page's corner; save and
        // restore keep this clip and transform from reaching the next page.
        painter.scale(m_zoom, m_zoom);
        m_renderer.DrawPage(painter, m_report.Pages.at(i));
        painter.restore();
    }
}
