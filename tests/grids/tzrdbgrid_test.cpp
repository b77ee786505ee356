/*
 * Exercises the list grid and, where the behaviour is shared, the card grid over three goods lines
 * loaded out of code order (B2, A1, C3): sort marks set by clicking titles, key moves, the link
 * between the data set's current row and the grid's current cell, the context menu's commands and
 * the rights they need, the popup button, moving a column by its title, and footer sums. Commands
 * reach the operator only through the recorded dialogs and the prompter of TGridTest, so each test
 * checks recorded calls and messages instead of windows.
 */
#include "grids/tgridtestsupport.h"
#include "grids/ui/tzrdbgrid.h"
#include "grids/ui/tzrgridcx.h"
#include "grids/ui/tzrpopupmenu.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class TzrDBGridTest : public TGridTest
{
protected:
    TzrDBGridTest()
    {
        Lines.Add("B2", QStringLiteral("螺母"), 2, 1.5);
        Lines.Add("A1", QStringLiteral("螺丝"), 1, 0.5);
        Lines.Add("C3", QStringLiteral("垫片"), 3, 2);
        Lines.First();
        Grid.SetDataSet(&Lines);
        Grid.resize(500, 300);
        Grid.show();
    }

    void ClickTitle(int column)
    {
        QHeaderView *header = Grid.horizontalHeader();
        // The point is the middle of the column's title, in the coordinates of the header's
        // viewport.
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    TGoodsLines Lines;
    TzrDBGrid Grid;
};

TEST_F(TzrDBGridTest, TitleClicksCycleTheMarksAndSortByEveryMarkedColumnInMarkingOrder)
{
    ClickTitle(0);
    EXPECT_EQ(Lines.Sort(), "Code");
    EXPECT_EQ(Lines.Codes(), QStringList({"A1", "B2", "C3"}));
    // Each click on a title moves its mark on from none to ascending, then descending, then back
    // to none.
    ClickTitle(0);
    EXPECT_EQ(Lines.Sort(), "Code DESC ");
    EXPECT_EQ(Lines.Codes(), QStringList({"C3", "B2", "A1"}));
    EXPECT_EQ(Grid.Column(0).SortMark, TSortMark::Descending);

    ClickTitle(2);
    // A newly marked column joins the sort after the columns already marked.
    EXPECT_EQ(Lines.Sort(), "Code DESC , Qty");
    ClickTitle(0);
    EXPECT_EQ(Lines.Sort(), "Qty") << "the column whose mark is gone leaves the sort";
    // Code, marked again, comes after Qty because it was marked after Qty.
    ClickTitle(0);
    EXPECT_EQ(Lines.Sort(), "Qty, Code");
    ClickTitle(2);
    ClickTitle(2);
    ClickTitle(0);
    ClickTitle(0);
    // Two more clicks each take Qty from ascending and Code from ascending back to no mark.
    EXPECT_EQ(Lines.Sort(), "");
    EXPECT_EQ(Lines.Codes(), QStringList({"B2", "A1", "C3"})) << "no marks: the loaded order";
}

TEST_F(TzrDBGridTest, TitleClicksNeedAnOpenDataSet)
{
    Lines.Close();
    ClickTitle(0);
    // With the set closed, a click sets no mark and leaves the sort as it was.
    EXPECT_EQ(Grid.Column(0).SortMark, TSortMark::None);
    EXPECT_EQ(Lines.Sort(), "");
}

TEST_F(TzrDBGridTest, LeftAndRightMoveToTheNearestShownColumnUpAndDownMoveTheRow)
{
    // QSignalSpy can record KeyDown's argument only once the pointer type is registered.
    qRegisterMetaType<QKeyEvent *>();
    QSignalSpy keys(&Grid, &TzrDBGrid::KeyDown);
    Grid.SetCurrentColumn(1);
    QTest::keyClick(&Grid, Qt::Key_Left);
    EXPECT_EQ(Grid.currentIndex().column(), 0);
    QTest::keyClick(&Grid, Qt::Key_Left);
    EXPECT_EQ(Grid.currentIndex().column(), 0) << "nothing is left of the first column";

    Grid.SetColumnVisible(1, false);
    QTest::keyClick(&Grid, Qt::Key_Right);
    // From column 0, Right skips the hidden Name column and lands on Qty.
    EXPECT_EQ(Grid.currentIndex().column(), 2) << "hidden columns are passed over";
    QTest::keyClick(&Grid, Qt::Key_Left);
    EXPECT_EQ(Grid.currentIndex().column(), 0);

    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_EQ(Lines.CurrentRow(), 1);
    EXPECT_EQ(Grid.currentIndex().row(), 1);
    QTest::keyClick(&Grid, Qt::Key_Down);
    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_EQ(Lines.CurrentRow(), 2) << "no key adds a row";
    EXPECT_EQ(Lines.RecordCount(), 3);
    QTest::keyClick(&Grid, Qt::Key_Up);
    EXPECT_EQ(Lines.CurrentRow(), 1);

    // Other keys do nothing in the grid itself but still reach the key handler.
    QTest::keyClick(&Grid, Qt::Key_End);
    QTest::keyClick(&Grid, Qt::Key_Delete);
    EXPECT_EQ(Lines.CurrentRow(), 1);
    EXPECT_EQ(Lines.RecordCount(), 3);
    // Ten presses were made (Left twice, Right, Left, Down three times, Up, End and Delete), and
    // each one emitted KeyDown, including those that moved nothing.
    EXPECT_EQ(keys.count(), 10);
}

TEST_F(TzrDBGridTest, TheDataSetAndTheGridFollowEachOthersCurrentRow)
{
    Lines.Last();
    EXPECT_EQ(Grid.currentIndex().row(), 2);
    Grid.setCurrentIndex(Grid.model()->index(1, 2));
    EXPECT_EQ(Lines.CurrentRow(), 1);
    EXPECT_EQ(Lines.CodeFld->AsString(), "A1");
    Lines.SetSort("Code");
    // Sorting by code puts A1, the current line, first, and the grid's current cell follows it
    // there.
    EXPECT_EQ(Grid.currentIndex().row(), 0) << "the same row, now first";
    EXPECT_EQ(Grid.currentIndex().column(), 2) << "the column stays";
}

QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *entry : menu->actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return captions;
}

TEST_F(TzrDBGridTest, TheContextMenuHasTheStandardCommandsInOrderWithTheirRights)
{
    const QStringList standard{"排序", "过滤", "-", "列选择", "保存表格样式", "-", "导出", "导出到Excel文档", "导出到Html网页文件"};
    EXPECT_EQ(Captions(Grid.PopupMenuZr()), standard);
    TzrGridcx cards;
    EXPECT_EQ(Captions(cards.PopupMenuZr()), standard);
    TzrPopupMenu::AddMenuItem(Grid.PopupMenuZr(), QStringLiteral("刷新"), true, nullptr);
    EXPECT_EQ(Captions(Grid.PopupMenuZr()).first(), "刷新") << "screens add their entries on top";

    struct TCase
    {
        QAction *action;
        int right;
        QString call;
    };
    // With an empty file name, the Excel and Html exports record only the file question; no
    // OpenFile call follows.
    Session.Dialogs.FileName.clear();
    const TCase cases[] = {
        {Grid.ActionColVisible(), 10008, "ChooseColumns"},
        {Grid.ActionExport2Excel(), 10004, "SaveFileName Excel 工作簿(*.xlsx) xlsx"},
        {Grid.ActionExport2Html(), 10004, "SaveFileName 网页文件(*.htm *.html) html"},
        {Grid.ActionExport(), 10004, "Export"},
    };
    for (const TCase &c : cases) {
        // Each case first grants rights 1 and 10006 but not the action's own right, so the message
        // names that right and no dialog is called.
        Session.GrantOnly({1, 10006});
        Session.Dialogs.Calls.clear();
        Prompter.Infos.clear();
        c.action->trigger();
        EXPECT_EQ(Prompter.Infos, QStringList{QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(c.right)})
            << c.action->text().toStdString();
        EXPECT_TRUE(Session.Dialogs.Calls.isEmpty());

        Session.GrantOnly({c.right});
        c.action->trigger();
        EXPECT_EQ(Session.Dialogs.Calls, QStringList{c.call});
    }

    // Sorting needs no right, only an open data set.
    Session.GrantOnly({});
    Session.Dialogs.Calls.clear();
    Session.Dialogs.SortAnswer = "Qty DESC";
    // ChooseSort receives the current sort text; the answer "Qty DESC" is then applied, so
    // quantities 3, 2, 1 give C3, B2, A1.
    Lines.SetSort("Code");
    Grid.ActionSort()->trigger();
    EXPECT_EQ(Session.Dialogs.Calls, QStringList{"ChooseSort Code"});
    EXPECT_EQ(Lines.Codes(), QStringList({"C3", "B2", "A1"}));
}

TEST_F(TzrDBGridTest, SortAndFilterNeedAnOpenDataSet)
{
    struct TCase
    {
        TzrCustomGrid *grid;
        TDataSet *dataSet;
        QString message;
    };
    TzrGridcx cards;
    const TCase cases[] = {
        {&Grid, nullptr, QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!")},
        {&cards, nullptr, QStringLiteral("系统错误: 没有为TzrGridcx.DataSource指定DataSet对象,请与作者联系!")},
        {&Grid, &Lines, QStringLiteral("系统提示: 请先打开数据再操作!")},
    };
    // The set is closed before the cases run, so the case that passes Lines reaches the "open the
    // data first" prompt.
    Lines.Close();
    for (const TCase &c : cases) {
        c.grid->SetDataSet(c.dataSet);
        Prompter.Infos.clear();
        c.grid->ActionSort()->trigger();
        c.grid->FilterClick();
        // Sort and filter each give the same message once; with no data set, the message names the
        // grid kind.
        EXPECT_EQ(Prompter.Infos, QStringList({c.message, c.message}));
        EXPECT_TRUE(Session.Dialogs.Calls.isEmpty());
    }
}

TEST_F(TzrDBGridTest, PopupButtonShowsTheMenuUnderTheButton)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("菜单▼"), &window);
    button->setGeometry(40, 30, 80, 24);
    window.show();
    Grid.PopupButtonClick(button);
    EXPECT_TRUE(Grid.PopupMenuZr()->isVisible());
    // The menu's top-left corner is placed at the button's bottom-left corner, 24 pixels below its
    // top.
    EXPECT_EQ(Grid.PopupMenuZr()->pos(), button->mapToGlobal(QPoint(0, 24)));
    Grid.PopupMenuZr()->hide();
}

TEST_F(TzrDBGridTest, MovingATitleMovesTheColumnInTheLayout)
{
    Grid.SetCurrentColumn(0);
    Grid.horizontalHeader()->moveSection(0, 2);
    QCoreApplication::processEvents();
    // Moving Code's title to the third place moves the column itself in the layout, giving the
    // order Name, Qty, Code, Price.
    EXPECT_EQ(Grid.LayoutText(), "Name=True64\r\nQty=True64\r\nCode=True64\r\nPrice=True64\r\n");
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(Grid.horizontalHeader()->visualIndex(column), column) << "the header shows the model's order";
    EXPECT_EQ(Grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("编码"));
    EXPECT_EQ(Grid.currentIndex().column(), 2) << "the current cell moves with its column";
}

TEST_F(TzrDBGridTest, FooterShowsTheSumsOfItsColumnsAsRowsChange)
{
    EXPECT_FALSE(Grid.FooterVisible());
    Lines.PriceFld->SetDisplayFormat("0.00");
    Grid.SetFooterSum("Qty");
    Grid.SetFooterSum("Price");
    // A sum for a field the grid does not show is ignored.
    Grid.SetFooterSum("Missing");
    EXPECT_TRUE(Grid.FooterVisible());
    EXPECT_EQ(Grid.FooterText(2), "6");
    // Prices 1.5 + 0.5 + 2 add to 4, shown as "4.00" through the field's display format.
    EXPECT_EQ(Grid.FooterText(3), "4.00");
    EXPECT_EQ(Grid.FooterText(0), "");

    Lines.Edit();
    // The current line is B2, so its Qty of 2 becomes 10.25: 10.25 + 1 + 3 = 14.25, and D4's 1
    // then makes 15.25.
    Lines.QtyFld->SetAsFloat(10.25);
    Lines.Post();
    Lines.Add("D4", "x", 1, 0);
    EXPECT_EQ(Grid.FooterText(2), "15.25");
    Lines.SetFilter("Code <> 'D4'");
    Lines.SetFiltered(true);
    // Filtering out D4 drops its 1, leaving 14.25.
    EXPECT_EQ(Grid.FooterText(2), "14.25") << "only the rows shown count";
}

} // namespace
