/*
 * Tests the main window's menus, tool bar, rights checks, login, status bar, help, fonts and
 * closing, plus the date texts shown on it. The fixture replaces each command's opener, from value
 * 0 up to About, with one that records the command and its owner. It also replaces the shell
 * opener with one that records URLs. Items can then be checked without opening windows or outside
 * programs. It sets the current operator and saves PriceVisible, and TearDown restores all of
 * these after the window is destroyed.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"
#include "core/ui/tshellopen.h"
#include "masterdata/tcaptions.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "shell/tdatetexts.h"
#include "shell/ui/tmaincommands.h"
#include "shell/ui/tmainfrm.h"
#include "shell/ui/tpubfrm.h"
#include "shell/ui/tstatusbar.h"
#include "support/ttestdatabase.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"
#include "users/toperator.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QUrlQuery>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The loops treat commands as the contiguous values 0 through About. A command after About would
// keep its real opener during these tests.
constexpr TMainCommand LastCommand = TMainCommand::About;

class TMainFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved so TearDown can restore the globals that a login changes.
        m_previousOperator = CurrentOperator;
        m_previousPriceVisible = PriceVisible;
        Operator.LoginId = QStringLiteral("zhang");
        CurrentOperator = &Operator;
        for (int i = 0; i <= int(LastCommand); ++i) {
            const auto command = TMainCommand(i);
            // Set returns the opener it replaced. These are pushed in command order, so TearDown
            // restores index i to command i.
            m_previousOpeners.push_back(TMainCommands::Set(command, [this, command](QWidget *owner) {
                Opened.append(command);
                Owners.append(owner);
            }));
        }
        m_previousShellOpener = TShellOpen::SetOpener([this](const QUrl &url) { Links.append(url); });
        Form = std::make_unique<TmainFrm>();
    }

    void TearDown() override
    {
        // Destroyed before the openers and globals are restored, so nothing it does on the way out
        // reaches the real ones.
        Form.reset();
        TShellOpen::SetOpener(m_previousShellOpener);
        for (int i = 0; i <= int(LastCommand); ++i)
            TMainCommands::Set(TMainCommand(i), m_previousOpeners[i]);
        CurrentOperator = m_previousOperator;
        PriceVisible = m_previousPriceVisible;
    }

    void Choose(const QString &caption)
    {
        QAction *item = Form->MenuItem(caption);
        // ASSERT in a void helper only leaves Choose. The calling test goes on with the failure
        // recorded.
        ASSERT_NE(item, nullptr) << caption.toStdString();
        item->trigger();
    }

    // findChild searches all descendants of the window by object name.
    QString Label(const char *name) const { return Form->findChild<QLabel *>(QLatin1String(name))->text(); }

    TTestHome Home;
    TTestPrompter Prompter;
    TOperator Operator;
    std::unique_ptr<TmainFrm> Form;
    QList<TMainCommand> Opened;
    QList<QWidget *> Owners;
    QList<QUrl> Links;

private:
    TOperator *m_previousOperator = nullptr;
    bool m_previousPriceVisible = false;
    std::vector<TMainCommands::TOpener> m_previousOpeners;
    TShellOpen::TOpener m_previousShellOpener;
};

// A menu or tool bar as text: "-" for a separator, "√" before a checked item.
QStringList Captions(const QList<QAction *> &actions)
{
    QStringList captions;
    for (const QAction *action : actions) {
        if (action->isSeparator())
            captions << QStringLiteral("-");
        else
            captions << (action->isChecked() ? QStringLiteral("√") : QString()) + action->text();
    }
    return captions;
}

TEST_F(TMainFrmTest, MenusAndToolBarHoldEveryItemInOrder)
{
    // Menu captions keep their '&' mnemonics as set.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {QStringLiteral("文件(&F)"),
         {QStringLiteral("公司信息"), QStringLiteral("操作员及权限"), QStringLiteral("-"), QStringLiteral("初始化数据..."),
          QStringLiteral("备份设置与恢复"), QStringLiteral("从旧版本升级..."), QStringLiteral("-"),
          QStringLiteral("重新登陆"), QStringLiteral("更改我的登陆密码"), QStringLiteral("设置我的个人桌面"),
          QStringLiteral("-"), QStringLiteral("退出系统")}},
        {QStringLiteral("资料(&O)"), {QStringLiteral("原材料"), QStringLiteral("产品资料(BOM)")}},
        {QStringLiteral("业务(&B)"),
         {QStringLiteral("投产"), QStringLiteral("物料需求清单"), QStringLiteral("原料采购申请"), QStringLiteral("-"),
          QStringLiteral("原料入库"), QStringLiteral("领料出库"), QStringLiteral("成品入库"), QStringLiteral("-"),
          QStringLiteral("生产进度查询")}},
        {QStringLiteral("报表(&J)"), {QStringLiteral("统计...")}},
        {QStringLiteral("视图(&V)"),
         {QStringLiteral("√工具栏"), QStringLiteral("√状态栏"), QStringLiteral("-"), QStringLiteral("√主体数据栏"),
          QStringLiteral("√客户列表")}},
        {QStringLiteral("工具(&T)"),
         {QStringLiteral("记事本"), QStringLiteral("计算器"), QStringLiteral("-"), QStringLiteral("配置...")}},
        {QStringLiteral("帮助(&H)"),
         {QStringLiteral("帮助文件"), QStringLiteral("每日一贴"), QStringLiteral("-"), QStringLiteral("常见问题"),
          QStringLiteral("自述文件"), QStringLiteral("最新功能"), QStringLiteral("-"), QStringLiteral("浏览官方网站"),
          QStringLiteral("发送电子邮件给作者"), QStringLiteral("在线反馈"), QStringLiteral("-"), QStringLiteral("关于...")}},
    };
    const QList<QAction *> menus = Form->MenuBar()->actions();
    // Sizes are asserted first so that indexing expected by menu position stays in range.
    ASSERT_EQ(menus.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i]->text(), expected[i].first);
        ASSERT_NE(menus[i]->menu(), nullptr);
        EXPECT_EQ(Captions(menus[i]->menu()->actions()), expected[i].second) << expected[i].first.toStdString();
    }
    EXPECT_EQ(Form->MenuItem(QStringLiteral("帮助文件"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));

    const QStringList toolBar = {QStringLiteral("  帮助  "), QStringLiteral("岚禾"), QStringLiteral("-"),
                                 QStringLiteral("选项"),     QStringLiteral("-"),    QStringLiteral("投产"),
                                 QStringLiteral("需求"),     QStringLiteral("进度"), QStringLiteral("入库"),
                                 QStringLiteral("领料"),     QStringLiteral("成品"), QStringLiteral("-"),
                                 QStringLiteral("退出")};
    EXPECT_EQ(Captions(Form->ToolBar()->actions()), toolBar);
    // Every button other than a separator must carry an icon.
    for (const QAction *button : Form->ToolBar()->actions())
        EXPECT_TRUE(button->isSeparator() || !button->icon().isNull()) << button->text().toStdString();
    EXPECT_EQ(Form->ToolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(TMainFrmTest, EveryRightIsCheckedBeforeItsCommand)
{
    // %1 is the number of the right the item needs.
    const QString refused = QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).");
    struct TCase
    {
        QString LoginId;
        QString Rights;
        QString Item;
        TMainCommand Command;
        QString Message; // empty: the command runs
    };
    // Rights match whole comma-wrapped numbers. ',1,,121,,112,' does not grant 12 even though '12'
    // occurs inside 121 and 112, and ',100001,' does not grant 10000. The sa login passes every
    // check, and the upgrade item refuses anyone else with its own message.
    const TCase cases[] = {
        {QStringLiteral("zhang"), QStringLiteral(",12,"), QStringLiteral("初始化数据..."), TMainCommand::ClearData, {}},
        {QStringLiteral("zhang"), QStringLiteral(",1,,121,,112,"), QStringLiteral("初始化数据..."), TMainCommand::ClearData,
         refused.arg(12)},
        {QStringLiteral("sa"), QString(), QStringLiteral("初始化数据..."), TMainCommand::ClearData, {}},
        {QStringLiteral("zhang"), QStringLiteral(",10000,"), QStringLiteral("公司信息"), TMainCommand::CompanyInfo, {}},
        {QStringLiteral("zhang"), QStringLiteral(",100001,"), QStringLiteral("公司信息"), TMainCommand::CompanyInfo,
         refused.arg(10000)},
        {QStringLiteral("zhang"), QStringLiteral(",10000,"), QStringLiteral("操作员及权限"), TMainCommand::Operators,
         refused.arg(100001)},
        {QStringLiteral("zhang"), QStringLiteral(",100001,"), QStringLiteral("操作员及权限"), TMainCommand::Operators, {}},
        {QStringLiteral("zhang"), QStringLiteral(",10005,"), QStringLiteral("备份设置与恢复"), TMainCommand::Backup, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("备份设置与恢复"), TMainCommand::Backup, refused.arg(10005)},
        {QStringLiteral("sa"), QString(), QStringLiteral("从旧版本升级..."), TMainCommand::Upgrade, {}},
        {QStringLiteral("zhang"), QStringLiteral(",1,,2,,12,,10000,,100001,,10005,"), QStringLiteral("从旧版本升级..."),
         TMainCommand::Upgrade, QStringLiteral("只有系统用户(sa)才能执行此操作.")},
        // Items without a right of their own open for anyone.
        {QStringLiteral("zhang"), QString(), QStringLiteral("原材料"), TMainCommand::Materials, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("产品资料(BOM)"), TMainCommand::Products, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("投产"), TMainCommand::ProductionOrders, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("物料需求清单"), TMainCommand::Requirements, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("原料采购申请"), TMainCommand::Requisitions, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("原料入库"), TMainCommand::MaterialReceipts, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("领料出库"), TMainCommand::MaterialIssues, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("成品入库"), TMainCommand::ProductReceipts, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("生产进度查询"), TMainCommand::Progress, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("更改我的登陆密码"), TMainCommand::ChangePassword, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("设置我的个人桌面"), TMainCommand::EditDesktop, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("每日一贴"), TMainCommand::Tips, {}},
        {QStringLiteral("zhang"), QString(), QStringLiteral("关于..."), TMainCommand::About, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Item + QLatin1Char(' ') + c.LoginId + c.Rights).toStdString());
        Operator.LoginId = c.LoginId;
        Operator.Rights = c.Rights;
        // One window serves every case, so the recordings are cleared before each choice.
        Opened.clear();
        Owners.clear();
        Prompter.Infos.clear();
        Choose(c.Item);
        if (c.Message.isEmpty()) {
            EXPECT_EQ(Opened, QList<TMainCommand>{c.Command});
            // The opener receives the main window as its owner.
            EXPECT_EQ(Owners, QList<QWidget *>{Form.get()});
            EXPECT_TRUE(Prompter.Infos.isEmpty());
        } else {
            EXPECT_TRUE(Opened.isEmpty());
            EXPECT_EQ(Prompter.Infos, QStringList{c.Message});
        }
    }
}

TEST_F(TMainFrmTest, ToolButtonsRunTheirMenuItemsWithTheirChecks)
{
    const std::pair<QString, TMainCommand> buttons[] = {{QStringLiteral("投产"), TMainCommand::ProductionOrders},
                                                        {QStringLiteral("需求"), TMainCommand::Requirements},
                                                        {QStringLiteral("进度"), TMainCommand::Progress},
                                                        {QStringLiteral("入库"), TMainCommand::MaterialReceipts},
                                                        {QStringLiteral("领料"), TMainCommand::MaterialIssues},
                                                        {QStringLiteral("成品"), TMainCommand::ProductReceipts}};
    for (const auto &[caption, command] : buttons) {
        Opened.clear();
        // Buttons are matched by caption and triggered like a click, so they go through the same
        // checks as their menu items.
        for (QAction *button : Form->ToolBar()->actions()) {
            if (button->text() == caption)
                button->trigger();
        }
        EXPECT_EQ(Opened, QList<TMainCommand>{command}) << caption.toStdString();
    }
}

TEST_F(TMainFrmTest, ItemsWithoutCommandDoNothingAndKeepTheirMark)
{
    const QByteArray path = qgetenv("PATH");
    // PATH points at a folder that does not exist, so the outside editor and calculator cannot be
    // found.
    qputenv("PATH", Home.FilePath(QStringLiteral("nothing-here")).toUtf8());
    for (const QString &caption : {QStringLiteral("工具栏"), QStringLiteral("主体数据栏"), QStringLiteral("客户列表"),
                                   QStringLiteral("统计..."), QStringLiteral("配置..."), QStringLiteral("在线反馈"),
                                   // Without an editor or calculator installed these fail quietly.
                                   QStringLiteral("记事本"), QStringLiteral("计算器")}) {
        QAction *item = Form->MenuItem(caption);
        const bool checked = item->isChecked();
        // For a checkable action, trigger flips the mark before the handler runs. An unchanged
        // mark therefore means the item puts it back.
        item->trigger();
        EXPECT_EQ(item->isChecked(), checked) << caption.toStdString();
    }
    for (QAction *button : Form->ToolBar()->actions()) {
        if (button->text() == QStringLiteral("岚禾") || button->text() == QStringLiteral("选项"))
            button->trigger();
    }
    // None of these items opens a command, prompts or opens a link, and the status bar stays
    // shown.
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Prompter.Texts.isEmpty());
    EXPECT_TRUE(Links.isEmpty());
    EXPECT_TRUE(Form->StatusBar()->isVisibleTo(Form.get()));
    // PATH is restored only when every check above has run, because an ASSERT would not reach this
    // line.
    qputenv("PATH", path);
}

TEST_F(TMainFrmTest, LogInShowsTheOperatorAndACancelledLoginChangesNothing)
{
    // A login reads the operator's desktop and the materials of the stock panel.
    TTestDatabase testDatabase("sqlite");
    // The schema is created in a fresh SQLite database before the globals point at it.
    std::unique_ptr<TDatabase> database = testDatabase.Connect(QStringLiteral("mainFrmLogin"));
    TSchemaCreator(*database).Create(TSchema::Current());
    TRecordSet sharedRecordSet;
    TCaptions captions;
    Database = database.get();
    SharedRecordSet = &sharedRecordSet;
    ::Captions = &captions;
    // Declared after the database, record set and captions, so the guard clears the globals before
    // those objects are destroyed, even when a check returns early.
    const auto restore = qScopeGuard([] {
        ::Captions = nullptr;
        SharedRecordSet = nullptr;
        Database = nullptr;
    });
    TOperator next;
    bool accept = true;
    // This step stands in for the login dialog. It expects the main window as owner, copies next
    // into Operator only when accepting, and returns whether it accepted.
    Form->SetLoginStep([&](QWidget *owner) {
        EXPECT_EQ(owner, Form.get());
        if (accept)
            Operator = next;
        return accept;
    });
    next.LoginId = QStringLiteral("wang");
    next.Rights = QStringLiteral(",3,,15,");
    EXPECT_TRUE(Form->LogIn());
    EXPECT_EQ(Label("lbOperator"), QStringLiteral("wang"));
    EXPECT_EQ(Form->StatusBar()->PanelText(1), QStringLiteral("wang"));
    // The two logins differ only in right 15. With ',3,,15,' PriceVisible is on, and with ',3,'
    // below it is off.
    EXPECT_TRUE(PriceVisible);

    next.LoginId = QStringLiteral("li");
    next.Rights = QStringLiteral(",3,");
    accept = false;
    Choose(QStringLiteral("重新登陆"));
    // A refused login keeps the previous operator, the labels and the price setting.
    EXPECT_EQ(Operator.LoginId, QStringLiteral("wang"));
    EXPECT_EQ(Label("lbOperator"), QStringLiteral("wang"));
    EXPECT_EQ(Form->StatusBar()->PanelText(1), QStringLiteral("wang"));
    EXPECT_TRUE(PriceVisible);

    accept = true;
    Choose(QStringLiteral("重新登陆"));
    EXPECT_EQ(Label("lbOperator"), QStringLiteral("li"));
    EXPECT_EQ(Form->StatusBar()->PanelText(1), QStringLiteral("li"));
    EXPECT_FALSE(PriceVisible);
}

TEST_F(TMainFrmTest, StatusPanelOneTakesWhatTheOthersLeave)
{
    Form->show();
    for (const int width : {1000, 640, 1400, 300}) {
        SCOPED_TRACE(width);
        // The window is shown maximized, so it is restored before each resize for the width to
        // take effect.
        Form->setWindowState(Qt::WindowNoState);
        Form->resize(width, 500);
        // Lets the resize and the status bar layout be processed before the widths are read.
        QApplication::processEvents();
        const TStatusBar *bar = Form->StatusBar();
        ASSERT_EQ(bar->PanelCount(), 4);
        EXPECT_EQ(bar->width(), Form->width());
        EXPECT_EQ(bar->PanelWidth(1), 100);
        EXPECT_EQ(bar->PanelWidth(2), 50);
        EXPECT_EQ(bar->PanelWidth(3), 200);
        // Panel 0 takes the width left by the fixed 100 + 50 + 200 = 350, and never goes below 0.
        // At 1000 wide it gets 650; at 300 it gets 0.
        EXPECT_EQ(bar->PanelWidth(0), std::max(0, bar->width() - 350));
    }
}

TEST_F(TMainFrmTest, MenusBarsPanelAndMessagesShareOneChineseFace)
{
    Form->show();
    QMessageBox message(QMessageBox::Information, QStringLiteral("岚禾生产管理系统"), QStringLiteral("暂无帮助文件"));
    message.show();
    QApplication::processEvents();
    const QString face = Form->fontInfo().family();
    // The window's family must support Simplified Chinese. Every child of the window and of a
    // message box must then resolve to that same family.
    EXPECT_TRUE(QFontDatabase::writingSystems(face).contains(QFontDatabase::SimplifiedChinese)) << face.toStdString();
    QList<QWidget *> widgets = Form->findChildren<QWidget *>();
    widgets << &message << message.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        EXPECT_EQ(widget->fontInfo().family(), face)
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

TEST_F(TMainFrmTest, StatusBarItemTogglesTheBarAndFollowsIt)
{
    Form->show();
    QAction *item = Form->MenuItem(QStringLiteral("状态栏"));
    EXPECT_TRUE(item->isChecked());
    // Each choice flips the bar, starting from shown: hidden, shown, hidden. The item's mark
    // follows every time.
    for (const bool visible : {false, true, false}) {
        Choose(QStringLiteral("状态栏"));
        EXPECT_EQ(Form->StatusBar()->isVisible(), visible);
        EXPECT_EQ(item->isChecked(), visible);
    }
}

TEST_F(TMainFrmTest, HelpItemsShowTheirMessagesAndOpenTheProgramsFiles)
{
    Choose(QStringLiteral("帮助文件"));
    Choose(QStringLiteral("常见问题"));
    // With no help installed, these two items only show a message.
    EXPECT_EQ(Prompter.Infos, (QStringList{QStringLiteral("暂无帮助文件"), QStringLiteral("暂无常见问题")}));

    Choose(QStringLiteral("自述文件"));
    Choose(QStringLiteral("最新功能"));
    Choose(QStringLiteral("浏览官方网站"));
    Choose(QStringLiteral("发送电子邮件给作者"));
    ASSERT_EQ(Links.size(), 4);
    // The text files are opened from the program's home folder. The mail link carries the support
    // address as its path and a percent-encoded subject.
    EXPECT_EQ(Links[0], QUrl::fromLocalFile(Home.FilePath(QStringLiteral("readme.txt"))));
    EXPECT_EQ(Links[1], QUrl::fromLocalFile(Home.FilePath(QStringLiteral("whatsnew.txt"))));
    EXPECT_EQ(Links[2], QUrl(AppWebSite));
    EXPECT_EQ(Links[3].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(Links[3].path(), AppSupportEmail);
    EXPECT_EQ(QUrlQuery(Links[3]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("岚禾生产管理系统 技术支持"));
}

TEST_F(TMainFrmTest, KeysOpenTheHelpTopicAndTheHelpFileItem)
{
    QDir(Home.FilePath(QString())).mkpath(QStringLiteral("help"));
    // Both spellings are created: F1 opens the topic page 'main' and the tool bar's help button
    // opens 'Main'.
    Home.Write(QStringLiteral("help/main.html"), {});
    Home.Write(QStringLiteral("help/Main.html"), {});
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));

    // F1 on the active window opens its topic page through the shell opener.
    QTest::keyClick(Form->windowHandle(), Qt::Key_F1);
    ASSERT_EQ(Links.size(), 1);
    EXPECT_EQ(Links[0], QUrl::fromLocalFile(Home.FilePath(QStringLiteral("help/main.html"))));

    // Ctrl+F1 is the help file item. Without help/index.html it only shows the message.
    QTest::keyClick(Form->windowHandle(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(Prompter.Infos, QStringList{QStringLiteral("暂无帮助文件")});

    // The first tool button is the help button.
    Form->ToolBar()->actions().first()->trigger();
    ASSERT_EQ(Links.size(), 2);
    EXPECT_EQ(Links[1], QUrl::fromLocalFile(Home.FilePath(QStringLiteral("help/Main.html"))));

    // Once the help is installed, the help file item opens its contents.
    Home.Write(QStringLiteral("help/index.html"), {});
    QTest::keyClick(Form->windowHandle(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(Links.size(), 3);
    EXPECT_EQ(Links[2], QUrl::fromLocalFile(Home.FilePath(QStringLiteral("help/index.html"))));
    // Still one message, as the installed index replaces it.
    EXPECT_EQ(Prompter.Infos.size(), 1);
}

TEST_F(TMainFrmTest, CaptionDatesAndDatabaseShowOnTheWindow)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("岚禾生产管理系统 - 单机版 1.3.120104"));
    EXPECT_EQ(Label("lbToday"), TDateTexts::TodayText(QDate::currentDate()));
    EXPECT_EQ(Label("lbLunar"), TDateTexts::LunarText(QDate::currentDate()));
    // The fixture sets no database, so the first panel is empty.
    EXPECT_EQ(Form->StatusBar()->PanelText(0), QString());

    TTestDatabase testDatabase("sqlite");
    std::unique_ptr<TDatabase> database = testDatabase.Connect(QStringLiteral("mainFrmTest"));
    TDatabase *previous = Database;
    Database = database.get();
    TmainFrm form;
    // The global is reset right after construction. The panel keeps the data source, so it is read
    // while the window is built.
    Database = previous;
    EXPECT_EQ(form.StatusBar()->PanelText(0), database->DataSource());
    EXPECT_FALSE(database->DataSource().isEmpty());

    form.show();
    // The window shows maximized, and again after being restored, hidden and shown.
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    form.setWindowState(Qt::WindowNoState);
    form.hide();
    form.show();
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(TMainFrmTest, ClosingHidesTheWindowAndAnnouncesTheEnd)
{
    QSignalSpy closed(Form.get(), &TmainFrm::Closed);
    Form->show();
    Choose(QStringLiteral("退出系统"));
    // Exiting hides the window and emits Closed once per exit. The last tool button does the same.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Form->isVisible());

    Form->show();
    Form->ToolBar()->actions().last()->trigger();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(TMainFrmTest, TheDataModuleCarriesTheHandlerOfUnexpectedErrors)
{
    // This replaces the recording opener. TearDown still restores the originals saved in SetUp.
    TMainCommands::Set(TMainCommand::About, [](QWidget *) { throw EError(QStringLiteral("磁盘已满")); });
    {
        TPubFrm dataModule;
        Prompter.Answers = {false};
        Choose(QStringLiteral("关于..."));
        // With the data module alive, the error from the menu item ends in the handler's question,
        // answered No.
        EXPECT_EQ(Prompter.Texts, QStringList{TPubFrm::ErrorQuestion(QStringLiteral("磁盘已满"))});
    }
}

struct TDateCase
{
    QDate Date;
    QString Today;
    QString Lunar;
};

TEST(TDateTextsTest, TodayAndLunarTexts)
{
    // The today text is yyyy年MM月dd日 followed by the weekday. The lunar text is the year name
    // followed by the lunar day.
    const TDateCase cases[] = {
        {QDate(2005, 2, 9), QStringLiteral("2005年02月09日 星期三"), QStringLiteral("乙酉 鸡年 正月初一")},
        {QDate(2024, 2, 10), QStringLiteral("2024年02月10日 星期六"), QStringLiteral("甲辰 龙年 正月初一")},
        // The year name follows the Gregorian year, even before the lunar new year.
        {QDate(2022, 1, 2), QStringLiteral("2022年01月02日 星期日"), QStringLiteral("壬寅 虎年 十一月三十")},
        {QDate(2012, 9, 3), QStringLiteral("2012年09月03日 星期一"), QStringLiteral("壬辰 龙年 七月十八")},
        // Beyond the tables the Gregorian date stands in for the lunar one.
        {QDate(2051, 3, 2), QStringLiteral("2051年03月02日 星期四"), QStringLiteral("辛未 羊年 2051-03-02")},
    };
    for (const TDateCase &c : cases) {
        EXPECT_EQ(TDateTexts::TodayText(c.Date), c.Today);
        EXPECT_EQ(TDateTexts::LunarText(c.Date), c.Lunar);
    }
}

} // namespace
