#include "reports/ui/treportdesigncanvas.h"

#include "reports/ereporterror.h"
#include "reports/tcode128.h"
#include "reports/ui/treportdesign.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Margin, CaptionHeight, BandGap and HandleSize are widget pixels and do not change with zoom: the
// grey desk around the paper, the strip above each band, the space between bands and the side of a
// grab square.
constexpr double Margin = 24;
constexpr double CaptionHeight = 16;
constexpr double BandGap = 3;
constexpr double HandleSize = 6;
// How near (pixels) the pointer must be to a band's lower edge or a thin line to grab it.
constexpr double Grip = 3;
// In millimetres: the least width, height or band height, and in CreatedRect also the largest
// pointer travel still taken as a click.
constexpr double LeastSize = 1;

// Caption fill of an unselected and of the selected band; SelectionColor outlines what is selected
// and fills the handles.
const QColor CaptionColor(0xdd, 0xe6, 0xf2);
const QColor SelectedCaptionColor(0x9c, 0xbc, 0xe6);
const QColor SelectionColor(0x1f, 0x6f, 0xd6);

// The band's kind name, followed by ": " and its data set when it has one, e.g. "…: d0".
QString Caption(const TReportBand &band)
{
    QString caption = TReportBand::KindName(band.Kind);
    if (!band.DataSet.isEmpty())
        caption += QStringLiteral(": ") + band.DataSet;
    return caption;
}

bool IsLine(const TReportObject &object)
{
    return object.Kind == TReportObject::okLine;
}

} // namespace

// Strong focus lets arrow keys reach keyPressEvent, and mouse tracking makes mouseMoveEvent run
// with no button held, so UpdateCursor can change the cursor over handles and band edges.
TReportDesignCanvas::TReportDesignCanvas(TReportDesign *design, QWidget *parent) : QWidget(parent), m_design(design)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    // Templates show their expressions, which run longer than the values they print.
    m_renderer.SetElideOverflow(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(0xb8, 0xbe, 0xc6));
    setPalette(desk);
    // A template change or a selection change (such as another page) can change the paper's pixel
    // size, so both resize to sizeHint before repainting.
    const auto relayout = [this] {
        resize(sizeHint());
        update();
    };
    connect(m_design, &TReportDesign::Changed, this, relayout);
    connect(m_design, &TReportDesign::SelectionChanged, this, relayout);
    resize(sizeHint());
}

// Returning early on the same tool means ToolChanged is emitted only for a real change.
void TReportDesignCanvas::SetTool(TTool tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    setCursor(tool == tlSelect ? Qt::ArrowCursor : Qt::CrossCursor);
    emit ToolChanged(tool);
}

void TReportDesignCanvas::SetZoom(double zoom)
{
    // Zoom stays between 25 % and 400 %; the widget is resized because the paper's pixel size
    // depends on it.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    resize(sizeHint());
    update();
}

// Pixels per millimetre: logical dots per inch over 25.4 mm per inch, times zoom; at 96 dpi and
// zoom 1 that is about 3.78.
double TReportDesignCanvas::Scale() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

QPointF TReportDesignCanvas::PaperOrigin() const
{
    return QPointF(Margin, Margin);
}

// Returns a copy of the stored page with the pending drag applied; the template itself is
// untouched until the mouse is released. For a move, m_dragAt is the snapped place of the grabbed
// object's top-left corner, so every selected object shifts by its distance from the start corner:
// grabbed at left 10, dragged to 12.5, all move 2.5 mm right.
TReportPage TReportDesignCanvas::ShownPage() const
{
    TReportPage page = m_design->CurrentPage();
    const TDesignSelection &selection = m_design->Selection();
    switch (m_drag) {
    case dgMove: {
        const double dx = m_dragAt.x() - m_startRect.left();
        const double dy = m_dragAt.y() - m_startRect.top();
        for (int i : selection.Objects) {
            TReportObject &object = page.Bands[selection.Band].Objects[i];
            object.Left += dx;
            object.Top += dy;
        }
        break;
    }
    // Handles exist only with exactly one selected object, so only that one takes the resized
    // rectangle.
    case dgResize: {
        TReportObject &object = page.Bands[selection.Band].Objects[selection.Objects.first()];
        const QRectF rect = ResizedRect();
        object.Left = rect.left();
        object.Top = rect.top();
        object.Width = rect.width();
        object.Height = rect.height();
        break;
    }
    // Pointer travel in pixels divided by Scale gives millimetres added to the starting height,
    // snapped, never below 1 mm: start 20 mm, 19 px down at 3.78 px/mm gives 25.03, snapped to 25.
    case dgBandHeight:
        page.Bands[m_dragBand].Height = std::max(LeastSize, Snap(m_startHeight + (m_dragAt.y() - m_pressAt.y()) / Scale()));
        break;
    case dgCreate:
    case dgNone:
        break;
    }
    return page;
}

// Walks the bands in print order from the top margin, adding for each its caption strip, its
// scaled height and a gap. It uses ShownPage, so a band being heightened pushes the bands below it
// down. Width is the printable width, at least 10 px; a band not in the order gives an empty
// rectangle.
QRectF TReportDesignCanvas::BandRect(int band) const
{
    const TReportPage page = ShownPage();
    const double scale = Scale();
    double y = PaperOrigin().y() + page.MarginTop * scale;
    const double left = PaperOrigin().x() + page.MarginLeft * scale;
    const double width = std::max(10.0, (page.Width() - page.MarginLeft - page.MarginRight) * scale);
    for (int i : m_design->BandOrder()) {
        y += CaptionHeight;
        const double height = page.Bands.at(i).Height * scale;
        if (i == band)
            return QRectF(left, y, width, height);
        y += height + BandGap;
    }
    return {};
}

QRectF TReportDesignCanvas::CaptionRect(int band) const
{
    const QRectF area = BandRect(band);
    return QRectF(area.left(), area.top() - CaptionHeight, area.width(), CaptionHeight);
}

// The paper is at least the page's height, and grows when the bands plus the bottom margin run
// past it, so every band stays on the white paper.
double TReportDesignCanvas::PaperHeight() const
{
    const TReportPage page = ShownPage();
    double bottom = PaperOrigin().y() + page.MarginTop * Scale();
    const QList<int> order = m_design->BandOrder();
    if (!order.isEmpty())
        bottom = BandRect(order.last()).bottom();
    return std::max(page.Height() * Scale(), bottom - PaperOrigin().y() + page.MarginBottom * Scale());
}

// Widget pixels, returned as stored (a line keeps its zero width or height); callers that test
// containment normalize it.
QRectF TReportDesignCanvas::ObjectRect(int band, int object) const
{
    const TReportObject &item = ShownPage().Bands.at(band).Objects.at(object);
    const QRectF area = BandRect(band);
    const double scale = Scale();
    return QRectF(area.left() + item.Left * scale, area.top() + item.Top * scale, item.Width * scale, item.Height * scale);
}

// A band's hit area is stretched up over its caption and down over the gap below it, so any point
// between the first caption and the last band belongs to a band; elsewhere -1.
int TReportDesignCanvas::BandAt(const QPointF &pos) const
{
    for (int band : m_design->BandOrder()) {
        const QRectF area = BandRect(band);
        if (QRectF(area.left(), area.top() - CaptionHeight, area.width(), area.height() + CaptionHeight + BandGap).contains(pos))
            return band;
    }
    return -1;
}

// The result can be negative or beyond the band when the pointer is outside it.
QPointF TReportDesignCanvas::ToMm(int band, const QPointF &pos) const
{
    return (pos - BandRect(band).topLeft()) / Scale();
}

// Rounds to the half-millimetre grid: 12.3 → 24.6 → 25 → 12.5, and 12.2 → 24.4 → 24 → 12.0.
double TReportDesignCanvas::Snap(double mm)
{
    return std::round(mm * 2) / 2;
}

// Default sizes in millimetres for a clicked or dropped object; Select shares the text defaults, a
// line is given only a width, and a bar code starts with digits so it can be drawn.
TReportObject TReportDesignCanvas::NewObject(TTool tool)
{
    TReportObject object;
    switch (tool) {
    case tlSelect:
    case tlText:
        object.Kind = TReportObject::okText;
        object.Width = 30;
        object.Height = 6;
        break;
    case tlLine:
        object.Kind = TReportObject::okLine;
        object.Width = 50;
        break;
    case tlRectangle:
        object.Kind = TReportObject::okRectangle;
        object.Width = 40;
        object.Height = 20;
        break;
    case tlPicture:
        object.Kind = TReportObject::okPicture;
        object.Width = 30;
        object.Height = 20;
        break;
    case tlBarcode:
        object.Kind = TReportObject::okBarcode;
        object.Width = 50;
        object.Height = 15;
        object.Text = QStringLiteral("123456");
        object.HAlign = TReportObject::haCenter;
        break;
    }
    return object;
}

// The paper plus Margin on every side.
QSize TReportDesignCanvas::sizeHint() const
{
    const TReportPage &page = m_design->CurrentPage();
    return QSize(qRound(page.Width() * Scale() + 2 * Margin), qRound(PaperHeight() + 2 * Margin));
}

// Handle index 0 is the top-left corner and the indices go clockwise: 1 top middle, 2 top-right, 3
// right middle, 4 bottom-right, 5 bottom middle, 6 bottom-left, 7 left middle; column and row pick
// the x and y of each.
QRectF TReportDesignCanvas::HandleRect(const QRectF &object, int handle) const
{
    const double xs[] = {object.left(), object.center().x(), object.right()};
    const double ys[] = {object.top(), object.center().y(), object.bottom()};
    static const int column[] = {0, 1, 2, 2, 2, 1, 0, 0};
    static const int row[] = {0, 0, 0, 1, 2, 2, 2, 1};
    return QRectF(xs[column[handle]] - HandleSize / 2, ys[row[handle]] - HandleSize / 2, HandleSize, HandleSize);
}

// Handles are live only with exactly one selected object; each grab square is widened by one pixel
// on every side.
int TReportDesignCanvas::HandleAt(const QPointF &pos) const
{
    const TDesignSelection &selection = m_design->Selection();
    if (selection.Objects.size() != 1)
        return hdNone;
    const QRectF object = ObjectRect(selection.Band, selection.Objects.first());
    const bool line = IsLine(m_design->CurrentPage().Bands.at(selection.Band).Objects.at(selection.Objects.first()));
    for (int handle = hdTopLeft; handle < hdNone; ++handle) {
        // A line is held by its two ends.
        if (line && handle != hdTopLeft && handle != hdBottomRight)
            continue;
        if (HandleRect(object, handle).adjusted(-1, -1, 1, 1).contains(pos))
            return handle;
    }
    return hdNone;
}

bool TReportDesignCanvas::ObjectAt(const QPointF &pos, int &band, int &object) const
{
    const TReportPage &page = m_design->CurrentPage();
    const QList<int> order = m_design->BandOrder();
    // The band drawn last lies on top.
    for (auto b = order.rbegin(); b != order.rend(); ++b) {
        const QList<TReportObject> &objects = page.Bands.at(*b).Objects;
        for (int i = int(objects.size()) - 1; i >= 0; --i) {
            QRectF rect = ObjectRect(*b, i).normalized();
            rect.adjust(-Grip, -Grip, Grip, Grip);
            if (rect.contains(pos)) {
                band = *b;
                object = i;
                return true;
            }
        }
    }
    return false;
}

// A band's lower edge counts within Grip pixels above or below it and across the band's width; the
// first band in print order that matches wins.
int TReportDesignCanvas::BandEdgeAt(const QPointF &pos) const
{
    for (int band : m_design->BandOrder()) {
        const QRectF area = BandRect(band);
        if (pos.x() >= area.left() && pos.x() <= area.right() && std::abs(pos.y() - area.bottom()) <= Grip)
            return band;
    }
    return -1;
}

// Moves only the edges the grabbed handle carries, in millimetres from the starting rectangle plus
// pointer travel. Each moved edge is snapped and kept from crossing the opposite edge: right edge
// at 40 with left at 10, dragged 35 mm left, gives 5, raised to 11, so the width stays 1 mm. A
// line may shrink to zero length.
QRectF TReportDesignCanvas::ResizedRect() const
{
    QRectF rect = m_startRect;
    const double dx = m_dragAt.x() - m_pressAt.x();
    const double dy = m_dragAt.y() - m_pressAt.y();
    const int handle = m_dragHandle;
    const bool line = rect.height() == 0 || rect.width() == 0;
    const double least = line ? 0 : LeastSize;
    if (handle == hdTopLeft || handle == hdLeft || handle == hdBottomLeft)
        rect.setLeft(std::min(Snap(rect.left() + dx), rect.right() - least));
    if (handle == hdTopRight || handle == hdRight || handle == hdBottomRight)
        rect.setRight(std::max(Snap(rect.right() + dx), rect.left() + least));
    if (handle == hdTopLeft || handle == hdTop || handle == hdTopRight)
        rect.setTop(std::min(Snap(rect.top() + dy), rect.bottom() - least));
    if (handle == hdBottomLeft || handle == hdBottom || handle == hdBottomRight)
        rect.setBottom(std::max(Snap(rect.bottom() + dy), rect.top() + least));
    return rect;
}

// Millimetres relative to the band being drawn in.
QRectF TReportDesignCanvas::CreatedRect() const
{
    const QPointF a = m_pressAt;
    const QPointF b = m_dragAt;
    TReportObject object = NewObject(m_tool);
    // A click gives the object its usual size; a drag, the size drawn.
    if (std::abs(b.x() - a.x()) < LeastSize && std::abs(b.y() - a.y()) < LeastSize)
        return QRectF(Snap(a.x()), Snap(a.y()), object.Width, object.Height);
    QRectF rect = QRectF(a, b).normalized();
    // Snaps the corners of the dragged rectangle, not its size, so both edges sit on the grid.
    rect = QRectF(QPointF(Snap(rect.left()), Snap(rect.top())), QPointF(Snap(rect.right()), Snap(rect.bottom())));
    // E.g. dragged 40 mm across and 3 mm down: width is larger, so height becomes 0 and the line
    // is horizontal, 40 mm long.
    if (m_tool == tlLine) {
        // A line drawn is horizontal or vertical, whichever it is nearer to.
        if (rect.width() >= rect.height())
            rect.setHeight(0);
        else
            rect.setWidth(0);
        return rect;
    }
    // Boxes keep at least 1 mm each way.
    rect.setWidth(std::max(rect.width(), LeastSize));
    rect.setHeight(std::max(rect.height(), LeastSize));
    return rect;
}

// The painter is already at the band's corner and scaled by zoom, so positions here use pixels per
// millimetre at zoom 1.
void TReportDesignCanvas::DrawObject(QPainter &painter, const TReportObject &object)
{
    const double scale = Scale() / m_zoom;
    const QRectF rect(object.Left * scale, object.Top * scale, object.Width * scale, object.Height * scale);
    bool drawn = true;
    if (object.Kind == TReportObject::okBarcode) {
        // A bar code whose text TCode128::Modules rejects, or a picture with no data, is shown as
        // a labelled placeholder instead of being rendered.
        try {
            TCode128::Modules(object.Text);
        } catch (const EReportError &) {
            // Expressions print their values; a bar code of Chinese text cannot print at all.
            drawn = false;
        }
    }
    if (object.Kind == TReportObject::okPicture && object.Picture.isEmpty())
        drawn = false;
    if (drawn)
        m_renderer.DrawObject(painter, object);
    // Outlined too when it is a placeholder; lines and rectangles are left as drawn.
    if (!drawn || (object.Kind != TReportObject::okLine && object.Kind != TReportObject::okRectangle && object.Frame == 0)) {
        // Boxes without a frame are outlined so that they can be found and grabbed.
        painter.save();
        painter.setPen(QPen(QColor(0x9a, 0xa4, 0xb0), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        if (!drawn) {
            painter.setPen(QColor(0x70, 0x78, 0x84));
            painter.drawText(rect, Qt::AlignCenter,
                object.Kind == TReportObject::okPicture ? QStringLiteral("图片") : QStringLiteral("条码只能用字母和数字"));
        }
        painter.restore();
    }
}

// Paints shadow, paper and margins, then each band's caption, outline and objects, then the
// selection, then the preview of an object being drawn. Everything comes from ShownPage and
// BandRect, so a drag in progress is seen as it will be stored.
void TReportDesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const TReportPage page = ShownPage();
    const double scale = Scale();
    const QRectF paper(PaperOrigin(), QSizeF(page.Width() * scale, PaperHeight()));
    painter.fillRect(paper.translated(3, 3), QColor(0x80, 0x86, 0x8e));
    painter.fillRect(paper, Qt::white);
    // The margins, where nothing prints.
    painter.setPen(QPen(QColor(0xc8, 0xcc, 0xd2), 0, Qt::DashLine));
    painter.drawRect(paper.adjusted(page.MarginLeft * scale, page.MarginTop * scale, -page.MarginRight * scale, -page.MarginBottom * scale));

    const TDesignSelection &selection = m_design->Selection();
    QFont captionFont = font();
    captionFont.setPointSizeF(8);
    for (int band : m_design->BandOrder()) {
        const QRectF area = BandRect(band);
        const QRectF caption = CaptionRect(band);
        // A band's caption is highlighted only when the band itself is selected, not objects in
        // it.
        const bool selected = selection.Band == band && selection.Objects.isEmpty();
        painter.fillRect(caption, selected ? SelectedCaptionColor : CaptionColor);
        painter.setPen(QColor(0x30, 0x40, 0x58));
        painter.setFont(captionFont);
        painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, Caption(page.Bands.at(band)));
        painter.setPen(QPen(selected ? SelectionColor : QColor(0xc0, 0xc8, 0xd4), 0, selected ? Qt::SolidLine : Qt::DotLine));
        painter.drawRect(area);

        // Translating to the band and scaling by zoom lets DrawObject and the renderer work in
        // unzoomed band coordinates.
        painter.save();
        painter.translate(area.topLeft());
        painter.scale(m_zoom, m_zoom);
        for (const TReportObject &object : page.Bands.at(band).Objects)
            DrawObject(painter, object);
        painter.restore();
    }

    // The selection on top of everything.
    if (selection.Band >= 0) {
        painter.setBrush(Qt::NoBrush);
        for (int i : selection.Objects) {
            const QRectF rect = ObjectRect(selection.Band, i).normalized();
            painter.setPen(QPen(SelectionColor, 0, Qt::DashLine));
            painter.drawRect(rect);
        }
        if (selection.Objects.size() == 1) {
            const QRectF rect = ObjectRect(selection.Band, selection.Objects.first());
            const bool line = IsLine(page.Bands.at(selection.Band).Objects.at(selection.Objects.first()));
            painter.setPen(QPen(Qt::white, 0));
            painter.setBrush(SelectionColor);
            for (int handle = hdTopLeft; handle < hdNone; ++handle) {
                if (!line || handle == hdTopLeft || handle == hdBottomRight)
                    painter.drawRect(HandleRect(rect, handle));
            }
        }
    }
    // The new object's millimetre rectangle is turned into pixels from its band's corner.
    if (m_drag == dgCreate) {
        const QRectF rect = CreatedRect();
        const QRectF area = BandRect(m_dragBand);
        painter.setPen(QPen(SelectionColor, 0, Qt::DashLine));
        painter.setBrush(QColor(0x1f, 0x6f, 0xd6, 0x20));
        painter.drawRect(QRectF(area.topLeft() + rect.topLeft() * scale, rect.size() * scale));
    }
}

void TReportDesignCanvas::mousePressEvent(QMouseEvent *event)
{
    // An object already in the selection leaves the selection as it is, so a context menu can act
    // on all selected objects; a press on the desk changes nothing.
    if (event->button() == Qt::RightButton) {
        // The context menu works on what is under the pointer.
        int band = -1;
        int object = -1;
        const TDesignSelection &selection = m_design->Selection();
        if (ObjectAt(event->position(), band, object)) {
            if (selection.Band != band || !selection.Objects.contains(object))
                m_design->SelectObjects(band, {object});
        } else if ((band = BandAt(event->position())) >= 0) {
            m_design->SelectBand(band);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    const TDesignSelection &selection = m_design->Selection();

    // A drawing tool starts a dgCreate drag only inside a band, with press and pointer kept in
    // that band's millimetres.
    if (m_tool != tlSelect) {
        const int band = BandAt(pos);
        if (band < 0)
            return;
        m_drag = dgCreate;
        m_dragBand = band;
        m_pressAt = m_dragAt = ToMm(band, pos);
        update();
        return;
    }
    // Order of precedence: handle, object, band edge, band, page; a handle wins over an object
    // lying under it.
    const int handle = HandleAt(pos);
    if (handle != hdNone) {
        const TReportObject &object = m_design->CurrentPage().Bands.at(selection.Band).Objects.at(selection.Objects.first());
        m_drag = dgResize;
        m_dragHandle = handle;
        m_pressAt = m_dragAt = ToMm(selection.Band, pos);
        m_startRect = QRectF(object.Left, object.Top, object.Width, object.Height);
        return;
    }
    int band = -1;
    int object = -1;
    if (ObjectAt(pos, band, object)) {
        // Ctrl or Shift toggles the object in the selection without starting a drag; a selection
        // in another band starts over with this object alone.
        if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
            QList<int> objects = selection.Band == band ? selection.Objects : QList<int>();
            if (objects.contains(object))
                objects.removeAll(object);
            else
                objects.append(object);
            m_design->SelectObjects(band, objects);
            return;
        }
        // Pressing an object already selected keeps the whole selection, so all of it moves
        // together.
        if (selection.Band != band || !selection.Objects.contains(object))
            m_design->SelectObjects(band, {object});
        const TReportObject &item = m_design->CurrentPage().Bands.at(band).Objects.at(object);
        m_drag = dgMove;
        m_pressAt = ToMm(band, pos);
        // Drags are measured by where the grabbed object's corner would go, so it lands on the grid.
        m_startRect = QRectF(item.Left, item.Top, item.Width, item.Height);
        m_dragAt = m_startRect.topLeft();
        m_dragBand = band;
        return;
    }
    const int edge = BandEdgeAt(pos);
    if (edge >= 0) {
        m_design->SelectBand(edge);
        // Pixel positions are kept here, not millimetres, because the new height comes from pixel
        // travel divided by Scale.
        m_drag = dgBandHeight;
        m_dragBand = edge;
        m_pressAt = m_dragAt = pos;
        m_startHeight = m_design->CurrentPage().Bands.at(edge).Height;
        return;
    }
    // A press on a band's area selects that band; outside every band it clears back to the page.
    const int area = BandAt(pos);
    if (area >= 0)
        m_design->SelectBand(area);
    else
        m_design->SelectPage(selection.Page);
}

void TReportDesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    switch (m_drag) {
    case dgNone:
        UpdateCursor(pos);
        return;
    case dgMove: {
        // Pointer travel in millimetres is added to the grabbed corner, then snapped: corner at
        // 10, 5 and pointer moved 2.3, 0.8 mm gives 12.3, 5.8, snapped to 12.5, 6.0.
        const QPointF mm = ToMm(m_dragBand, pos) - m_pressAt + m_startRect.topLeft();
        m_dragAt = QPointF(Snap(mm.x()), Snap(mm.y()));
        break;
    }
    case dgResize:
    case dgCreate:
        // A resize measures in the selected object's band, a new object in the band it is drawn
        // in.
        m_dragAt = ToMm(m_drag == dgCreate ? m_dragBand : m_design->Selection().Band, pos);
        break;
    case dgBandHeight:
        m_dragAt = pos;
        break;
    }
    update();
}

void TReportDesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == dgNone)
        return;
    const TDrag drag = m_drag;
    // The drag ends before the change, so the change is drawn as it is stored.
    m_drag = dgNone;
    switch (drag) {
    case dgMove: {
        const double dx = m_dragAt.x() - m_startRect.left();
        const double dy = m_dragAt.y() - m_startRect.top();
        // A press on an object that ends where it began leaves no undo step.
        if (dx != 0 || dy != 0)
            m_design->MoveSelected(dx, dy);
        break;
    }
    case dgResize: {
        const TDesignSelection &selection = m_design->Selection();
        m_design->SetGeometry(selection.Band, selection.Objects.first(), ResizedRect());
        break;
    }
    case dgBandHeight: {
        // The same formula as in ShownPage, so the stored height equals the one shown during the
        // drag.
        const double height = std::max(LeastSize, Snap(m_startHeight + (m_dragAt.y() - m_pressAt.y()) / Scale()));
        m_design->ChangeBand(m_dragBand, QStringLiteral("改变带区高度"), TReportDesign::mgNone,
            [height](TReportBand &band) { band.Height = height; });
        break;
    }
    case dgCreate: {
        TReportObject object = NewObject(m_tool);
        const QRectF rect = CreatedRect();
        object.Left = rect.left();
        object.Top = rect.top();
        object.Width = rect.width();
        object.Height = rect.height();
        // The tool goes back to Select after each object drawn.
        SetTool(tlSelect);
        m_design->AddObject(m_dragBand, object);
        emit ObjectCreated(object.Kind);
        break;
    }
    case dgNone:
        break;
    }
    update();
}

// Only text and bar code objects ask for a text editor on double click.
void TReportDesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    int band = -1;
    int object = -1;
    if (event->button() == Qt::LeftButton && ObjectAt(event->position(), band, object)) {
        const TReportObject::TKind kind = m_design->CurrentPage().Bands.at(band).Objects.at(object).Kind;
        if (kind == TReportObject::okText || kind == TReportObject::okBarcode)
            emit TextEditWanted();
    }
}

void TReportDesignCanvas::UpdateCursor(const QPointF &pos)
{
    if (m_tool != tlSelect) {
        setCursor(Qt::CrossCursor);
        return;
    }
    // Indexed by handle: diagonal cursors on the corners, vertical on top and bottom middles,
    // horizontal on the sides.
    static const Qt::CursorShape handles[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    const int handle = HandleAt(pos);
    int band = -1;
    int object = -1;
    if (handle != hdNone)
        setCursor(handles[handle]);
    else if (ObjectAt(pos, band, object))
        setCursor(Qt::SizeAllCursor);
    else if (BandEdgeAt(pos) >= 0)
        setCursor(Qt::SplitVCursor);
    else
        setCursor(Qt::ArrowCursor);
}

// Arrows move the selection 1 mm, with Ctrl 0.1 mm, with Shift they resize it by 1 mm; any other
// modifier mix moves 1 mm. The merge ids let held or repeated keys become one undo step. Escape
// first drops a drawing tool, then clears the selection to the page.
void TReportDesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Escape:
        if (m_tool != tlSelect)
            SetTool(tlSelect);
        else
            m_design->SelectPage(m_design->Selection().Page);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // With no objects selected the arrow keys are left to the base class, which passes them on to
    // the parent.
    if (m_design->Selection().Objects.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (modifiers == Qt::ShiftModifier)
        m_design->ResizeSelected(dx, dy, TReportDesign::mgKeyResize);
    else if (modifiers == Qt::ControlModifier)
        m_design->MoveSelected(dx / 10, dy / 10, TReportDesign::mgKeyMove);
    else
        m_design->MoveSelected(dx, dy, TReportDesign::mgKeyMove);
}

void TReportDesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

// Text is accepted only over a band, so elsewhere the cursor shows that dropping is refused.
void TReportDesignCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText() && BandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TReportDesignCanvas::dropEvent(QDropEvent *event)
{
    const int band = BandAt(event->position());
    if (band < 0 || !event->mimeData()->hasText())
        return;
    TReportObject object = NewObject(tlText);
    const QPointF at = ToMm(band, event->position());
    // The drop point is snapped and kept at or right of, and at or below, the band's corner.
    object.Left = Snap(std::max(0.0, at.x()));
    object.Top = Snap(std::max(0.0, at.y()));
    // A field dropped on a narrow band fills its height, as a row of a table does.
    object.Height = std::min(object.Height, std::max(LeastSize, m_design->CurrentPage().Bands.at(band).Height - object.Top));
    object.Text = event->mimeData()->text();
    m_design->AddObject(band, object);
    event->acceptProposedAction();
    // Focus lets the arrow keys move the dropped field at once.
    setFocus(Qt::OtherFocusReason);
}
