#pragma once

#include "core/ui/tafrm.h"
#include "shell/ui/tmaincommands.h"

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class TDeskView;
class TStatusBar;
class TStockAlertFra;

// The frame of the running program: its menu and tool bar open every function, the left panel
// shows today's date, the lunar date and the operator, the client area holds the operator's
// personal desktop and the status bar the database and the operator. It is created hidden at
// start-up and shown after the first login; its closing ends the program.
class TmainFrm : public TaFrm
{
    Q_OBJECT

public:
    // Shows the login dialog over `owner`; true when an operator logged in, who is then
    // `CurrentOperator`. The login dialog unless replaced (tests replace it).
    using TLoginStep = std::function<bool(QWidget *owner)>;

    explicit TmainFrm(QWidget *owner = nullptr);

    // The login of start-up and of "重新登陆". After a login the window shows the new operator
    // and PriceVisible follows right 15; a cancelled login answers false and changes nothing,
    // so the previous operator stays logged in.
    bool LogIn();
    void SetLoginStep(TLoginStep step) { m_loginStep = std::move(step); }

    // The menu item with exactly this caption, menu by menu in order; null when there is none.
    QAction *MenuItem(const QString &caption) const;
    QMenuBar *MenuBar() const { return m_menuBar; }
    QToolBar *ToolBar() const { return m_toolBar; }
    TStatusBar *StatusBar() const { return m_statusBar; }
    // The client area right of the left panel, home of the personal desktop.
    QWidget *DesktopArea() const { return m_desktopArea; }
    // The operator's shortcuts, and beside them the materials outside their stock limits, read
    // again at every login, whenever the window becomes active and after every audit.
    TDeskView *Desk() const { return m_desk; }
    TStockAlertFra *StockAlerts() const { return m_stockAlerts; }

    // The window is maximised whenever it is shown.
    void setVisible(bool visible) override;

    // Closes the window so that the program starts again once the shutdown is done: after a
    // restore or an upgrade, the open windows and the operator belong to the replaced data.
    void Restart();
    bool RestartRequested() const { return m_restartRequested; }

signals:
    // The window was closed and is hidden: the program ends now.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *CreateLeftPanel();
    void CreateMenus();
    void CreateToolBar();

    QMenu *AddMenu(const QString &caption);
    // An item whose command runs after the operator passed the check of `right` (0: none).
    QAction *AddItem(QMenu *menu, const QString &caption, const QString &icon, int right,
                     std::function<void()> command);
    // An item that opens another subsystem's screen.
    QAction *AddItem(QMenu *menu, const QString &caption, const QString &icon, TMainCommand command, int right = 0);
    // An item that carries no command; a checked one keeps its check mark.
    QAction *AddInertItem(QMenu *menu, const QString &caption, bool checked = false);
    QAction *AddToolButton(const QString &caption, const QString &icon);

    void SetTitles();
    void ShowOperator();
    void ToggleStatusBar();

    QMenuBar *m_menuBar;
    QToolBar *m_toolBar;
    TStatusBar *m_statusBar;
    QWidget *m_desktopArea;
    TDeskView *m_desk;
    TStockAlertFra *m_stockAlerts;
    QLabel *m_operatorLabel = nullptr;
    QAction *m_statusBarItem = nullptr;
    TLoginStep m_loginStep;
    bool m_restartRequested = false;
};
