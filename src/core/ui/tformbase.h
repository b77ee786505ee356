#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>
#include <functional>

class QEvent;
class QFont;
class QKeyEvent;
class QWidget;

// What every window of the system shares, be it a plain window or a dialog: the standard font,
// its placement when first shown, keys seen by the window before its controls (F1 opens the
// window's help topic) and, without a border, edges and corners that can be dragged.
//
// Keys are previewed as the window receives them from the platform, once per key press; in
// tests send them to the window's windowHandle(), not to a control.
class TFormBase
{
public:
    enum TPlacement {
        AtPointer,       // around the mouse pointer, kept on its screen
        CentreOnOwner,   // on the owner window, or the screen without one
        CentreOnMainForm // on the main window, or the screen without one
    };

    // The pointer's position and the geometry of the screen it is on.
    struct TPointerScreen
    {
        QPoint Pointer;
        QRect Screen;
    };
    using TPointerProbe = std::function<TPointerScreen()>;

    virtual ~TFormBase();

    // Opens a help topic; an empty topic is the window's own (see HelpTopic).
    virtual void ShowHelp(const QString &topic = QString());
    // The window's internal name without its last three characters: "mainFrm" gives "main".
    // Without an object name the class name stands in, less its leading "T".
    QString HelpTopic() const;

    // Top-left corner of a window of `size` opened with the pointer at `pointer` on `screen`.
    static QPoint PointerPlacement(const QSize &size, const QPoint &pointer, const QRect &screen);
    // The edges a borderless window of outer `size` offers for dragging at `pos` (client
    // coordinates); none where the platform's normal answer applies.
    static Qt::Edges ResizeEdges(const QPoint &pos, const QSize &size);
    // 宋体 9 points, or the nearest Chinese face this machine has.
    static QFont StandardFont();

    // Where the pointer is now, as placements see it.
    static TPointerScreen PointerScreen();
    // Replaces where the pointer is looked up (tests place it) and returns the previous probe;
    // an empty probe restores the real pointer.
    static TPointerProbe SetPointerProbe(TPointerProbe probe);

protected:
    TFormBase(QWidget *form, TPlacement placement);

    // Sees every key pressed in the window before its controls; true when the key is used up.
    virtual bool KeyPreview(QKeyEvent *event);

    void SetPlacement(TPlacement placement) { m_placement = placement; }

private:
    class TEvents;

    void Place();
    bool BorderEvent(QEvent *event);

    QWidget *m_form;
    TPlacement m_placement;
    bool m_placed = false;
    bool m_resizeCursor = false;
    TEvents *m_events;
};
