/*
 * Checks, against a database for each instance of the suite, how the list grid and the card grid
 * build columns from a query and read and write the layout text kept in syscols under a numeric
 * key. Each test opens TGoodsQuery on the goods table that SetUp creates with one row, attaches it
 * to a grid and loads a layout by key. Store puts a layout row in place beforehand, and Stored
 * reads back what a save wrote. The Session member allows every right until GrantOnly narrows
 * them, so a save is refused only where a test asks for that.
 */
#include "core/tdatabase.h"
#include "core/tqueryset.h"
#include "core/trecordset.h"
#include "grids/tgridtestsupport.h"
#include "grids/ui/tzrdbgrid.h"
#include "grids/ui/tzrgridcx.h"
#include "support/tschemadbtest.h"

#include <QAction>
#include <QSqlQuery>

namespace {

// Id is declared with false as its fourth argument and never appears in the layout texts the tests
// expect, so only Code, Name, Qty and, when asked for, Note become layout columns.
class TGoodsQuery : public TQuerySet
{
public:
    explicit TGoodsQuery(bool withNote)
    {
        AddField(TFieldKind::String, "Code", 20, true, QStringLiteral("编码"));
        AddField(TFieldKind::String, "Name", 40, true, QStringLiteral("名称"));
        AddField(TFieldKind::Float, "Qty", -1, true, QStringLiteral("数量"));
        AddField(TFieldKind::Integer, "Id", -1, false, "Id");
        // A column a later version of the screen added.
        if (withNote)
            AddField(TFieldKind::String, "Note", 40, true, QStringLiteral("备注"));
        // The select returns every column of goods, Note included, whether or not a Note field was
        // declared.
        Open(QStringLiteral("select * from goods order by Id"));
    }
};

class TGridLayoutDbTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        // Nothing is created when the base setup failed or skipped the test, so the test ends
        // there rather than failing on the statements below.
        if (HasFatalFailure() || IsSkipped())
            return;
        Db().Execute(QStringLiteral("create table goods (Id integer primary key, Code varchar(20), Name varchar(40), "
                                    "Qty float, [Note] varchar(40))"));
        // The single row has Id 1, and its name is bound as a parameter; tests read that name back
        // at row 0, column 1, or at column 0 when a layout puts Name first.
        Db().ExecSQL(QStringLiteral("insert into goods (Id, Code, Name, Qty, [Note]) values (1, 'A01', :Name, 2, 'n')"),
                     {{"Name", QStringLiteral("螺丝")}});
    }

    void Store(int key, const QString &layout)
    {
        // F02 holds the key and F06 the layout text, the same pair that Stored reads.
        Db().ExecSQL(QStringLiteral("insert into syscols (F02, F06) values (:Key, :Layout)"),
                     {{"Key", key}, {"Layout", layout}});
    }

    // The rows of the key and the first one's text.
    std::pair<int, QString> Stored(int key)
    {
        QSqlQuery query = Db().Select(QStringLiteral("select F06 from syscols where F02=:Key"), {{"Key", key}});
        int rows = 0;
        QString text;
        while (query.next()) {
            // Every row of the key is counted but only the first one's text is kept, so a save
            // that inserted a second row shows up as a count of 2.
            if (rows++ == 0)
                text = query.value(0).toString();
        }
        return {rows, text};
    }

    TGridSession Session;
};

TEST_P(TGridLayoutDbTest, WithoutAStoredLayoutEveryVisibleFieldIsShownAt75)
{
    TGoodsQuery goods(false);
    TzrDBGrid list;
    list.SetDataSet(&goods);
    list.SetLayoutId(2);
    TzrGridcx cards;
    cards.SetDataSet(&goods);
    cards.LoadLayout(2);
    // Both grid kinds give the same result: every declared visible field at width 75, not shown as
    // hidden, with captions and data from the query.
    for (TzrCustomGrid *grid : std::initializer_list<TzrCustomGrid *>{&list, &cards}) {
        EXPECT_EQ(grid->LayoutText(), "Code=True75\r\nName=True75\r\nQty=True75\r\n");
        for (int column = 0; column < 3; ++column) {
            EXPECT_FALSE(grid->isColumnHidden(column));
            EXPECT_EQ(grid->columnWidth(column), 75);
        }
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编码"));
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("螺丝"));
    }
}

TEST_P(TGridLayoutDbTest, SavingTwiceUpdatesTheOneRowOfTheKey)
{
    TGoodsQuery goods(false);
    TzrDBGrid grid;
    grid.SetDataSet(&goods);
    grid.SetLayoutId(5);
    EXPECT_TRUE(grid.SaveLayout(5));
    grid.SetColumnWidth(2, 90);
    // The menu command saves a second time under the same key; Stored then still finds one row,
    // now holding the new Qty width of 90.
    grid.ActionTableStyleSave()->trigger();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("列样式保存成功."));
    EXPECT_EQ(Stored(5), std::make_pair(1, QString("Code=True75\r\nName=True75\r\nQty=True90\r\n")));

    // Another grid on the same key shows the stored layout.
    TzrDBGrid other;
    other.SetDataSet(&goods);
    other.SetLayoutId(5);
    EXPECT_EQ(other.columnWidth(2), 90);
}

TEST_P(TGridLayoutDbTest, AStoredFalse80HidesTheColumnAt80)
{
    Store(7, "Code=True75\r\nName=True75\r\nQty=False80\r\n");
    TGoodsQuery goods(false);
    TzrDBGrid grid;
    grid.SetDataSet(&goods);
    grid.SetLayoutId(7);
    // The name is looked up in upper case and still finds Qty, in the third position.
    const int qty = grid.FindColumn("QTY");
    ASSERT_EQ(qty, 2);
    EXPECT_FALSE(grid.Column(qty).Visible);
    EXPECT_EQ(grid.Column(qty).Width, 80);
    EXPECT_TRUE(grid.isColumnHidden(qty));
    EXPECT_EQ(grid.LayoutText(), "Code=True75\r\nName=True75\r\nQty=False80\r\n");

    // Showing it again brings back its width.
    grid.SetColumnVisible(qty, true);
    EXPECT_EQ(grid.columnWidth(qty), 80);
}

TEST_P(TGridLayoutDbTest, AFieldNewerThanTheLayoutIsShownInTheListAndHiddenInTheCardGrid)
{
    Store(3, "Qty=True60\r\nCode=True75\r\nName=True75\r\n");
    TGoodsQuery goods(true);
    TzrDBGrid list;
    list.SetDataSet(&goods);
    list.SetLayoutId(3);
    // The list grid keeps the stored order and widths and adds Note, which the stored text lacks,
    // at the end as shown with width 75.
    EXPECT_EQ(list.LayoutText(), "Qty=True60\r\nCode=True75\r\nName=True75\r\nNote=True75\r\n");
    EXPECT_FALSE(list.isColumnHidden(list.FindColumn("Note")));

    TzrGridcx cards;
    cards.SetDataSet(&goods);
    // The tag gives the menu save below its key, 3, the same key the later grid loads.
    cards.SetTag(3);
    cards.LoadLayout(3);
    // The card grid also adds Note at the end, but hides it.
    EXPECT_EQ(cards.Layout(), "Qty=True60\r\nCode=True75\r\nName=True75\r\nNote=False75\r\n");
    EXPECT_TRUE(cards.isColumnHidden(cards.FindColumn("Note")));

    // Until the column is chosen and the layout saved again.
    cards.SetColumnVisible(cards.FindColumn("Note"), true);
    cards.ActionTableStyleSave()->trigger();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("列样式保存成功."));
    TzrGridcx later;
    later.SetDataSet(&goods);
    later.LoadLayout(3);
    EXPECT_FALSE(later.isColumnHidden(later.FindColumn("Note")));
}

TEST_P(TGridLayoutDbTest, SavingNeedsRight10006)
{
    TGoodsQuery goods(false);
    TzrDBGrid grid;
    grid.SetDataSet(&goods);
    grid.SetTag(6);
    // The right to save, 10006, is missing here, so the command shows the message with that number
    // and stores nothing.
    Session.GrantOnly({10004, 10008});
    grid.ActionTableStyleSave()->trigger();
    EXPECT_EQ(Prompter.Infos, QStringList{QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(10006).")});
    EXPECT_EQ(Stored(6).first, 0);

    Session.GrantOnly({10006});
    grid.ActionTableStyleSave()->trigger();
    EXPECT_EQ(Stored(6).first, 1) << "without a layout key the tag is the key";
}

TEST_P(TGridLayoutDbTest, ColumnsFollowASetWhoseFieldsComeWithEachStatement)
{
    auto records = std::make_unique<TRecordSet>();
    TzrGridcx grid;
    grid.SetDataSet(records.get());
    // The layout is set before any statement gives the set its fields.
    grid.SetLayout("Name=True90\r\n");
    records->Open(QStringLiteral("select Code, Name from goods"));
    // PostgreSQL names the columns of a statement in lower case.
    EXPECT_EQ(grid.Layout().toLower(), "name=true90\r\ncode=false64\r\n");
    // Name comes first because the layout names it; Code, which the layout lacks, follows hidden
    // at 64.
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("螺丝"));
    records->Open(QStringLiteral("select Qty, Name from goods"));
    // After the second statement Name keeps its place and width, Code is gone, and Qty, the new
    // field, is added hidden.
    EXPECT_EQ(grid.Layout().toLower(), "name=true90\r\nqty=false64\r\n");
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "2");

    // Destroying the set while the grid still points at it must leave a grid with no rows that can
    // still paint its viewport.
    records.reset();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.model()->index(0, 0).data(), QVariant()) << "nothing is read from the fields gone";
    grid.viewport()->grab();
}

LANHE_DB_TEST_SUITE(TGridLayoutDbTest);

} // namespace
