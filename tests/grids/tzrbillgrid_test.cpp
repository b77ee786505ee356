/*
 * Drives a bill grid over three goods lines with simulated keys and mouse clicks: Enter and Tab
 * moving between editable cells, typed values posted into the data set, read-only cells refusing
 * the editor, row tints of read-only cells, shift-click selection and the footer sum. The fixture
 * fills the lines, makes Code read-only, then shows and focuses the grid. Type sends the first
 * character to the grid so that it opens the editor, and sends the rest plus Return to the editor.
 * Positions are compared as (row of the data set, current column).
 */
#include "grids/tgridtestsupport.h"
#include "grids/ui/tbillgriddelegate.h"
#include "grids/ui/tzrbillgrid.h"
#include "core/ui/tzredit.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

class TzrBillGridTest : public TGridTest
{
protected:
    TzrBillGridTest()
    {
        // Quantities 1, 2 and 3 give the footer sum of 6; typing 5 into the first row's Qty makes
        // it 5 + 2 + 3 = 10.
        Lines.Add("A1", QStringLiteral("螺丝"), 1, 0.5);
        Lines.Add("B2", QStringLiteral("螺母"), 2, 1.5);
        Lines.Add("C3", QStringLiteral("垫片"), 3, 2);
        Lines.First();
        // The code identifies the line; only the name, quantity and price are typed.
        Lines.CodeFld->SetReadOnly(true);
        Grid.SetDataSet(&Lines);
        // A real size keeps the cell rectangles used by the mouse and paint tests inside the
        // viewport.
        Grid.resize(500, 300);
        Grid.show();
        Grid.setFocus();
    }

    TzrEdit *Editor() const { return Grid.viewport()->findChild<TzrEdit *>(); }

    // Types into the current cell, then Enter.
    void Type(const QString &text)
    {
        QTest::keyClicks(&Grid, text.left(1));
        ASSERT_NE(Editor(), nullptr) << "typing opens the editor";
        QTest::keyClicks(Editor(), text.mid(1));
        QTest::keyClick(Editor(), Qt::Key_Return);
        // The closed editor goes now, not at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The x of the point holds the row and the y holds the column.
    QPoint Position() const { return {Lines.CurrentRow(), Grid.currentIndex().column()}; }

    TGoodsLines Lines;
    TzrBillGrid Grid;
};

TEST_F(TzrBillGridTest, EnterMovesToTheNextEditableCellAndOnToTheNextRow)
{
    Grid.SetColumnReadOnly("Price", true);
    Grid.SetCurrentColumn(0);
    QTest::keyClick(&Grid, Qt::Key_Return);
    // Starting at Code, Enter goes to Name, then Qty. Price is read-only, so the next Enter goes
    // to the next row, where the first editable column is Name, column 1, because Code is
    // read-only.
    EXPECT_EQ(Position(), QPoint(0, 1));
    QTest::keyClick(&Grid, Qt::Key_Return);
    EXPECT_EQ(Position(), QPoint(0, 2));
    QTest::keyClick(&Grid, Qt::Key_Return);
    EXPECT_EQ(Position(), QPoint(1, 1)) << "the next row from its second column; Price is read-only";

    Grid.SetColumnReadOnly("Name", true);
    Lines.Last();
    Grid.SetCurrentColumn(2);
    // On the last row, Qty is the last editable cell, since Name and Price are both read-only now.
    QTest::keyClick(&Grid, Qt::Key_Return);
    EXPECT_EQ(Position(), QPoint(2, 2)) << "nothing after the last row";
    EXPECT_EQ(Lines.RecordCount(), 3);
}

TEST_F(TzrBillGridTest, TypedValuesArePostedWhenTheCellLeavesTheColumn)
{
    Grid.SetCurrentColumn(2);
    Type("2.5");
    EXPECT_EQ(Lines.State(), TDataSetState::Browse) << "Enter left the Qty column";
    // Enter after typing into Qty moved on to Price in the same row, and the value was posted
    // there.
    EXPECT_EQ(Position(), QPoint(0, 3));
    EXPECT_EQ(Lines.QtyFld->ValueAt(0), 2.5);

    // The number rule of the input controls: letters and a second point are refused.
    Type("1.2.x5");
    // The keys "1.2.x5" leave 1.25 in Price; Enter from Price, the last column, goes on to Name in
    // the next row.
    EXPECT_EQ(Lines.PriceFld->ValueAt(0), 1.25);
    EXPECT_EQ(Position(), QPoint(1, 1));

    // Tab out of a changed cell moves along the row and posts as well.
    QTest::keyClicks(&Grid, "N");
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_EQ(Position(), QPoint(1, 2));
    EXPECT_EQ(Lines.NameFld->AsString(), "N");
    EXPECT_EQ(Lines.State(), TDataSetState::Browse);
}

TEST_F(TzrBillGridTest, ReadOnlyCellsAreNotEdited)
{
    Grid.SetCurrentColumn(0);
    // Code is read-only, so a typed letter opens no editor and the value stays.
    QTest::keyClicks(&Grid, "Z");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Lines.CodeFld->AsString(), "A1");

    Grid.SetColumnReadOnly("Qty", true);
    Grid.SetCurrentColumn(2);
    QTest::keyClick(&Grid, Qt::Key_F2);
    EXPECT_EQ(Editor(), nullptr);
    // A field the grid does not show gives false and marks nothing.
    EXPECT_FALSE(Grid.SetColumnReadOnly("Missing", true));
}

TEST_F(TzrBillGridTest, ReadOnlyCellsAlternateCreamAndGreenByRowEditableOnesAreWhite)
{
    Grid.clearFocus();
    Grid.SetColumnReadOnly("Price", true);
    const QImage image = Grid.viewport()->grab().toImage();
    auto colourAt = [&](int row, int column) {
        const QRect cell = Grid.visualRect(Grid.model()->index(row, column));
        // Left of any right-aligned number, right of any left-aligned text.
        return QColor(image.pixel(cell.center().x(), cell.bottom() - 1));
    };
    for (int row = 0; row < 3; ++row) {
        // Row 0 takes OddRowColor, so rows are counted from one; the read-only Code and Price
        // cells carry the tint, while the editable Name cell stays white.
        const QColor tint = row % 2 == 0 ? TBillGridDelegate::OddRowColor : TBillGridDelegate::EvenRowColor;
        EXPECT_EQ(colourAt(row, 0), tint) << "row " << row;
        EXPECT_EQ(colourAt(row, 3), tint) << "row " << row;
        EXPECT_EQ(colourAt(row, 1), QColor(Qt::white)) << "row " << row;
    }
}

TEST_F(TzrBillGridTest, ShiftClickSelectsFromTheFirstSelectedRowToTheClickedOne)
{
    // Add sets the code for the two new lines, so the fixture's read-only mark on Code is lifted
    // first.
    Lines.CodeFld->SetReadOnly(false);
    Lines.Add("D4", "d", 4, 0);
    Lines.Add("E5", "e", 5, 0);
    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, modifiers,
                          Grid.visualRect(Grid.model()->index(row, 1)).center());
    };
    auto selected = [&] {
        QList<int> rows;
        for (const QModelIndex &index : Grid.selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    click(1, Qt::NoModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(selected(), QList<int>({1, 3}));
    click(4, Qt::ShiftModifier);
    // Shift-click extends from row 1, the first selected row, to row 4, filling in row 2.
    EXPECT_EQ(selected(), QList<int>({1, 2, 3, 4}));
    click(0, Qt::ShiftModifier);
    // Shift-clicking above the first selected row adds row 0 and keeps rows 2 to 4 as they were.
    EXPECT_EQ(selected(), QList<int>({0, 1, 2, 3, 4}));
}

TEST_F(TzrBillGridTest, FooterRowIsAlwaysThere)
{
    // The footer shows before any sum is set, unlike the list grid's footer, which appears only
    // with its first sum.
    EXPECT_TRUE(Grid.FooterVisible());
    Grid.SetFooterSum("Qty");
    EXPECT_EQ(Grid.FooterText(2), "6");
    Grid.SetCurrentColumn(2);
    Type("5");
    EXPECT_EQ(Grid.FooterText(2), "10");
}

} // namespace
