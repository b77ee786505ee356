/*
 * Drives the main window's stock alert panel, the operator's desktop shortcuts and login against a
 * settings database seeded with one operator and five materials. SetUp installs the global
 * captions, the current operator and the rights check before the window exists. It then builds the
 * window with a login step that accepts at once, so each test's LogIn reloads the panel and
 * desktop for that operator. TearDown undoes this in reverse order and deletes any materials
 * windows still left as top-level widgets. The helpers read the tab captions, the codes in the
 * panel's current set and the visible materials windows.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tmaterialsin.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/tcaptions.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/tstockalertset.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialsinfofrm.h"
#include "masterdata/ui/tstockalertfra.h"
#include "shell/ui/tmainfrm.h"
#include "support/tmodalsteps.h"
#include "support/tsettingsdbtest.h"
#include "support/ttesthome.h"
#include "users/toperator.h"
#include "users/ui/tdeskview.h"
#include "users/ui/tpickmenufrm.h"

#include <QAction>
#include <QApplication>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window over materials with stock limits, logged in as "wang" with the rights of
// each case.
class TDesktopMainTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        // The base may skip the case when its database is missing. Returning here leaves the
        // globals untouched and Form empty, and TearDown copes with both: resetting an empty
        // pointer does nothing and the saved rights check is still null.
        if (IsSkipped() || HasFatalFailure())
            return;
        Captions = &m_captions;
        CurrentOperator = &Operator;
        // SetCurrent returns the check it replaces, so TearDown can put the earlier one back for
        // later tests.
        m_previousRights = TRightsCheck::SetCurrent(&Operator);
        Operator.LoginId = "wang";
        // Rights are comma-wrapped numbers, so ',3,,9,' holds 3 and 9. The inserted row mirrors
        // this operator, with an empty password, so code that reads the operator table by login
        // finds the same rights; the shortcut test reads its Menus column.
        Operator.Rights = ",3,,9,";
        Db().Execute("insert into operator (LoginId, Password, Rights) values ('wang', '', ',3,,9,')");
        // Code, name, lower and upper limit, stock: below, within, without limits, above, below
        // without any stock.
        const struct
        {
            int Id;
            const char *Code;
            const char *Name;
            // QVariant lets a row leave a limit or the stock null. The expected counts show that
            // M005, with no stock and a lower limit of 20, counts as below, and that its upper
            // limit of 0, like M003's null, raises no alert.
            QVariant F3;
            QVariant F4;
            QVariant Stock;
        } materials[] = {
            {1, "M001", "六角螺栓", 100, 500, 40}, {2, "M002", "平垫圈", 50, 200, 80},
            {3, "M003", "铜线", 0, QVariant(), 5}, {4, "M004", "润滑油", 10, 60, 75},
            {5, "M005", "密封圈", 20, 0, QVariant()},
        };
        // Each row is bound by name, the null QVariants included.
        for (const auto &m : materials)
            Db().Execute("insert into Materials (Id, Code, Name, F3, F4, Stock) values (:Id, :Code, :Name, :F3, :F4, :Stock)",
                         {{"Id", m.Id}, {"Code", m.Code}, {"Name", m.Name}, {"F3", m.F3}, {"F4", m.F4}, {"Stock", m.Stock}});
        Form = std::make_unique<TmainFrm>();
        // The step never changes Operator, so LogIn only reloads the window for the operator set
        // up above.
        Form->SetLoginStep([](QWidget *) { return true; });
    }

    void TearDown() override
    {
        // The main window goes first, while the globals it may still use are in place.
        Form.reset();
        // Materials windows opened from the panel or desktop are separate top-level widgets, so
        // they are found and deleted here.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<TMaterialsInfoFrm *>(window))
                delete window;
        }
        // Restored in the reverse order of SetUp.
        TRightsCheck::SetCurrent(m_previousRights);
        CurrentOperator = nullptr;
        Captions = nullptr;
        TSettingsDbTest::TearDown();
    }

    TStockAlertFra *Panel() const { return Form->StockAlerts(); }
    // The codes the panel's grid shows, in order.
    QStringList Listed() const
    {
        QStringList codes;
        const TStockAlertSet *set = Panel()->AlertSet();
        // The set may be null before the panel has opened one; the guard then gives an empty list
        // instead of dereferencing it.
        for (int row = 0; set && row < set->RecordCount(); ++row)
            codes << set->CodeFld()->AsStringAt(row);
        return codes;
    }
    // Tab 0 lists materials below the lower limit and tab 1 those above the upper limit, and each
    // caption ends in its count.
    QStringList TabTexts() const { return {Panel()->Tabs()->tabText(0), Panel()->Tabs()->tabText(1)}; }
    QList<TMaterialsInfoFrm *> MaterialWindows() const
    {
        QList<TMaterialsInfoFrm *> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Only visible windows count, so a hidden one left over does not raise the count.
            if (auto *materials = qobject_cast<TMaterialsInfoFrm *>(window); materials && materials->isVisible())
                windows << materials;
        }
        return windows;
    }

    TTestHome Home;
    TOperator Operator;
    std::unique_ptr<TmainFrm> Form;

private:
    TCaptions m_captions;
    const TRightsCheck *m_previousRights = nullptr;
};

TEST_P(TDesktopMainTest, PanelListsMaterialsOutsideTheirLimitsAndDropsThemAfterAReceiptIsAudited)
{
    ASSERT_TRUE(Form->LogIn());
    ASSERT_FALSE(Panel()->isHidden());
    // From the seeded rows, two are below: M001 (40 < 100) and M005 (no stock, limit 20). One is
    // above: M004 (75 > 60).
    EXPECT_EQ(TabTexts(), (QStringList{"低于库存下限 (2)", "高于库存上限 (1)"}));
    EXPECT_EQ(Listed(), (QStringList{"M001", "M005"}));
    const TzrDBGrid *grid = Panel()->Grid();
    QStringList titles;
    // Only visible columns are compared; hidden ones such as the id may exist in the grid.
    for (int column = 0; column < grid->ColumnCount(); ++column) {
        if (grid->Column(column).Visible)
            titles << grid->Column(column).Caption;
    }
    EXPECT_EQ(titles, (QStringList{"货号", "品名", "规格", "库存", "库存下限", "库存上限", "单位"}));
    // Switching tabs changes the set the grid lists. Switching back restores the below-limit list
    // for the receipt checks that follow.
    Panel()->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Listed(), QStringList{"M004"});
    Panel()->Tabs()->setCurrentIndex(0);

    // The audit recomputes the stock from the audited documents: 130, above the lower limit of 100.
    TMaterialsIn receipts;
    RMaterialIn receipt = receipts.NewBill();
    RMaterialIndl line;
    // Material 1 is M001, whose stock of 40 is below its lower limit of 100.
    line.MaterialId = 1;
    line.Qty = 130;
    receipt.Lines << line;
    QString reason;
    ASSERT_TRUE(receipts.SaveBill(receipt, reason)) << reason.toStdString();
    // Saving alone leaves M001 listed, because only the audit changes the stock the panel reads.
    EXPECT_EQ(Listed(), (QStringList{"M001", "M005"}));
    ASSERT_TRUE(receipts.ToggleAudit(receipt));
    // The panel has refreshed without any call from the test, and the first tab's count falls from
    // 2 to 1.
    EXPECT_EQ(Listed(), QStringList{"M005"});
    EXPECT_EQ(TabTexts(), (QStringList{"低于库存下限 (1)", "高于库存上限 (1)"}));

    // Un-audited, it is short again.
    ASSERT_TRUE(receipts.ToggleAudit(receipt));
    // Toggling the audit a second time undoes it, so M001's stock is back below 100.
    EXPECT_EQ(Listed(), (QStringList{"M001", "M005"}));
}

TEST_P(TDesktopMainTest, PanelReadsAgainWhenTheWindowBecomesActive)
{
    ASSERT_TRUE(Form->LogIn());
    QWidget other;
    // Another window is activated first, so that activating Form afterwards is a real change of
    // the active window.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Changed meanwhile, as another workstation or window does.
    Db().Execute("update Materials set Stock=150 where Id=1");
    // The panel keeps its earlier reading until the window becomes active again.
    EXPECT_EQ(Listed(), (QStringList{"M001", "M005"}));
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(Listed(), QStringList{"M005"});
}

TEST_P(TDesktopMainTest, PanelFollowsTheRenamedCaptions)
{
    // The captions are changed before LogIn because the panel takes them when it loads. The tab
    // texts are built from the lower and upper limit captions.
    Captions->Material.F3 = "最低库存";
    Captions->Material.F4 = "最高库存";
    Captions->Material.Stock = "现存量";
    ASSERT_TRUE(Form->LogIn());
    EXPECT_EQ(TabTexts(), (QStringList{"低于最低库存 (2)", "高于最高库存 (1)"}));
    const TStockAlertSet *set = Panel()->AlertSet();
    EXPECT_EQ(set->F3Fld()->Caption(), "最低库存");
    EXPECT_EQ(set->F4Fld()->Caption(), "最高库存");
    EXPECT_EQ(set->StockFld()->Caption(), "现存量");
}

TEST_P(TDesktopMainTest, PanelOnlyForMaterialRightsAndNotWhenSwitchedOff)
{
    const struct
    {
        const char *Rights;
        QByteArray Config;
        bool Shown;
    } cases[] = {
        {",3,", {}, true},
        {",1,", {}, true},
        {",2,,9,", "[desktop]\nStockAlerts=1\n", true},
        {",9,,10,,15,", {}, false},
        {"", {}, false},
        {",3,", "[desktop]\nStockAlerts=0\n", false},
    };
    // One window serves every case, so each login must show or hide the panel anew. The last case
    // shows that StockAlerts=0 hides it even for right 3.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Rights) + " " + c.Config.toStdString());
        Home.Write("cfg.ini", c.Config);
        Operator.Rights = c.Rights;
        ASSERT_TRUE(Form->LogIn());
        EXPECT_EQ(!Panel()->isHidden(), c.Shown);
    }
    // With an empty cfg.ini and no rights listed, the sa login still shows the panel.
    Home.Write("cfg.ini", {});
    Operator.LoginId = "sa";
    Operator.Rights.clear();
    ASSERT_TRUE(Form->LogIn());
    EXPECT_FALSE(Panel()->isHidden());
}

TEST_P(TDesktopMainTest, ADoubleClickOpensTheMaterialsWindowOnTheMaterial)
{
    ASSERT_TRUE(Form->LogIn());
    // Locate makes M005 the current record, and OpenMaterial is expected to open the materials
    // window positioned on its Id, 5.
    Panel()->AlertSet()->Locate("Code", "M005");
    Panel()->OpenMaterial();
    const QList<TMaterialsInfoFrm *> windows = MaterialWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->Grid()->MaterialSet()->IdFld()->AsInteger(), 5);
}

TEST_P(TDesktopMainTest, AShortcutOpensItsWindowAndTheDesktopIsTheOperators)
{
    // Menus holds one shortcut per CRLF-separated line, as 'caption=x,y'. The first shortcut
    // therefore sits at (100, 40).
    Db().Execute("update operator set Menus=:Menus where LoginId='wang'", {{"Menus", "原材料=100,40\r\n投产=0,0"}});
    ASSERT_TRUE(Form->LogIn());
    TDeskView *desk = Form->Desk();
    ASSERT_EQ(desk->count(), 2);
    EXPECT_EQ(desk->ShortcutPosition(desk->item(0)), QPoint(100, 40));
    EXPECT_FALSE(desk->item(0)->icon().isNull());
    // OpenShortcut acts on the selected item, so one is selected first.
    desk->item(0)->setSelected(true);
    desk->OpenShortcut();
    EXPECT_EQ(MaterialWindows().size(), 1);

    // The menu item opens the picker of this desktop, which stores it first.
    desk->MoveShortcut(desk->item(0), QPoint(140, 60));
    // TModalSteps runs its step on the TPickMenuFrm when it is shown modally. Rejecting the dialog
    // shows that the new position is stored before the dialog, not on its acceptance.
    TModalSteps<TPickMenuFrm> picker({[](TPickMenuFrm &dialog) { dialog.reject(); }});
    Form->MenuItem("设置我的个人桌面")->trigger();
    EXPECT_EQ(picker.Shown(), 1);
    QSqlQuery stored = Db().Select("select Menus from operator where LoginId='wang'");
    ASSERT_TRUE(stored.next());
    // Only the first line is compared, since the second shortcut was not moved.
    EXPECT_EQ(stored.value(0).toString().section("\r\n", 0, 0), "原材料=140,60");

    // Another operator's login shows that operator's desktop.
    Operator.LoginId = "sa";
    // The operator table has no row for sa, so after this login the same desk view is refilled
    // with no shortcuts.
    ASSERT_TRUE(Form->LogIn());
    EXPECT_EQ(desk->count(), 0);
}

LANHE_DB_TEST_SUITE(TDesktopMainTest);

} // namespace
