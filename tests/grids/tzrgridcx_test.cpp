/*
 * Tests the TzrGridcx grid over a two-line TGoodsLines set. The fixture fills the set, puts its
 * cursor on the first line, binds it with SetDataSet, then sizes and shows the grid so that header
 * widths and click positions are real. Each test drives the view by mouse, keys or layout strings
 * and checks what the model, the header and the grid's signals report. The dataset stays the
 * single source of the current row, so moving its cursor changes the view without any call on the
 * grid.
 */
#include "grids/tgridtestsupport.h"
#include "grids/ui/tzrgridcx.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

class TzrGridcxTest : public TGridTest
{
protected:
    TzrGridcxTest()
    {
        Lines.Add("A1", QStringLiteral("螺丝"), 1, 0.5);
        Lines.Add("B2", QStringLiteral("螺母"), 2, 1.5);
        // The cursor sits on row 0 before binding, which is why bold(0) holds at the start.
        Lines.First();
        Grid.SetDataSet(&Lines);
        Grid.resize(400, 200);
        // Showing the grid is needed for the header to be visible and for visualRect to give
        // on-screen points to click.
        Grid.show();
    }

    TGoodsLines Lines;
    TzrGridcx Grid;
};

TEST_F(TzrGridcxTest, RowsAreNumberedWithTheCurrentOneInBold)
{
    QHeaderView *rows = Grid.verticalHeader();
    EXPECT_TRUE(rows->isVisible());
    EXPECT_EQ(rows->width(), 30);
    // Header numbers are one-based: row index 1 shows 2.
    EXPECT_EQ(Grid.model()->headerData(1, Qt::Vertical).toInt(), 2);
    auto bold = [&](int row) { return Grid.model()->headerData(row, Qt::Vertical, Qt::FontRole).value<QFont>().bold(); };
    EXPECT_TRUE(bold(0));
    EXPECT_FALSE(bold(1));
    // Only the dataset moves here, yet the bold mark follows it to row 1, so the header reads the
    // current row from the set.
    Lines.Next();
    EXPECT_FALSE(bold(0));
    EXPECT_TRUE(bold(1));
}

TEST_F(TzrGridcxTest, TheViewIsReadOnlyWithOneSelectedRowAndTellsWhatIsClicked)
{
    QSignalSpy selectChanged(&Grid, &TzrGridcx::SelectChanged);
    QSignalSpy cellClick(&Grid, &TzrGridcx::CellClick);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_FALSE(Grid.model()->flags(Grid.model()->index(0, 1)) & Qt::ItemIsEditable);

    const QPoint name = Grid.visualRect(Grid.model()->index(1, 1)).center();
    // A Ctrl-click and then a Shift-click would widen a selection in a multi-select view. Here
    // only one row stays selected, and the last click leaves the set's cursor on row 0.
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::ControlModifier, name);
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Grid.visualRect(Grid.model()->index(0, 1)).center());
    EXPECT_EQ(Grid.SelectedCount(), 1);
    EXPECT_EQ(Lines.CurrentRow(), 0);
    ASSERT_EQ(cellClick.count(), 2);
    // Each click emits one CellClick carrying the field of the clicked column, which is column 1,
    // the Name field.
    EXPECT_EQ(cellClick.first().first().value<TField *>(), Lines.NameFld);
    ASSERT_FALSE(selectChanged.isEmpty());
    EXPECT_TRUE(selectChanged.last().first().toBool());

    Lines.DeleteAll();
    EXPECT_EQ(Grid.RowCount(), 0);
    // After DeleteAll, the latest SelectChanged carries false.
    EXPECT_FALSE(selectChanged.last().first().toBool()) << "no row holds data any more";
}

TEST_F(TzrGridcxTest, WritingTheLayoutAppliesIt)
{
    // A layout is "Field=VisibleWidth" lines joined by CRLF. In this trace Qty moves to column 0
    // at width 40, and Code keeps width 50. Name and Price are not listed, so they come back
    // hidden at width 64.
    Grid.SetLayout("Qty=True40\r\nCode=True50\r\n");
    EXPECT_EQ(Grid.Layout(), "Qty=True40\r\nName=False64\r\nCode=True50\r\nPrice=False64\r\n");
    EXPECT_EQ(Grid.columnWidth(0), 40);
    // An empty layout restores the default order Code, Name, Qty, Price, each visible at width 64.
    Grid.SetLayout("");
    EXPECT_EQ(Grid.Layout(), "Code=True64\r\nName=True64\r\nQty=True64\r\nPrice=True64\r\n");
}

TEST_F(TzrGridcxTest, CtrlEnterPressesTheButtonOfTheCurrentCell)
{
    QSignalSpy editButton(&Grid, &TzrGridcx::EditButtonClick);
    // Column 1 is Name, so the button signal is expected to carry NameFld.
    Grid.SetCurrentColumn(1);
    QTest::keyClick(&Grid, Qt::Key_Return);
    EXPECT_TRUE(editButton.isEmpty()) << "Enter alone is no button";
    // Only keypad Enter with Ctrl emits EditButtonClick, and it emits it once.
    QTest::keyClick(&Grid, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_EQ(editButton.count(), 1);
    EXPECT_EQ(editButton.first().first().value<TField *>(), Lines.NameFld);
}

} // namespace
