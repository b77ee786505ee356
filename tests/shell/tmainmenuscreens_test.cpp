/*
 * Checks that the main window's menu items and toolbar buttons open the right screens. It covers
 * the company dialog gated by right 10000, the operator and password dialogs, the upgrade dialog
 * that runs a chosen script and requests a restart, the login flow, and master-data and production
 * windows that open anew on each trigger. The fixture stores a company name, reloads the current
 * company, and installs its own operator and captions as globals, which TearDown clears before the
 * base fixture ends. Modal dialogs are driven by TModalSteps callbacks, taken in order, one per
 * dialog of the given type that opens, and user messages are checked through Prompter.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "masterdata/ui/tmaterialsinfofrm.h"
#include "masterdata/ui/tproductsinfofrm.h"
#include "schema/ui/tdbupgradefrm.h"
#include "shell/ui/tmainfrm.h"
#include "support/tmodalsteps.h"
#include "support/tsettingsdbtest.h"
#include "support/ttesthome.h"
#include "users/tcompany.h"
#include "users/tlogin.h"
#include "users/toperator.h"
#include "users/tpasswordhash.h"
#include "users/ui/tcompanyinfofrm.h"
#include "users/ui/tloginfrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// The main window over a new database whose company has a name, with an operator of the test's
// own logged in.
class TMainMenuScreensTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        // A skipped or failed base setup leaves no database to update, so the rest of setup is
        // bypassed.
        if (IsSkipped() || HasFatalFailure())
            return;
        Db().Execute("update Company set CompanyName='岚禾机械'");
        // Reloading after the update makes CurrentCompany carry the stored name that the company
        // dialog later shows.
        CurrentCompany->LoadCompany();
        Operator.LoginId = "wang";
        // Pointing the global at the member lets each test change Rights or LoginId between
        // triggers without rebuilding the window.
        CurrentOperator = &Operator;
        // The stock panel of the desktop shows the material captions.
        Captions = &m_captions;
    }

    void TearDown() override
    {
        // The globals point at fixture members, so they are cleared before those members are
        // destroyed.
        Captions = nullptr;
        CurrentOperator = nullptr;
        TSettingsDbTest::TearDown();
    }

    TTestHome Home;
    TOperator Operator;

private:
    TCaptions m_captions;
};

TEST_P(TMainMenuScreensTest, CompanyItemOpensTheEditableDialogWithRight10000Only)
{
    // With right 10000 the dialog opens with OK enabled and the stored name; with only rights 1
    // and 13 the second trigger must only show the permission message ending in code 10000.
    Operator.Rights = ",10000,";
    TmainFrm form;
    TModalSteps<TCompanyInfoFrm> steps({[&](TCompanyInfoFrm &dialog) {
        EXPECT_EQ(dialog.parentWidget(), &form);
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        EXPECT_EQ(dialog.CompanyName(), "岚禾机械");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }});
    form.MenuItem("公司信息")->trigger();
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_TRUE(Prompter.Texts.isEmpty());

    Operator.Rights = ",1,,13,";
    form.MenuItem("公司信息")->trigger();
    EXPECT_EQ(Prompter.Infos, QStringList({"对不起,您没有该功能的操作权限,请与管理员联系(10000)."}));
    // The short wait lets any queued dialog appear, so the unchanged count of 1 shows that none
    // opened.
    QTest::qWait(30);
    EXPECT_EQ(steps.Shown(), 1);
}

TEST_P(TMainMenuScreensTest, MenuOpensTheAdministrationAndThePasswordChange)
{
    Operator.Rights = ",100001,";
    TmainFrm form;
    QStringList opened;
    // Steps typed as QDialog catch both dialogs in the order they open; the second reads its
    // UserId property, which must be the logged-in operator "wang".
    TModalSteps<QDialog> steps({
        [&](QDialog &dialog) {
            opened << dialog.windowTitle();
            dialog.reject();
        },
        [&](QDialog &dialog) {
            opened << dialog.windowTitle() + ":" + dialog.property("UserId").toString();
            dialog.reject();
        },
    });
    form.MenuItem("操作员及权限")->trigger();
    form.MenuItem("更改我的登陆密码")->trigger();
    EXPECT_EQ(opened, (QStringList{"操作员及权限", "更改密码:wang"}));
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TMainMenuScreensTest, TheUpgradeItemRunsTheChosenScriptAndRestartsTheProgram)
{
    // The script's first line is followed by an update that renames company 1, so a run of the
    // script is visible in the Company table.
    Db().Execute("insert into upgrade(Id,Version,SqlText)values(2,'V2.1',:SqlText)",
                 {{"SqlText", "lanhe\nupdate Company set CompanyName='岚禾塑胶' where Id=1"}});
    Operator.LoginId = "sa";
    TmainFrm form;
    TModalSteps<TDBUpgradeFrm> steps({
        [&](TDBUpgradeFrm &dialog) {
            EXPECT_EQ(dialog.parentWidget(), &form);
            EXPECT_EQ(dialog.windowTitle(), "数据升级");
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        },
        [](TDBUpgradeFrm &dialog) {
            dialog.SelectVersion("V2.1");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        },
    });
    // The first run is cancelled and must not request a restart; only the second, with version
    // V2.1 chosen and OK clicked, does.
    form.MenuItem("从旧版本升级...")->trigger();
    EXPECT_FALSE(form.RestartRequested());
    form.MenuItem("从旧版本升级...")->trigger();
    EXPECT_EQ(steps.Shown(), 2);
    EXPECT_EQ(Prompter.Texts, QStringList({"\r\n恭喜! 数据库升级成功,软件将重新启动!"}));
    EXPECT_TRUE(form.RestartRequested());
    QSqlQuery company = Db().Select("select CompanyName from Company where Id=1");
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.value(0).toString(), "岚禾塑胶");
}

TEST_P(TMainMenuScreensTest, WindowShowsTheNameAsStoredAndACancelledLoginKeepsTheOperator)
{
    // Operator "Zhao" with the hashed password "z" and rights 15 is the account the login dialog
    // accepts below.
    Db().Execute("insert into operator(LoginId,[Password],Rights)values(:LoginId,:Password,',15,')",
                 {{"LoginId", "Zhao"}, {"Password", TPasswordHash::Hash("z")}});
    PriceVisible = false;
    TmainFrm form;
    // Setting this step makes form.LogIn show the login dialog, which TModalSteps then fills in.
    form.SetLoginStep(&TLoginFrm::LogIn);
    TModalSteps<TLoginFrm> steps({
        [](TLoginFrm &dialog) {
            auto *userId = dialog.findChild<QComboBox *>("cbUserId");
            EXPECT_EQ(userId->currentText(), "sa") << "no cfg.ini yet";
            // The name is typed in lower case, yet the operator, label and last-login record all
            // end up as the stored "Zhao".
            userId->setEditText("zhao");
            dialog.findChild<QLineEdit *>("edPasswd")->setText("z");
            dialog.accept();
        },
        [](TLoginFrm &dialog) {
            auto *userId = dialog.findChild<QComboBox *>("cbUserId");
            EXPECT_EQ(userId->currentText(), "Zhao");
            userId->setEditText("sa");
            dialog.reject();
        },
    });
    ASSERT_TRUE(form.LogIn());
    EXPECT_EQ(Operator.LoginId, "Zhao");
    EXPECT_EQ(form.findChild<QLabel *>("lbOperator")->text(), "Zhao");
    EXPECT_EQ(TLogin::ReadLastLoginId(), "Zhao");
    // Starting from false, a successful login turns PriceVisible on; the cancelled second login
    // leaves it and the operator unchanged.
    EXPECT_TRUE(PriceVisible);

    EXPECT_FALSE(form.LogIn());
    EXPECT_EQ(Operator.LoginId, "Zhao");
    EXPECT_EQ(form.findChild<QLabel *>("lbOperator")->text(), "Zhao");
    EXPECT_EQ(TLogin::ReadLastLoginId(), "Zhao");
    EXPECT_TRUE(PriceVisible);
    // The global is reset so later tests start with PriceVisible false.
    PriceVisible = false;
}

TEST_P(TMainMenuScreensTest, MasterDataItemsOpenANewBrowsingWindowEveryTime)
{
    TCaptions captions;
    // These local captions replace the fixture's for this test only and are cleared again at its
    // end.
    Captions = &captions;
    Operator.Rights = ",1,";
    TmainFrm form;
    // The null pointer only carries a type: decltype(kind) becomes the qobject_cast target, and
    // only visible top-level widgets of that type are collected.
    const auto windowsOf = [](auto *kind) {
        QList<QWidget *> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<decltype(kind)>(widget) && widget->isVisible())
                windows << widget;
        }
        return windows;
    };
    form.MenuItem("原材料")->trigger();
    form.MenuItem("原材料")->trigger();
    form.MenuItem("产品资料(BOM)")->trigger();
    const QList<QWidget *> materials = windowsOf(static_cast<TMaterialsInfoFrm *>(nullptr));
    const QList<QWidget *> products = windowsOf(static_cast<TProductsInfoFrm *>(nullptr));
    ASSERT_EQ(materials.size(), 2);
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(materials.first()->windowTitle(), "原料");
    EXPECT_FALSE(materials.first()->isModal());
    EXPECT_EQ(products.first()->windowTitle(), "产品资料");
    EXPECT_TRUE(products.first()->isMaximized());
    // The browsing windows are top-level with no owner in the test, so they are deleted by hand.
    for (QWidget *window : materials + products)
        delete window;
    Captions = nullptr;
}

TEST_P(TMainMenuScreensTest, ProductionButtonsAndMenuItemsOpenANewWindowEveryTime)
{
    // Each case gives the toolbar button text, the menu item text, the window class name and the
    // expected window title.
    const struct
    {
        const char *Button;
        const char *MenuItem;
        const char *Window;
        const char *Title;
    } cases[] = {
        {"投产", "投产", "TTouchansInfoFrm", "投产"},
        {"需求", "物料需求清单", "TMRLreportFrm", "物料需求"},
        {"入库", "原料入库", "TMaterialsinBillFrm", "原料入库 - 关闭"},
        {"领料", "领料出库", "TMaterialsoutBillFrm", "领料出库 - 关闭"},
        {"成品", "成品入库", "TProductsinBillFrm", "成品入库 - 关闭"},
    };
    TCaptions captions;
    Captions = &captions;
    TmainFrm form;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Button);
        QAction *button = nullptr;
        // If several actions share the text, the last one found is triggered.
        for (QAction *action : form.ToolBar()->actions()) {
            if (action->text() == QString::fromUtf8(c.Button))
                button = action;
        }
        ASSERT_NE(button, nullptr);
        button->trigger();
        form.MenuItem(QString::fromUtf8(c.MenuItem))->trigger();
        QList<QWidget *> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Windows are matched by their meta-object class name, so their headers are not needed
            // here.
            if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), c.Window) == 0)
                windows << widget;
        }
        // One window from the button and one from the menu item give 2, which shows each trigger
        // opens a new window.
        EXPECT_EQ(windows.size(), 2);
        // The guard keeps first() from running on an empty list when the count check has failed.
        if (!windows.isEmpty())
            EXPECT_EQ(windows.first()->windowTitle(), QString::fromUtf8(c.Title));
        // Deleting the windows lets the next case count only its own.
        qDeleteAll(windows);
    }
    Captions = nullptr;
}

LANHE_DB_TEST_SUITE(TMainMenuScreensTest);

} // namespace
