/*
 * Tests the grid's sort, column and filter dialogs, both on their own and through the grid's
 * actions, with a steps helper driving each modal dialog while it is shown. The fixture loads four
 * lines out of code order (B2, A1, C3, D4). One name holds an apostrophe, and 螺 sits in the
 * middle, at the start and at the end of three others. The tests cover writing and reading sort
 * strings, removing a sort by clearing every direction, hiding the right field after a header
 * drag, and filtering by keyword.
 */
#include "grids/tgridtestsupport.h"
#include "grids/ui/tfltrdlgfrm.h"
#include "grids/ui/tsortfrm.h"
#include "grids/ui/txvisiblefrm.h"
#include "grids/ui/tzrdbgrid.h"
#include "grids/ui/tzrgridcx.h"
#include "support/tmodalsteps.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

QStringList Column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

class TGridDialogsTest : public TGridTest
{
protected:
    TGridDialogsTest()
    {
        Lines.Add("B2", QStringLiteral("大螺母"), 2, 1.5);
        Lines.Add("A1", QStringLiteral("螺丝钉"), 1, 0.5);
        Lines.Add("C3", QStringLiteral("垫片螺"), 3, 2);
        Lines.Add("D4", QStringLiteral("O'Brien 垫圈"), 4, 1);
        Lines.First();
        Grid.SetDataSet(&Lines);
        Grid.resize(500, 300);
    }

    TStandardGridDialogs Standard;
    TGoodsLines Lines;
    TzrDBGrid Grid;
};

TEST_F(TGridDialogsTest, TheSortTextFollowsTheRowsWithADirectionFromTheTop)
{
    TSortFrm dialog(&Lines);
    // Shown, so the list has the geometry the mouse clicks below need.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("排序"));
    EXPECT_EQ(Column(dialog.List(), 0), QStringList({"编码", "名称", "数量", "单价"}));
    // One cycle gives Code ascending; two give Name descending, so a direction goes none,
    // ascending, descending.
    dialog.CycleDirection(0);
    dialog.CycleDirection(1);
    dialog.CycleDirection(1);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
    EXPECT_TRUE(dialog.UpButton()->isEnabled());
    QTest::mouseClick(dialog.UpButton(), Qt::LeftButton);
    // The sort string follows the rows' order, with Name now on top.
    EXPECT_EQ(dialog.SortString(), "Name DESC,Code ASC");
    EXPECT_EQ(dialog.SortLabels(), QStringLiteral("名称 降序,编码 升序"));
    EXPECT_EQ(dialog.List()->currentItem(), dialog.List()->topLevelItem(0)) << "the moved row stays selected";
    EXPECT_FALSE(dialog.UpButton()->isEnabled());
    EXPECT_TRUE(dialog.DownButton()->isEnabled());

    // A double click goes on to no direction.
    const QTreeWidgetItem *name = dialog.List()->topLevelItem(0);
    const QPoint at = dialog.List()->visualItemRect(name).center();
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, at);
    // The single click selects the row; after the double click only Code ascending is left.
    QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog.SortString(), "Code ASC");
}

TEST_F(TGridDialogsTest, ASortTextMarksItsFieldsAndMovesThemToTheTopInItsOrder)
{
    struct TCase
    {
        QString sort;
        QString read;
        QStringList rows;
    };
    const TCase cases[] = {
        // As the title clicks write it.
        {"Price DESC , Qty", "Price DESC,Qty ASC", {"单价", "数量", "编码", "名称"}},
        {"'Name' desc,Code", "Name DESC,Code ASC", {"名称", "编码", "数量", "单价"}},
        {"Gone DESC,Qty", "Qty ASC", {"数量", "编码", "名称", "单价"}},
        {"", "", {"编码", "名称", "数量", "单价"}},
    };
    for (const TCase &c : cases) {
        TSortFrm dialog(&Lines);
        dialog.SetSortString(c.sort);
        EXPECT_EQ(dialog.SortString(), c.read) << c.sort.toStdString();
        // Sorted fields move to the top in sort order; the others keep their field order.
        EXPECT_EQ(Column(dialog.List(), 0), c.rows) << c.sort.toStdString();
    }
}

TEST_F(TGridDialogsTest, ClearingEveryDirectionRemovesTheSort)
{
    Lines.SetSort("Code DESC,Qty");
    TModalSteps<TSortFrm> steps({[](TSortFrm &dialog) {
        // The top rows are Code (descending) and Qty (ascending), read from the set's sort.
        EXPECT_EQ(Column(dialog.List(), 1), QStringList({"降序", "升序", "", ""}));
        // Descending cycles once to none, and ascending cycles twice to none, clearing both.
        dialog.CycleDirection(0);
        dialog.CycleDirection(1);
        dialog.CycleDirection(1);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    Grid.ActionSort()->trigger();
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_TRUE(Lines.Sort().isEmpty());
    // With no sort, the rows return to the order they were loaded in.
    EXPECT_EQ(Lines.Codes(), QStringList({"B2", "A1", "C3", "D4"})) << "the loaded order";
}

TEST_F(TGridDialogsTest, HidingOneMarkedColumnHidesExactlyThatOneAfterATitleDrag)
{
    Grid.show();
    // Code is dragged from first to last.
    Grid.horizontalHeader()->moveSection(0, 3);
    QApplication::processEvents();
    TModalSteps<TxVisibleFrm> steps({[](TxVisibleFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("列选择"));
        // The dialog lists the columns in their shown order, each with a check mark.
        EXPECT_EQ(Column(dialog.List(), 0), QStringList({"名称", "数量", "单价", "编码"}));
        EXPECT_EQ(Column(dialog.List(), 1), QStringList({"√", "√", "√", "√"}));
        const QTreeWidgetItem *qty = dialog.List()->topLevelItem(1);
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, dialog.List()->visualItemRect(qty).center());
        // A click on Qty clears its mark.
        EXPECT_EQ(qty->text(1), QString());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    Grid.ActionColVisible()->trigger();
    EXPECT_EQ(steps.Shown(), 1);
    QStringList shown;
    for (int column = 0; column < Grid.ColumnCount(); ++column) {
        if (Grid.Column(column).Visible)
            shown << Grid.Column(column).FieldName;
        EXPECT_EQ(Grid.isColumnHidden(column), !Grid.Column(column).Visible);
    }
    // The hidden column is Qty, not the column at Qty's former place; the list is read in the
    // dragged order.
    EXPECT_EQ(shown, QStringList({"Name", "Price", "Code"}));

    TzrGridcx cards;
    cards.SetDataSet(&Lines);
    EXPECT_TRUE(TxVisibleFrm(&cards).windowTitle().isEmpty()) << "the card grid's dialog has no title";
}

// The keyword is found anywhere in the field; whatever is typed keeps the filter valid.
TEST_F(TGridDialogsTest, TheFilterShowsTheRowsWhoseFieldHoldsTheKeyword)
{
    struct TCase
    {
        QString keyword;
        QStringList codes;
    };
    const TCase cases[] = {
        {QStringLiteral("螺"), {"B2", "A1", "C3"}}, // in the middle, at the start, at the end
        {QStringLiteral("o'brien"), {"D4"}},
        {QStringLiteral("%"), {"B2", "A1", "C3", "D4"}},
        {QStringLiteral("螺_"), {"B2", "A1"}}, // one character after it
        {QString(), {"B2", "A1", "C3", "D4"}},
    };
    for (const TCase &c : cases) {
        TModalSteps<TFltrDlgFrm> steps({[&](TFltrDlgFrm &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("过滤"));
            EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // Only the shown text fields, Code and Name, are offered.
            EXPECT_EQ(dialog.FieldList()->count(), 2) << "the shown text fields";
            EXPECT_FALSE(dialog.NextButton()->isEnabled());
            const QListWidgetItem *name = dialog.FieldList()->item(1);
            const QPoint at = dialog.FieldList()->visualItemRect(name).center();
            QTest::mouseClick(dialog.FieldList()->viewport(), Qt::LeftButton, {}, at);
            EXPECT_TRUE(dialog.NextButton()->isEnabled());
            // A double click on the field goes on to the keyword page.
            QTest::mouseDClick(dialog.FieldList()->viewport(), Qt::LeftButton, {}, at);
            ASSERT_EQ(dialog.Page(), 1);
            dialog.KeywordEdit()->setText(c.keyword);
            QTest::keyClick(dialog.KeywordEdit(), Qt::Key_Return);
        }});
        Grid.ActionFilter()->trigger();
        EXPECT_EQ(steps.Shown(), 1);
        EXPECT_EQ(Lines.Codes(), c.codes) << c.keyword.toStdString();
    }
    // After the last case, whose keyword is empty, filtering is off.
    EXPECT_FALSE(Lines.Filtered()) << "an empty keyword shows every row";
}

} // namespace
