/*
 * Tests a grid's batch update against a real parts table whose check constraint refuses any row
 * with Qty × Price above 1000. The fixture creates and fills the table, opens a query set on it,
 * and gives the grid a batch procedure that writes the current row back by its key. Each test
 * selects grid rows, sets the field and value the session's batch dialog will answer, calls
 * BatchUpdateClick, and compares the table's column with the loaded one. Together the tests show
 * that only the selected rows change, that a refused row undoes the whole batch, that an enclosing
 * transaction owns the update, and that an unconvertible value stops before any row.
 */
#include "core/econverterror.h"
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tqueryset.h"
#include "core/ttransaction.h"
#include "grids/tbatchupdate.h"
#include "grids/tgridtestsupport.h"
#include "grids/ui/tzrgridcx.h"
#include "support/tschemadbtest.h"

#include <QItemSelectionModel>
#include <QSqlQuery>

namespace {

// Parts as a master-data screen loads them; the table refuses a line worth more than 1000.
class TPartsQuery : public TQuerySet
{
public:
    // The Qty and Price fields are kept so the batch procedure and the checks can reach them
    // without a lookup by name. The set opens at once, so it is loaded before the grid is given
    // it.
    TPartsQuery()
    {
        AddField(TFieldKind::Integer, "Id", -1, false, "Id");
        AddField(TFieldKind::String, "Code", 20, true, QStringLiteral("编码"));
        QtyFld = AddField(TFieldKind::Integer, "Qty", -1, true, QStringLiteral("数量"));
        PriceFld = AddField(TFieldKind::Float, "Price", -1, true, QStringLiteral("单价"));
        Open(QStringLiteral("select * from parts order by Id"));
    }

    // The loaded values of one field joined with commas, compared with Stored's table values in
    // the tests.
    QString Column(TField *field) const { return JoinField(field, ","); }

    TField *QtyFld;
    TField *PriceFld;
};

class TBatchUpdateDbTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        // A failed or skipped base setup leaves no usable database, so no table or grid is built.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Every price starts at 1, so all four rows pass the check at first; a price of 100 fails
        // only where Qty is above 10.
        Db().Execute(QStringLiteral("create table parts (Id integer primary key, Code varchar(20), Qty integer, "
                                    "Price float, check (Qty * Price <= 1000))"));
        // The third row's 50 is the one a price of 100 pushes past the limit: 50 × 100 = 5000,
        // while 3 × 100 = 300 passes.
        const int quantities[] = {1, 2, 50, 3};
        for (int id = 1; id <= 4; ++id) {
            Db().ExecSQL(QStringLiteral("insert into parts (Id, Code, Qty, Price) values (:Id, :Code, :Qty, 1)"),
                         {{"Id", id}, {"Code", QStringLiteral("P%1").arg(id)}, {"Qty", quantities[id - 1]}});
        }
        Parts = std::make_unique<TPartsQuery>();
        Grid = std::make_unique<TzrGridcx>();
        Grid->SetDataSet(Parts.get());
        // Each row stored by its key, as the screens' SaveCurrent does.
        Grid->SetBatchProc(TBatchUpdate::SavingEachRow(Db(), [this] {
            const int rows = Db().ExecSQL(QStringLiteral("update parts set Qty=:Qty, Price=:Price where Id=:Id"),
                                          {{"Qty", Parts->QtyFld->AsInteger()},
                                           {"Price", Parts->PriceFld->AsFloat()},
                                           {"Id", Parts->FieldByName("Id")->AsInteger()}});
            // Exactly one row per key; zero would mean the update missed the row it was called
            // for.
            EXPECT_EQ(rows, 1);
        }));
        // Row 1 is current before every test, so each test can check that the batch leaves the
        // cursor where it was.
        Parts->SetCurrentRow(1);
    }

    void TearDown() override
    {
        // The grid holds a pointer to the query set, so it goes first; the database goes last,
        // after the set is closed.
        Grid.reset();
        Parts.reset();
        TSchemaDbTest::TearDown();
    }

    // Whole rows are selected by their column-0 index; the order of the list does not matter,
    // since the selection is a set.
    void Select(std::initializer_list<int> rows)
    {
        Grid->selectionModel()->clearSelection();
        for (const int row : rows)
            Grid->selectionModel()->select(Grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The field and value the batch dialog returns when BatchUpdateClick asks for them.
    void Answer(const QString &field, const QString &value)
    {
        Session.Dialogs.BatchField = field;
        Session.Dialogs.BatchValue = value;
    }

    // The stored column, in key order.
    QString Stored(const QString &column)
    {
        // Reads the table on the test's connection rather than the query set, so it shows what the
        // database holds.
        QSqlQuery query = Db().Select(QStringLiteral("select %1 from parts order by Id").arg(column));
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values.join(',');
    }

    TGridSession Session;
    std::unique_ptr<TPartsQuery> Parts;
    std::unique_ptr<TzrGridcx> Grid;
};

TEST_P(TBatchUpdateDbTest, TheSelectedRowsTakeTheValueInTheTableAndOnScreen)
{
    // Row 2 (Qty 50) is left out, so 50 × 100 is never tried and ids 1, 2 and 4 get 100.
    Select({3, 0, 1});
    Answer("Price", "100");
    Grid->BatchUpdateClick();
    EXPECT_EQ(Stored("Price"), "100,100,1,100");
    EXPECT_EQ(Parts->Column(Parts->PriceFld), "100,100,1,100");
    EXPECT_EQ(Parts->CurrentRow(), 1) << "the current row stays";
    // The batch's own transaction has ended after a successful run.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_P(TBatchUpdateDbTest, ARowTheTableRefusesChangesNoRowAtAll)
{
    // Rows 0 and 1 are written before row 2 fails; the expected values show that those two writes
    // are undone as well.
    Select({0, 1, 2, 3});
    Answer("Price", "100");
    // 50 × 100 breaks the table's rule on the third row.
    EXPECT_THROW(Grid->BatchUpdateClick(), EDatabaseError);
    EXPECT_EQ(Stored("Price"), "1,1,1,1");
    EXPECT_EQ(Parts->Column(Parts->PriceFld), "1,1,1,1") << "the loaded rows show the stored values again";
    EXPECT_EQ(Parts->CurrentRow(), 1);
    // Browse means no row is left in edit after the failure.
    EXPECT_EQ(Parts->State(), TDataSetState::Browse);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_P(TBatchUpdateDbTest, AnUpdateInsideAFailedActionIsUndoneWithIt)
{
    Select({0, 1});
    Answer("Qty", "7");
    {
        // This outer transaction is open before the batch starts, so the batch's writes belong to
        // it and end with it.
        TTransaction action(Db());
        Grid->BatchUpdateClick();
        // Inside the action the loaded rows already show the new quantity.
        EXPECT_EQ(Parts->Column(Parts->QtyFld), "7,7,50,3");
        // The action fails after the update: the scope ends without committing.
    }
    EXPECT_EQ(Stored("Qty"), "1,2,50,3");
    // The loaded rows are reloaded along with the rollback, not left showing 7.
    EXPECT_EQ(Parts->Column(Parts->QtyFld), "1,2,50,3");
}

TEST_P(TBatchUpdateDbTest, AValueTheFieldCannotTakeStopsBeforeTheFirstRow)
{
    struct TCase
    {
        QString field;
        QString value;
        QString message;
    };
    // A value with a valid leading number ("12a") is refused like one with none; each kind has its
    // own message.
    const TCase cases[] = {
        {"Qty", "abc", QStringLiteral("\"abc\" 不是有效的整数.")},
        {"Qty", "12a", QStringLiteral("\"12a\" 不是有效的整数.")},
        {"Price", "abc", QStringLiteral("\"abc\" 不是有效的数字.")},
    };
    Select({0, 1});
    // The same two rows stay selected for every case; a case that throws nothing is recorded as a
    // failure.
    for (const TCase &c : cases) {
        Answer(c.field, c.value);
        try {
            Grid->BatchUpdateClick();
            ADD_FAILURE() << "no conversion error for " << c.value.toStdString();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // After all three refusals neither the table nor the loaded rows have changed.
    EXPECT_EQ(Stored("Qty"), "1,2,50,3");
    EXPECT_EQ(Stored("Price"), "1,1,1,1");
    EXPECT_EQ(Parts->Column(Parts->QtyFld), "1,2,50,3");
    EXPECT_FALSE(Db().InTransaction());
}

LANHE_DB_TEST_SUITE(TBatchUpdateDbTest);

} // namespace
