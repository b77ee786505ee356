/*
 * Tests the production progress window and the per-order windows its commands open, against a
 * database that SetUp seeds with one product, one material at 2.5 per unit, orders of 10 and 4,
 * one issue and one receipt. The first test checks the window's title, toolbar, grid layout and
 * popup menu, and shows that the query action reads receipts again. The second shows the window,
 * drives each command on row 1, and then uses TakeWindows to collect the windows that opened and
 * check their header and grid contents. The third loads an order Id that does not exist.
 */
#include "core/ui/ttitle1fra.h"
#include "grids/ui/tzrpopupmenu.h"
#include "production/ttouchanprogressset.h"
#include "production/ttourchaninsset.h"
#include "production/ttourchanmrlset.h"
#include "production/ui/ttouinsreportfrm.h"
#include "production/ui/ttoumrlreportfrm.h"
#include "production/ui/ttoureportfrm.h"
#include "production/ui/ttourchaninsgrid.h"
#include "production/ui/ttourchanmrlgrid.h"
#include "production/ui/ttouprogressgrid.h"
#include "tprogressdbtest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// The open windows of a kind, each taken over by the test so none outlives it.
template <typename Window>
std::vector<std::unique_ptr<Window>> TakeWindows()
{
    std::vector<std::unique_ptr<Window>> windows;
    // qobject_cast yields null for every other widget type, so the progress window, which lives on
    // the test's stack, is never put into the vector and deleted twice.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            windows.emplace_back(window);
    return windows;
}

// Each separator is written as "-", so an expected list shows where separators fall among the
// action texts.
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QStringList Texts(const QList<QLineEdit *> &edits)
{
    QStringList texts;
    for (const QLineEdit *edit : edits)
        texts << edit->text();
    return texts;
}

// The fixture adds the product, material, BOM line, orders, issue and receipt that every window
// test reads.
class TProgressWindowsTest : public TProgressDbTest
{
protected:
    void SetUp() override
    {
        TProgressDbTest::SetUp();
        // A skipped or failed base setup leaves no usable database, so seeding is skipped as well.
        if (IsSkipped() || HasFatalFailure())
            return;
        InsertProduct(1, QStringLiteral("JG-01"), QStringLiteral("机柜"));
        InsertMaterial(1, QStringLiteral("GB-15"), QStringLiteral("冷轧钢板"));
        // The 2.5 per unit turns the order quantity of 4 into the 10 required that the issue
        // window shows.
        InsertBomLine(1, 1, 1, 2.5);
        InsertOrder(1, 1, 10);
        InsertOrder(2, 1, 4);
        InsertIssue(1, 2, 1, true, {{1, 1, 6}});
        InsertReceipt(1, QStringLiteral("2012-03-05"), 1, false, {{1, 2, 3}});
    }
};

TEST_P(TProgressWindowsTest, ProgressWindowListsOrdersAndOffersItsCommands)
{
    // Constructing the window loads its grid, so the record set is filled without calling show().
    TToureportFrm window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("生产进度"));
    EXPECT_EQ(Texts(window.ToolBar()->actions()), (QStringList{"查询", "-", "操作", "打印", "-", "  退出  "}));
    EXPECT_EQ(window.Grid()->LayoutId(), 14);
    TTouchanProgressSet *set = window.Grid()->TouSet();
    ASSERT_EQ(set->RecordCount(), 2) << "loaded when the window opens";
    EXPECT_EQ(set->CurrentRow(), 0);
    // Only the first three popup entries are compared: the two per-order commands and the
    // separator that follows them.
    EXPECT_EQ(Texts(window.Grid()->PopupMenuZr()->actions()).mid(0, 3),
              (QStringList{"查看入库明细", "查看领料进度", "-"}));

    // The receipt of 7 is added after the window loaded, so the grid still holds the old total
    // until the query runs.
    InsertReceipt(2, QStringLiteral("2012-03-06"), 1, true, {{2, 1, 7}});
    window.QueryAction()->trigger();
    // Querying again reads the same two orders and adds no rows.
    EXPECT_EQ(set->RecordCount(), 2);
    EXPECT_EQ(set->QtyInFld()->AsFloat(), 7) << "查询 reads the receipts again";
}

TEST_P(TProgressWindowsTest, EachCommandOpensANewPerOrderWindowForTheCurrentOrder)
{
    TToureportFrm window;
    // The grid needs real geometry before visualRect and the mouse clicks below can work.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Row 1 is the order of 4, and every command below acts on it.
    window.Grid()->TouSet()->SetCurrentRow(1);
    window.MrlAction()->trigger();
    // Centre of the first cell of row 1: the click keeps that order current, and the double click
    // opens a second issue window.
    const QPoint at = window.Grid()->visualRect(window.Grid()->model()->index(1, 0)).center();
    QTest::mouseClick(window.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(window.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    window.InsAction()->trigger();

    // The taken issue windows are deleted when this vector goes out of scope at the end of the
    // test.
    const auto issueWindows = TakeWindows<TTouMRLreportFrm>();
    ASSERT_EQ(issueWindows.size(), 2u) << "the menu entry and the double click each open one";
    const TTouMRLreportFrm &issues = *issueWindows.front();
    EXPECT_EQ(issues.windowTitle(), QStringLiteral("领料进度"));
    EXPECT_EQ(issues.TitleBand()->Title(), QStringLiteral("领料进度"));
    EXPECT_EQ(issues.MenuButton()->text(), QStringLiteral("菜单▼"));
    EXPECT_EQ(issues.Grid()->LayoutId(), 15);
    QStringList labels;
    for (const QLabel *label : issues.HeaderLabels())
        labels << label->text();
    // Only the labels from index 7 on are compared, which are the last two captions.
    EXPECT_EQ(labels.mid(7), (QStringList{"投产日期", "投产数量"}));
    EXPECT_EQ(Texts(issues.HeaderEdits()).mid(0, 2), (QStringList{"JG-01", "机柜"}));
    // The ninth header edit shows the order quantity of 4.
    EXPECT_EQ(issues.HeaderEdits()[8]->text(), QStringLiteral("4"));
    const TTourchanMRLSet *mrl = issues.Grid()->MRLSet();
    ASSERT_EQ(mrl->RecordCount(), 1);
    // Worked example: 4 units × 2.5 gives the 10 required, and 6 is the quantity already issued.
    EXPECT_EQ(mrl->QtyRequiredFld()->AsFloat(), 10);
    EXPECT_EQ(mrl->QtyUsedFld()->AsFloat(), 6);

    const auto receiptWindows = TakeWindows<TTouInsreportFrm>();
    ASSERT_EQ(receiptWindows.size(), 1u);
    const TTouInsreportFrm &receipts = *receiptWindows.front();
    EXPECT_EQ(receipts.windowTitle(), QStringLiteral("产品入库明细表"));
    EXPECT_EQ(receipts.Grid()->LayoutId(), 16);
    // Only the receipt of 3 belongs to this order; the second receipt in the other test is not
    // inserted here.
    EXPECT_EQ(receipts.Grid()->InsSet()->RecordCount(), 1);
    EXPECT_EQ(receipts.Grid()->InsSet()->QtyinFld()->AsFloat(), 3);
}

TEST_P(TProgressWindowsTest, AWindowForAnOrderThatIsGoneShowsAnEmptyHeaderAndGrid)
{
    TTouMRLreportFrm window;
    // Loading a missing Id clears the window and does not throw.
    window.LoadOrder(99);
    // Joining all header texts checks in one comparison that every edit is empty.
    EXPECT_EQ(Texts(window.HeaderEdits()).join(QString()), QString());
    EXPECT_TRUE(window.Grid()->MRLSet()->IsEmpty());
}

LANHE_DB_TEST_SUITE(TProgressWindowsTest);

} // namespace
