/*
 * Mixes shared window behaviour into a QWidget window: the constructor gives both the application
 * and the window the standard font, and it creates a TEvents filter that watches the widget and
 * its platform window. On the first Show, Place positions the window at the pointer or centred on
 * an owner. Key presses from the platform window go through KeyPreview, where F1 opens the help
 * topic. Borderless windows get resize cursors and system resizing through BorderEvent. Pointer
 * lookups go through a replaceable probe, so tests can fix where the pointer is.
 */
#include "core/ui/tformbase.h"

#include "core/ui/tapplication.h"
#include "core/ui/thelpviewer.h"

#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Uses the screen under the cursor, else the primary screen; with no screen at all the rect is
// empty.
TFormBase::TPointerScreen RealPointer()
{
    const QPoint pointer = QCursor::pos();
    QScreen *screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return {pointer, screen ? screen->geometry() : QRect()};
}

// When set, PointerScreen answers from this instead of RealPointer; an empty function means the
// real pointer.
TFormBase::TPointerProbe g_probe;

// Matching corner pairs give diagonal cursors, a lone left or right edge gives a horizontal one,
// and anything else (top or bottom alone) gives a vertical one.
Qt::CursorShape ResizeCursor(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

// Watches the window (showing, the mouse on a borderless frame) and the platform window behind
// it, where key presses arrive before any control sees them.
class TFormBase::TEvents : public QObject
{
public:
    // Parented to the form, so it goes with the window. Only the widget is filtered here, because
    // the platform window may not exist yet; WatchWindow adds it later.
    explicit TEvents(TFormBase *base) : QObject(base->m_form), m_base(base) { base->m_form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *form = m_base->m_form;
        // Any other watched object is the platform window added by WatchWindow; only its key
        // presses are handed on, and true stops the key there.
        if (watched != form)
            return event->type() == QEvent::KeyPress && m_base->KeyPreview(static_cast<QKeyEvent *>(event));

        switch (event->type()) {
        case QEvent::Show:
            WatchWindow();
            // m_placed makes Place run on the first show only, so a window hidden and shown again
            // is not moved.
            if (!m_base->m_placed) {
                m_base->m_placed = true;
                m_base->Place();
            }
            // Tracking delivers MouseMove without a button held, which the edge cursors need.
            if (form->windowFlags() & Qt::FramelessWindowHint)
                form->setMouseTracking(true);
            return false;
        // A new platform window replaces the filtered one, so the filter is installed on it again.
        case QEvent::WinIdChange:
            WatchWindow();
            return false;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
            // True only when a system resize was started, which swallows that press.
            return m_base->BorderEvent(event);
        default:
            return false;
        }
    }

private:
    void WatchWindow()
    {
        // windowHandle is null until the widget has a platform window.
        if (QWindow *window = m_base->m_form->windowHandle())
            window->installEventFilter(this);
    }

    TFormBase *m_base;
};

// m_events is created in the initialiser list, so m_form must be declared before it, as it is.
TFormBase::TFormBase(QWidget *form, TPlacement placement)
    : m_form(form), m_placement(placement), m_events(new TEvents(this))
{
    // Menus, message boxes and the other windows a window opens take the application's font,
    // not the window's: one face everywhere needs both.
    const QFont font = StandardFont();
    // Compared first, so the application-wide font change and its spread to every widget happen
    // only when the font actually differs.
    if (QApplication::font() != font)
        QApplication::setFont(font);
    m_form->setFont(font);
}

TFormBase::~TFormBase()
{
    // The window outlives this part of itself while it is torn down; its events must no longer
    // reach here.
    delete m_events;
}

void TFormBase::ShowHelp(const QString &topic)
{
    // THelpViewer::Open does nothing for an empty topic or a missing page.
    THelpViewer::Open(topic.isEmpty() ? HelpTopic() : topic);
}

QString TFormBase::HelpTopic() const
{
    // With no object name, a class TMainFrm gives "MainFrm" and then "Main"; any name of three
    // characters or fewer gives an empty topic.
    QString name = m_form->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(m_form->metaObject()->className());
        if (name.startsWith(u'T'))
            name.remove(0, 1);
    }
    return name.size() > 3 ? name.chopped(3) : QString();
}

// Centres the window on the pointer in screen-relative coordinates, then clamps with 20-pixel side
// margins and 50 at the bottom. On a 1920x1080 screen at the origin with a 400x300 window, pointer
// (100,100) gives (20,20) and pointer (1900,1050) gives (1500,730).
QPoint TFormBase::PointerPlacement(const QSize &size, const QPoint &pointer, const QRect &screen)
{
    int left = pointer.x() - screen.left() - size.width() / 2;
    if (left < 0)
        left = 20;
    if (left > screen.width() - size.width() - 20)
        left = screen.width() - size.width() - 20;
    int top = pointer.y() - screen.top() - size.height() / 2;
    if (top < 0)
        top = 20;
    if (top > screen.height() - size.height() - 50)
        top = screen.height() - size.height() - 50;
    return screen.topLeft() + QPoint(left, top);
}

// Corners are tested first, as 10-pixel squares, and then the sides, as 5-pixel bands. For an
// 800x600 window, (3,300) is the left edge, (795,595) is bottom-right and (7,300) is none.
Qt::Edges TFormBase::ResizeEdges(const QPoint &pos, const QSize &size)
{
    const int x = pos.x();
    const int y = pos.y();
    const int w = size.width();
    const int h = size.height();
    if (x <= 9 && y <= 9)
        return Qt::TopEdge | Qt::LeftEdge;
    if (x > w - 10 && y < 10)
        return Qt::TopEdge | Qt::RightEdge;
    if (x > w - 10 && y > h - 10)
        return Qt::BottomEdge | Qt::RightEdge;
    if (x < 10 && y > h - 10)
        return Qt::BottomEdge | Qt::LeftEdge;
    if (x <= 4)
        return Qt::LeftEdge;
    if (y <= 4)
        return Qt::TopEdge;
    if (x > w - 5)
        return Qt::RightEdge;
    if (y > h - 5)
        return Qt::BottomEdge;
    return {};
}

QFont TFormBase::StandardFont()
{
    // The Windows name first; where it is missing, a Chinese face of the same kind, then any.
    // The first face this machine has leads the list: style sheets take only a font's first
    // family, and a missing one gave their widgets the platform's default face beside the rest.
    static const QStringList chinese = [] {
        QStringList faces{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                          QStringLiteral("Noto Sans CJK SC")};
        const auto found = std::find_if(faces.begin(), faces.end(), [](const QString &face) { return QFontDatabase::hasFamily(face); });
        if (found != faces.end())
            std::rotate(faces.begin(), found, found + 1);
        return faces;
    }();
    // The application font's family is added as the last fallback unless already listed; the size
    // is always 9 points.
    QFont font = QGuiApplication::font();
    QStringList families = chinese;
    if (!families.contains(font.family()))
        families.append(font.family());
    font.setFamilies(families);
    font.setPointSize(9);
    return font;
}

TFormBase::TPointerScreen TFormBase::PointerScreen()
{
    return g_probe ? g_probe() : RealPointer();
}

TFormBase::TPointerProbe TFormBase::SetPointerProbe(TPointerProbe probe)
{
    // The previous probe is handed back so a test can restore it.
    TPointerProbe previous = std::move(g_probe);
    g_probe = std::move(probe);
    return previous;
}

bool TFormBase::KeyPreview(QKeyEvent *event)
{
    // Only a bare F1 counts; with Shift or any other modifier, the key reaches the controls.
    if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier)
        return false;
    ShowHelp();
    return true;
}

void TFormBase::Place()
{
    // A position chosen by the opener before showing wins, as does a maximised window.
    if (m_form->testAttribute(Qt::WA_Moved) || (m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The widget's size is the client size, without the frame.
    const TPointerScreen at = PointerScreen();
    const QSize size = m_form->size();
    if (m_placement == AtPointer) {
        m_form->move(PointerPlacement(size, at.Pointer, at.Screen));
        return;
    }

    QRect target = at.Screen;
    // An owner whose window is this form itself is ignored, so the main window centring itself
    // uses the pointer's screen.
    QWidget *owner = m_placement == CentreOnOwner ? m_form->parentWidget() : TApplication::MainForm();
    if (owner && owner->window() != m_form)
        target = owner->window()->frameGeometry();
    // The screen that keeps the caption visible is the one under the target's centre, else the
    // pointer's screen.
    QRect screen = at.Screen;
    if (QScreen *ownerScreen = QGuiApplication::screenAt(target.center()))
        screen = ownerScreen->geometry();
    // Centred, but never with the caption above or left of the screen.
    m_form->move(std::max(target.left() + (target.width() - size.width()) / 2, screen.left()),
                 std::max(target.top() + (target.height() - size.height()) / 2, screen.top()));
}

// Windows with a border are left to the platform. Leave clears a resize cursor this code set.
bool TFormBase::BorderEvent(QEvent *event)
{
    if (!(m_form->windowFlags() & Qt::FramelessWindowHint))
        return false;
    if (event->type() == QEvent::Leave) {
        if (m_resizeCursor)
            m_form->unsetCursor();
        m_resizeCursor = false;
        return false;
    }

    // A press starts a system resize only for the left button at an edge. When the platform
    // refuses, the press goes on as usual.
    auto *mouse = static_cast<QMouseEvent *>(event);
    const Qt::Edges edges = ResizeEdges(mouse->position().toPoint(), m_form->size());
    if (event->type() == QEvent::MouseButtonPress) {
        QWindow *window = m_form->windowHandle();
        return edges && mouse->button() == Qt::LeftButton && window && window->startSystemResize(edges);
    }
    // While any button is held, for example during a drag, the cursor is left as it is.
    if (mouse->buttons() != Qt::NoButton)
        return false;
    // m_resizeCursor records that the cursor is ours, so it is unset once on leaving an edge, not
    // on every move.
    if (edges) {
        m_form->setCursor(ResizeCursor(edges));
        m_resizeCursor = true;
    } else if (m_resizeCursor) {
        m_form->unsetCursor();
        m_resizeCursor = false;
    }
    return false;
}
