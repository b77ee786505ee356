/*
 * Builds the main window from top to bottom: menu bar, tool bar, a client row of the fixed-width
 * left panel, a one-pixel divider and the desktop area, and finally the status bar. Each
 * command-carrying menu item goes through AddItem, which wraps its command in TCommandRunner and
 * in a right check on CurrentOperator. The business buttons on the tool bar trigger the matching
 * menu item, found by caption, so they share its check. LogIn runs the replaceable login step and
 * then refreshes the operator display, the desktop and the stock-alert panel. The panel is also
 * read again after each audit and whenever the window becomes active.
 */
#include "shell/ui/tmainfrm.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/thelpviewer.h"
#include "core/ui/ticons.h"
#include "core/ui/tshellopen.h"
#include "documents/tauditnotifier.h"
#include "masterdata/ui/tstockalertfra.h"
#include "shell/tdatetexts.h"
#include "shell/tdesktopprograms.h"
#include "shell/ui/tstatusbar.h"
#include "users/toperator.h"
#include "users/trights.h"
#include "users/ui/tdeskview.h"
#include "users/ui/tloginfrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Sizes in pixels; the banner picture spans the full width of the left panel.
constexpr int LeftPanelWidth = 225;
constexpr int PictureHeight = 65;
constexpr int StockAlertsMinWidth = 320;
constexpr int StockAlertsMaxWidth = 470;

// A horizontal rule drawn as a filled, borderless frame of fixed height. It has no parent until a
// layout adopts it.
QFrame *Line(const QString &colour, int thickness)
{
    auto *line = new QFrame;
    line->setFixedHeight(thickness);
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(colour));
    return line;
}

QLabel *Text(const QString &text, const QString &style)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    return label;
}

// The subject is the application title with a suffix, encoded as a query item; TShellOpen hands
// the mailto URL to the system.
void OpenSupportMail()
{
    QUrl mail(QStringLiteral("mailto:") + AppSupportEmail);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), AppTitle + QStringLiteral(" 技术支持"));
    mail.setQuery(query);
    TShellOpen::Open(mail);
}

} // namespace

TmainFrm::TmainFrm(QWidget *owner)
    : TaFrm(owner), m_menuBar(new QMenuBar(this)), m_toolBar(new QToolBar(this)),
      m_statusBar(new TStatusBar({50, 100, 50, 200}, this)), m_desktopArea(new QWidget(this)),
      m_desk(new TDeskView(m_menuBar, m_desktopArea)), m_stockAlerts(new TStockAlertFra(m_desktopArea)),
      m_loginStep(&TLoginFrm::LogIn)
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
    SetTitles();
    resize(1024, 700);

    m_desktopArea->setObjectName(QStringLiteral("deskArea"));
    // The white background comes from the palette, and shows only because auto-fill is on.
    m_desktopArea->setAutoFillBackground(true);
    QPalette white = m_desktopArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_desktopArea->setPalette(white);
    auto *desktopLayout = new QHBoxLayout(m_desktopArea);
    desktopLayout->setContentsMargins(0, 0, 8, 8);
    desktopLayout->setSpacing(8);
    // The shortcuts and the panel share the room; the panel stops growing at the width its
    // columns need.
    desktopLayout->addWidget(m_desk, 1);
    // Both widgets get the same stretch, but the panel's maximum width caps its share; the desktop
    // takes the rest.
    desktopLayout->addWidget(m_stockAlerts, 1);
    m_stockAlerts->setMinimumWidth(StockAlertsMinWidth);
    m_stockAlerts->setMaximumWidth(StockAlertsMaxWidth);
    m_stockAlerts->hide();
    // After each audit the panel is read again inside TCommandRunner::Run with this window as
    // owner, the same way as at login, so a failed read is reported instead of interrupting the
    // notifier.
    connect(&TAuditNotifier::Instance(), &TAuditNotifier::Audited, this,
            [this] { TCommandRunner::Run([this] { m_stockAlerts->Refresh(); }, this); });

    auto *client = new QHBoxLayout;
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(CreateLeftPanel());
    auto *divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background:#c9d3e0;border:none;"));
    client->addWidget(divider);
    client->addWidget(m_desktopArea, 1);

    // The menus must exist before the tool bar, because CreateToolBar looks up menu items by
    // caption and uses their icons; built the other way round, MenuItem would return null.
    CreateMenus();
    CreateToolBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // setMenuBar places the menu bar above all other contents of the layout.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolBar);
    layout->addLayout(client, 1);
    layout->addWidget(m_statusBar);

    // Without a database, panel 0 keeps its initial text.
    if (Database)
        m_statusBar->SetPanelText(0, Database->DataSource());
}

QWidget *TmainFrm::CreateLeftPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("leftPanel"));
    panel->setFixedWidth(LeftPanelWidth);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);

    auto *picture = new QLabel;
    picture->setFixedSize(LeftPanelWidth, PictureHeight);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/mainpanel.png")));

    const QString caption = QStringLiteral("color:#5f6b7a;");
    const QString value = QStringLiteral("color:#1d4f91;font-weight:bold;");
    // The dates are read once, when the panel is built.
    const QDate today = QDate::currentDate();
    auto *todayLabel = Text(TDateTexts::TodayText(today), value);
    todayLabel->setObjectName(QStringLiteral("lbToday"));
    auto *lunarLabel = Text(TDateTexts::LunarText(today), value);
    lunarLabel->setObjectName(QStringLiteral("lbLunar"));
    // Empty until ShowOperator fills it after a login.
    m_operatorLabel = Text(QString(), value);
    m_operatorLabel->setObjectName(QStringLiteral("lbOperator"));

    auto *dates = new QGridLayout;
    dates->setContentsMargins(10, 8, 10, 8);
    dates->setHorizontalSpacing(6);
    dates->setVerticalSpacing(8);
    dates->addWidget(Text(QStringLiteral("今天是:"), caption), 0, 0);
    dates->addWidget(todayLabel, 0, 1);
    dates->addWidget(Text(QStringLiteral("农  历:"), caption), 1, 0);
    dates->addWidget(lunarLabel, 1, 1);
    // The value column takes the spare width, so the captions stay narrow.
    dates->setColumnStretch(1, 1);

    auto *operatorRow = new QHBoxLayout;
    operatorRow->setContentsMargins(10, 8, 10, 8);
    operatorRow->setSpacing(6);
    operatorRow->addWidget(Text(QStringLiteral("操作员:"), caption));
    operatorRow->addWidget(m_operatorLabel, 1);

    auto *hints = new QVBoxLayout;
    hints->setContentsMargins(10, 8, 10, 8);
    hints->setSpacing(6);
    const QString hint = QStringLiteral("color:#7a8594;");
    hints->addWidget(Text(QStringLiteral("双击项目打开该窗体。"), hint));
    hints->addWidget(Text(QStringLiteral("更多的信息请查阅帮助。"), hint));

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addWidget(Line(QStringLiteral("#2e9b4f"), 2));
    layout->addLayout(dates);
    layout->addWidget(Line(QStringLiteral("#d5d9de"), 1));
    layout->addLayout(operatorRow);
    layout->addWidget(Line(QStringLiteral("#d5d9de"), 1));
    layout->addLayout(hints);
    // The stretch pushes all sections to the top of the panel.
    layout->addStretch(1);
    return panel;
}

void TmainFrm::CreateMenus()
{
    QMenu *file = AddMenu(QStringLiteral("文件(&F)"));
    // Only items given a right are checked before they open; password, desktop and the data and
    // business screens pass 0 and check nothing here.
    AddItem(file, QStringLiteral("公司信息"), QStringLiteral("company"), TMainCommand::CompanyInfo, TRights::CompanyInfo);
    AddItem(file, QStringLiteral("操作员及权限"), QStringLiteral("operators"), TMainCommand::Operators, TRights::Operators);
    file->addSeparator();
    AddItem(file, QStringLiteral("初始化数据..."), QStringLiteral("cleardata"), TMainCommand::ClearData, TRights::ClearData);
    AddItem(file, QStringLiteral("备份设置与恢复"), QStringLiteral("backup"), TMainCommand::Backup, TRights::BackupSettings);
    // The upgrade passes right 0 and is gated instead by RequireSystemUser, which is called inside
    // the runner before the upgrade screen is opened.
    AddItem(file, QStringLiteral("从旧版本升级..."), QStringLiteral("upgrade"), 0, [this] {
        CurrentOperator->RequireSystemUser();
        TMainCommands::Run(TMainCommand::Upgrade, this);
    });
    file->addSeparator();
    // The result of LogIn is ignored; a cancelled relogin leaves the previous operator in place.
    AddItem(file, QStringLiteral("重新登陆"), QStringLiteral("relogin"), 0, [this] { LogIn(); });
    AddItem(file, QStringLiteral("更改我的登陆密码"), QStringLiteral("password"), TMainCommand::ChangePassword);
    AddItem(file, QStringLiteral("设置我的个人桌面"), QStringLiteral("desktop"), TMainCommand::EditDesktop);
    file->addSeparator();
    AddItem(file, QStringLiteral("退出系统"), QStringLiteral("exit"), 0, [this] { close(); });

    QMenu *data = AddMenu(QStringLiteral("资料(&O)"));
    AddItem(data, QStringLiteral("原材料"), QStringLiteral("materials"), TMainCommand::Materials);
    AddItem(data, QStringLiteral("产品资料(BOM)"), QStringLiteral("products"), TMainCommand::Products);

    QMenu *business = AddMenu(QStringLiteral("业务(&B)"));
    AddItem(business, QStringLiteral("投产"), QStringLiteral("orders"), TMainCommand::ProductionOrders);
    AddItem(business, QStringLiteral("物料需求清单"), QStringLiteral("requirements"), TMainCommand::Requirements);
    AddItem(business, QStringLiteral("原料采购申请"), QStringLiteral("requisitions"), TMainCommand::Requisitions);
    business->addSeparator();
    AddItem(business, QStringLiteral("原料入库"), QStringLiteral("receipts"), TMainCommand::MaterialReceipts);
    AddItem(business, QStringLiteral("领料出库"), QStringLiteral("issues"), TMainCommand::MaterialIssues);
    AddItem(business, QStringLiteral("成品入库"), QStringLiteral("productreceipts"), TMainCommand::ProductReceipts);
    business->addSeparator();
    AddItem(business, QStringLiteral("生产进度查询"), QStringLiteral("progress"), TMainCommand::Progress);

    QMenu *reports = AddMenu(QStringLiteral("报表(&J)"));
    AddInertItem(reports, QStringLiteral("统计..."))->setIcon(TIcons::Icon(QStringLiteral("statistics")));

    QMenu *view = AddMenu(QStringLiteral("视图(&V)"));
    AddInertItem(view, QStringLiteral("工具栏"), true);
    // The empty icon name gives no icon. The item starts checked because the status bar starts
    // visible, and ToggleStatusBar keeps the two in step.
    m_statusBarItem = AddItem(view, QStringLiteral("状态栏"), QString(), 0, [this] { ToggleStatusBar(); });
    m_statusBarItem->setCheckable(true);
    m_statusBarItem->setChecked(true);
    view->addSeparator();
    AddInertItem(view, QStringLiteral("主体数据栏"), true);
    AddInertItem(view, QStringLiteral("客户列表"), true);

    QMenu *tools = AddMenu(QStringLiteral("工具(&T)"));
    AddItem(tools, QStringLiteral("记事本"), QStringLiteral("notepad"), 0, [] { TDesktopPrograms::StartTextEditor(); });
    AddItem(tools, QStringLiteral("计算器"), QStringLiteral("calculator"), 0, [] { TDesktopPrograms::StartCalculator(); });
    tools->addSeparator();
    AddInertItem(tools, QStringLiteral("配置..."))->setIcon(TIcons::Icon(QStringLiteral("settings")));

    QMenu *help = AddMenu(QStringLiteral("帮助(&H)"));
    // The help's contents page; a copy of the program without its help pages says so.
    QAction *helpFile = AddItem(help, QStringLiteral("帮助文件"), QStringLiteral("helpfile"), 0, [this] {
        if (THelpViewer::PageFile(QStringLiteral("index")).isEmpty())
            ShowInfo(QStringLiteral("暂无帮助文件"));
        else
            ShowHelp(QStringLiteral("index"));
    });
    helpFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    AddItem(help, QStringLiteral("每日一贴"), QStringLiteral("tips"), TMainCommand::Tips);
    help->addSeparator();
    AddItem(help, QStringLiteral("常见问题"), QStringLiteral("faq"), 0, [] { ShowInfo(QStringLiteral("暂无常见问题")); });
    AddItem(help, QStringLiteral("自述文件"), QStringLiteral("readme"), 0,
            [] { TShellOpen::OpenProgramFile(QStringLiteral("readme.txt")); });
    AddItem(help, QStringLiteral("最新功能"), QStringLiteral("whatsnew"), 0,
            [] { TShellOpen::OpenProgramFile(QStringLiteral("whatsnew.txt")); });
    help->addSeparator();
    AddItem(help, QStringLiteral("浏览官方网站"), QStringLiteral("website"), 0, [] { TShellOpen::Open(QUrl(AppWebSite)); });
    AddItem(help, QStringLiteral("发送电子邮件给作者"), QStringLiteral("email"), 0, [] { OpenSupportMail(); });
    AddInertItem(help, QStringLiteral("在线反馈"))->setIcon(TIcons::Icon(QStringLiteral("feedback")));
    help->addSeparator();
    AddItem(help, QStringLiteral("关于..."), QStringLiteral("about"), TMainCommand::About);
}

void TmainFrm::CreateToolBar()
{
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setStyleSheet(QStringLiteral(
        "QToolBar#toolBar{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #fdfdfe,stop:1 #e9eef5);"
        "border:none;border-bottom:1px solid #c9d3e0;padding:2px 6px;spacing:3px;}"
        "QToolBar#toolBar QToolButton{padding:3px 8px;border:1px solid transparent;border-radius:4px;}"
        "QToolBar#toolBar QToolButton:hover{background:#e3edfa;border-color:#b4cbe8;}"
        "QToolBar#toolBar QToolButton:pressed{background:#cfe0f6;border-color:#94b5e0;}"));

    // Only Help and Exit get commands of their own; the buttons added without a connection do
    // nothing when pressed.
    TCommandRunner::Connect(AddToolButton(QStringLiteral("  帮助  "), QStringLiteral("help")), &QAction::triggered,
                            this, [this] { ShowHelp(QStringLiteral("Main")); });
    AddToolButton(QStringLiteral("岚禾"), QStringLiteral("lanhe"));
    m_toolBar->addSeparator();
    AddToolButton(QStringLiteral("选项"), QStringLiteral("options"));
    m_toolBar->addSeparator();
    // The same commands as their menu items, rights checks included.
    const std::pair<const char16_t *, const char16_t *> sameAsMenu[] = {
        {u"投产", u"投产"}, {u"需求", u"物料需求清单"}, {u"进度", u"生产进度查询"},
        {u"入库", u"原料入库"}, {u"领料", u"领料出库"}, {u"成品", u"成品入库"}};
    for (const auto &[caption, item] : sameAsMenu) {
        QAction *menuItem = MenuItem(QString::fromUtf16(item));
        QAction *button = AddToolButton(QString::fromUtf16(caption), QString());
        button->setIcon(menuItem->icon());
        // Triggering the menu item runs AddItem's wrapper, so the button shares the item's right
        // check and its error handling.
        connect(button, &QAction::triggered, menuItem, &QAction::trigger);
    }
    m_toolBar->addSeparator();
    TCommandRunner::Connect(AddToolButton(QStringLiteral("退出"), QStringLiteral("exit")), &QAction::triggered, this,
                            [this] { close(); });
}

QMenu *TmainFrm::AddMenu(const QString &caption)
{
    return m_menuBar->addMenu(caption);
}

QAction *TmainFrm::AddItem(QMenu *menu, const QString &caption, const QString &icon, int right,
                           std::function<void()> command)
{
    QAction *item = menu->addAction(TIcons::Icon(icon), caption);
    // The right is checked each time the item is triggered, not when the menu is built, so rights
    // that change after a relogin take effect without rebuilding the menus. Right 0 skips the
    // check.
    TCommandRunner::Connect(item, &QAction::triggered, this, [right, command = std::move(command)] {
        if (right != 0)
            CurrentOperator->CheckRight(right, true);
        command();
    });
    return item;
}

QAction *TmainFrm::AddItem(QMenu *menu, const QString &caption, const QString &icon, TMainCommand command, int right)
{
    // The command is looked up in TMainCommands only when the item is triggered, so an opener
    // swapped in through Set is used from then on.
    return AddItem(menu, caption, icon, right, [this, command] { TMainCommands::Run(command, this); });
}

QAction *TmainFrm::AddInertItem(QMenu *menu, const QString &caption, bool checked)
{
    QAction *item = menu->addAction(caption);
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
        // Choosing it must not take the mark away: it only ever shows.
        connect(item, &QAction::toggled, item, [item] { item->setChecked(true); });
    }
    return item;
}

QAction *TmainFrm::AddToolButton(const QString &caption, const QString &icon)
{
    return m_toolBar->addAction(TIcons::Icon(icon), caption);
}

// Only the first level of each menu is searched, top-level actions without a menu are skipped, and
// the first match in menu order wins.
QAction *TmainFrm::MenuItem(const QString &caption) const
{
    for (QAction *top : m_menuBar->actions()) {
        if (!top->menu())
            continue;
        for (QAction *item : top->menu()->actions()) {
            if (item->text() == caption)
                return item;
        }
    }
    return nullptr;
}

bool TmainFrm::LogIn()
{
    // A missing step, or a step that returns false, changes nothing, so the previous operator's
    // display and rights stay as they were.
    if (!m_loginStep || !m_loginStep(this))
        return false;
    ShowOperator();
    m_desk->LoadDesktop(true);
    // The panel is an extra: a failure to read it is reported and the login goes on.
    TCommandRunner::Run([this] { m_stockAlerts->Refresh(); }, this);
    // Material prices are shown only to an operator who holds this right; it is read again at
    // every login.
    PriceVisible = CurrentOperator->HasRight(TRights::SeeMaterialPrices);
    return true;
}

void TmainFrm::ShowOperator()
{
    m_operatorLabel->setText(CurrentOperator->LoginId);
    m_statusBar->SetPanelText(1, CurrentOperator->LoginId);
}

void TmainFrm::ToggleStatusBar()
{
    // isHidden reads whether the widget was explicitly hidden, so each call flips the bar, and the
    // menu check is then set from the resulting state.
    m_statusBar->setVisible(m_statusBar->isHidden());
    m_statusBarItem->setChecked(!m_statusBar->isHidden());
}

void TmainFrm::SetTitles()
{
    QApplication::setApplicationName(AppTitle);
    // For example, a title "T" with version "1.0" gives the window title "T - 1.0".
    setWindowTitle(QStringLiteral("%1 - %2").arg(AppTitle, AppVersion));
}

void TmainFrm::setVisible(bool visible)
{
    if (visible) {
        // The titles are set again on every show, and the maximised flag is added to the existing
        // window state instead of replacing it.
        SetTitles();
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    TaFrm::setVisible(visible);
}

void TmainFrm::Restart()
{
    // The flag is set before close, so receivers of Closed can already read RestartRequested.
    m_restartRequested = true;
    close();
}

void TmainFrm::changeEvent(QEvent *event)
{
    TaFrm::changeEvent(event);
    // Back from another window, where documents may have been audited or materials changed. A
    // closed window reads nothing: the program is ending and its connection is closed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        TCommandRunner::Run([this] { m_stockAlerts->Refresh(); }, this);
}

void TmainFrm::closeEvent(QCloseEvent *event)
{
    // The window is hidden before Closed is emitted, so receivers find it hidden, as the signal's
    // contract states.
    TaFrm::closeEvent(event);
    hide();
    emit Closed();
}
