#pragma once

#include "reports/tpreparedreport.h"
#include "reports/ui/treportrenderer.h"

#include <QWidget>

// The pages of a filled report one below the other on a grey desk, as they will print, at a
// zoom where 1 is their real size on this screen. Lives in a scroll area.
class TReportPagesView : public QWidget
{
    Q_OBJECT

public:
    explicit TReportPagesView(QWidget *parent = nullptr);

    void SetReport(const TPreparedReport &report);
    const TPreparedReport &Report() const { return m_report; }

    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    // The zoom at which the widest page, or a whole page, fits into `area`.
    double WidthZoom(const QSize &area) const;
    double PageZoom(const QSize &area) const;

    // Where page `index` (from 0) is drawn, in this widget's coordinates.
    QRect PageRect(int index) const;
    // The page drawn at or nearest above height `y`.
    int PageAt(int y) const;

    QSize sizeHint() const override;

signals:
    void ZoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double DotsPerMm() const;

    static constexpr int Gap = 16;
    TPreparedReport m_report;
    TReportRenderer m_renderer;
    double m_zoom = 1;
};
