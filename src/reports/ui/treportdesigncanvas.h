#pragma once

#include "reports/treportobject.h"
#include "reports/ui/treportrenderer.h"

#include <QWidget>

class TReportDesign;
struct TReportPage;

// The designer's page: the paper with its margins and the bands of the current template page
// one under the other, each under a caption strip naming it. Objects are selected, moved and
// resized with the mouse (handles on the selection, Ctrl or Shift adds to it) and the keyboard
// (arrows move by 1 mm, Ctrl+arrows by 0.1 mm, Shift+arrows resize), a band's height by
// dragging its lower edge. With an insert tool chosen, a drag on a band draws the new object.
// Texts dropped on a band (fields from the field list) become text objects. Positions snap to
// half millimetres.
class TReportDesignCanvas : public QWidget
{
    Q_OBJECT

public:
    enum TTool { tlSelect, tlText, tlLine, tlRectangle, tlPicture, tlBarcode };

    explicit TReportDesignCanvas(TReportDesign *design, QWidget *parent = nullptr);

    TTool Tool() const { return m_tool; }
    void SetTool(TTool tool);
    // 1 is the real size on this screen.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);

    // Where things are drawn, in this widget's coordinates.
    QRectF BandRect(int band) const;
    QRectF CaptionRect(int band) const;
    QRectF ObjectRect(int band, int object) const;
    // The band whose caption or area holds `pos`, or -1.
    int BandAt(const QPointF &pos) const;
    // `pos` in millimetres from the top left corner of band `band`.
    QPointF ToMm(int band, const QPointF &pos) const;

    // A new object of the kind `tool` inserts, with the size it gets from a click.
    static TReportObject NewObject(TTool tool);
    static double Snap(double mm);

    QSize sizeHint() const override;

signals:
    void ToolChanged(TTool tool);
    // An object was drawn with an insert tool (a picture then wants its file).
    void ObjectCreated(TReportObject::TKind kind);
    // A text object was double-clicked.
    void TextEditWanted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum TDrag { dgNone, dgMove, dgResize, dgBandHeight, dgCreate };
    // Handles of a selected object, clockwise from the top left corner.
    enum THandle { hdTopLeft, hdTop, hdTopRight, hdRight, hdBottomRight, hdBottom, hdBottomLeft, hdLeft, hdNone };

    double Scale() const;
    QPointF PaperOrigin() const;
    double PaperHeight() const;
    // The page as drawn: the template's, with a drag in progress applied.
    TReportPage ShownPage() const;
    QRectF HandleRect(const QRectF &object, int handle) const;
    int HandleAt(const QPointF &pos) const;
    bool ObjectAt(const QPointF &pos, int &band, int &object) const;
    int BandEdgeAt(const QPointF &pos) const;
    QRectF ResizedRect() const;
    QRectF CreatedRect() const;
    void UpdateCursor(const QPointF &pos);
    void DrawObject(QPainter &painter, const TReportObject &object);

    TReportDesign *m_design;
    TReportRenderer m_renderer;
    TTool m_tool = tlSelect;
    double m_zoom = 1;

    TDrag m_drag = dgNone;
    int m_dragBand = -1;
    int m_dragHandle = hdNone;
    QPointF m_pressAt;
    QPointF m_dragAt;
    // The rectangle (mm) or band height the drag started from.
    QRectF m_startRect;
    double m_startHeight = 0;
};
