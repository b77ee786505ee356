/*
 * Tests the material data set against a real database, with SQLite and PostgreSQL selected by the
 * suite parameter. The tests cover rounding and refusal of numbers on save, identifier allocation,
 * rows deleted by others, filtering, captions, price visibility, deletion guarded by bills of
 * materials, the RMaterial transfer record and the batch update. Most tests write through a
 * TMaterialSet and then read the table back with the fixture's Stored and MaterialCount. That way
 * they check what reached the database, not only what the set holds. Some tests change the globals
 * PriceVisible, Operator.Rights and Captions in place.
 */
#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/ttransaction.h"
#include "grids/tgridlayout.h"
#include "masterdata/tmaterialfilter.h"
#include "masterdata/tmaterialset.h"
#include "tmaterialdbtest.h"

#include <QSqlQuery>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// Adds to the material database fixture two helpers that drive a TMaterialSet the way the editor
// does.
class TMaterialSetTest : public TMaterialDbTest
{
protected:
    // Appends a material with the values and stores it; answers its Id in memory.
    int AddMaterial(TMaterialSet &set, const QString &classId, const QString &name,
                    const QVariant &price = {}, const QVariant &f3 = {})
    {
        set.Append();
        set.ClassIdFld()->SetAsString(classId);
        set.NameFld()->SetAsString(name);
        set.PriceFld()->SetAsVariant(price);
        set.F3Fld()->SetAsVariant(f3);
        // The check only records a failure, so the helper still returns whatever the Id field
        // holds after a refused save.
        EXPECT_TRUE(set.SaveCurrent());
        // With no outer transaction open, this is the key just written. Inside one, it stays 0
        // until the commit, as the identifier test shows.
        return set.IdFld()->AsInteger();
    }

    // Reads every row by index without moving the current row, so after a filter it lists only the
    // rows the set still exposes, in the set's order.
    QStringList Names(const TMaterialSet &set)
    {
        QStringList names;
        for (int row = 0; row < set.RecordCount(); ++row)
            names << set.NameFld()->AsStringAt(row);
        return names;
    }
};

TEST_P(TMaterialSetTest, WholeNumbersRoundHalvesToEvenAndTheWholeRangeOf64Bits)
{
    TMaterialSet set;
    set.Open();
    const struct
    {
        double typed;
        qint64 stored;
    } cases[] = {{12.5, 12}, {13.5, 14}, {-2.5, -2}, {3000000000.5, 3000000000LL}, {0.49, 0}, {-0.51, -1}};
    for (const auto &c : cases) {
        // The name is the typed value to two decimals, so each added row is told apart in failure
        // messages.
        const int id = AddMaterial(set, "01", QString::number(c.typed, 'f', 2), 12.5, c.typed);
        EXPECT_EQ(Stored(id, "F3").toLongLong(), c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(Stored(id, "Price").toDouble(), 12.5) << c.typed;
    }
}

// NaN, both infinities and 1e300 must each raise EConvertError from SaveCurrent.
TEST_P(TMaterialSetTest, NumbersThatCannotBeStoredAreRefusedBeforeAnyWrite)
{
    TMaterialSet set;
    set.Open();
    const struct
    {
        const char *field;
        double value;
    } cases[] = {{"Price", std::numeric_limits<double>::quiet_NaN()},
                 {"F2", std::numeric_limits<double>::infinity()},
                 {"F4", -std::numeric_limits<double>::infinity()},
                 {"F5", 1e300}};
    for (const auto &c : cases) {
        set.Append();
        set.FieldByName(c.field)->SetAsFloat(c.value);
        EXPECT_THROW(set.SaveCurrent(), EConvertError) << c.field;
        // Cancel drops the appended row, so the next case starts from Browse and not from an
        // insert still pending.
        set.Cancel();
    }
    // No row was stored and no transaction was left open, so the conversion is checked before the
    // save begins any write.
    EXPECT_EQ(MaterialCount(), 0);
    EXPECT_FALSE(Db().InTransaction());
}

// The first key is 1 on an empty table. After rows 2 and 7 are put in directly, the next key is 7
// + 1 = 8, not 3, so allocation follows the largest key rather than filling gaps.
TEST_P(TMaterialSetTest, NewIdentifiersFollowTheLargestAndReachTheRowAfterTheCommit)
{
    TMaterialSet set;
    set.Open();
    EXPECT_EQ(AddMaterial(set, "01", "first"), 1);
    InsertMaterial(2, "01", "second");
    InsertMaterial(7, "01", "seventh");
    {
        TTransaction outer(Db());
        set.Append();
        set.NameFld()->SetAsString("eighth");
        ASSERT_TRUE(set.SaveCurrent());
        EXPECT_EQ(Stored(8, "Name").toString(), "eighth");
        EXPECT_EQ(set.IdFld()->AsInteger(), 0) << "the key is in memory before the commit";
        outer.Commit();
    }
    // Only after the outer commit does the set take up the stored key and leave the insert state.
    EXPECT_EQ(set.IdFld()->AsInteger(), 8);
    EXPECT_EQ(set.State(), TDataSetState::Browse);
}

// Runs only on PostgreSQL. This connection stores Id 1 inside an open transaction, and a second
// connection on another thread asks NextId for the next key. The second connection gets 2, so the
// two workstations never share a key.
TEST_P(TMaterialSetTest, TwoWorkstationsInsertingAtOnceGetDistinctIdentifiers)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one writer at a time is all an SQLite file allows";
    TMaterialSet set;
    set.Open();
    int otherId = 0;
    std::string failure;
    TTransaction outer(Db());
    set.Append();
    set.NameFld()->SetAsString("here");
    ASSERT_TRUE(set.SaveCurrent());
    std::thread other([&] {
        // Exceptions are caught into a string because a throw escaping the thread would end the
        // process. The string is checked after the join.
        try {
            auto database = TestDatabase().Connect("other");
            TTransaction transaction(*database);
            otherId = NextId(*database, "Materials");
            database->Execute("insert into Materials (Id, Name) values (:Id, 'there')", {{"Id", otherId}});
            transaction.Commit();
        } catch (const std::exception &error) {
            failure = error.what();
        }
    });
    // The other workstation now waits for this transaction's lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    outer.Commit();
    other.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(set.IdFld()->AsInteger(), 1);
    EXPECT_EQ(otherId, 2);
    EXPECT_EQ(MaterialCount(), 2);
}

// The row is deleted by direct SQL after Edit. SaveCurrent must return false, report the deletion,
// cancel the edit back to the old name and leave no transaction open.
TEST_P(TMaterialSetTest, SavingARowDeletedElsewhereSaysSoAndCancelsTheEdit)
{
    InsertMaterial(1, "01", "old name");
    TMaterialSet set;
    set.Open();
    set.Edit();
    set.NameFld()->SetAsString("new name");
    Db().Execute("delete from Materials where Id=1");
    EXPECT_FALSE(set.SaveCurrent());
    EXPECT_EQ(Prompter.LastInfo(), "该记录已被其他用户删除,不能保存.");
    EXPECT_EQ(set.State(), TDataSetState::Browse);
    EXPECT_EQ(set.NameFld()->AsString(), "old name");
    EXPECT_FALSE(Db().InTransaction());
}

// CostId is set directly to 9, outside the set, and comes back NULL after the save. This shows the
// update writes every column from the set's values, not only the changed ones.
TEST_P(TMaterialSetTest, EditingRewritesEveryColumnAndStoresAnEmptyClassAsNull)
{
    InsertMaterial(1, "01", "bolt");
    Db().Execute("update Materials set CostId=9 where Id=1");
    TMaterialSet set;
    set.Open();
    set.Edit();
    set.ClassIdFld()->SetAsString("");
    ASSERT_TRUE(set.SaveCurrent());
    EXPECT_TRUE(Stored(1, "ClassId").isNull());
    EXPECT_TRUE(Stored(1, "CostId").isNull());
    EXPECT_EQ(Stored(1, "LookId").toString(), "") << "a NULL text is written as empty text";
    EXPECT_EQ(Stored(1, "F2").toDouble(), 0.0);
    EXPECT_EQ(Stored(1, "Stock").toDouble(), 5.0) << "the stock is never written here";
}

// The update goes first so that an unordered read could return m1 last. Open must still list by
// Id.
TEST_P(TMaterialSetTest, OpenListsByIdentifierAfterUpdates)
{
    for (int id = 1; id <= 3; ++id)
        InsertMaterial(id, "01", QStringLiteral("m%1").arg(id));
    // PostgreSQL stores an updated row anew, after the others.
    Db().Execute("update Materials set Name='m1 changed' where Id=1");
    TMaterialSet set;
    set.Open();
    EXPECT_EQ(Names(set), QStringList({"m1 changed", "m2", "m3"}));
    set.OpenById(2);
    EXPECT_EQ(Names(set), QStringList({"m2"}));
}

// The keyword is matched as a substring of eight text columns, and the class code as a prefix of
// ClassId, so class "01" takes "01" and "0101" but not "02" or "0201".
TEST_P(TMaterialSetTest, FiltersTakeClassPrefixesAndAnyTypedText)
{
    InsertMaterial(1, "01", "六角螺栓");
    InsertMaterial(2, "0101", "O'Neil 100%");
    InsertMaterial(3, "02", "垫片");
    InsertMaterial(4, "0201", "a_b");
    TMaterialSet set;
    set.Open();

    set.QuickFilter("01", "螺");
    EXPECT_EQ(set.Filter(), "(ClassId like '01%') and (Code like '%螺%' or Name like '%螺%' or LookId like '%螺%' or "
                            "S1 like '%螺%' or S2 like '%螺%' or S3 like '%螺%' or S4 like '%螺%' or S5 like '%螺%')");
    EXPECT_EQ(Names(set), QStringList({"六角螺栓"}));

    // The keyword cases hold a quote and LIKE wildcard characters, and each must still select only
    // its one row. With both parts empty the set is not filtered and shows all four rows.
    const struct
    {
        QString classCode;
        QString keyword;
        QStringList names;
        bool filtered;
    } quick[] = {{"01", "", {"六角螺栓", "O'Neil 100%"}, true},
                 {"", "O'Neil", {"O'Neil 100%"}, true},
                 {"", "0%", {"O'Neil 100%"}, true},
                 {"", "a_b", {"a_b"}, true},
                 {"", "", {"六角螺栓", "O'Neil 100%", "垫片", "a_b"}, false}};
    for (const auto &c : quick) {
        set.QuickFilter(c.classCode, c.keyword);
        EXPECT_EQ(Names(set), c.names) << c.classCode.toStdString() << "/" << c.keyword.toStdString();
        EXPECT_EQ(set.Filtered(), c.filtered) << c.classCode.toStdString() << "/" << c.keyword.toStdString();
    }

    // The Filters() record is the second way to filter. A class criterion is applied by switching
    // the filter on.
    set.Filters().Edit();
    set.Filters().ClassIdFld()->SetAsString("01");
    set.SetFiltered(true);
    EXPECT_EQ(Names(set), QStringList({"六角螺栓", "O'Neil 100%"}));
    set.Filters().Edit();
    set.Filters().ClassIdFld()->Clear();
    // The criterion is lower case and still finds "O'Neil 100%", so the name match ignores case
    // for this data.
    set.Filters().NameFld()->SetAsString("o'neil");
    set.SetFiltered(true);
    EXPECT_EQ(Names(set), QStringList({"O'Neil 100%"}));
    set.SetFiltered(false);
    EXPECT_EQ(set.RecordCount(), 4);
    // Reset clears the criteria. Switching the filter on again then keeps Filtered true while all
    // four rows stay.
    set.Filters().Reset();
    set.SetFiltered(true);
    EXPECT_TRUE(set.Filtered()) << "the criteria filter is on even without criteria";
    EXPECT_EQ(set.RecordCount(), 4);
}

// The filter record takes its captions from Captions->Material. Code is renamed before the filter
// is built, and that new caption is what the filter field shows.
TEST_P(TMaterialSetTest, TheFilterRecordIsCaptionedLikeTheMaterials)
{
    Captions->Material.Code = "编号";
    TMaterialFilter filter;
    EXPECT_EQ(filter.ClassIdFld()->Caption(), "分类编码");
    EXPECT_EQ(filter.CodeFld()->Caption(), "编号");
    EXPECT_EQ(filter.S1Fld()->Caption(), "规格");
    EXPECT_EQ(filter.FieldCount(), 9);
}

// The saved layout marks Price as shown. With PriceVisible false, the price column must stay
// hidden after the layout is applied.
TEST_P(TMaterialSetTest, AHiddenPriceStaysHiddenInALayoutSavedWithIt)
{
    const QString layout = "Code=True80\r\nPrice=True75\r\nName=True90\r\n";
    for (const bool visible : {true, false}) {
        PriceVisible = visible;
        TMaterialSet set;
        std::vector<TGridColumn> columns = TGridLayout::Columns(set, true);
        TGridLayout::Apply(layout, columns);
        const bool priceShown = std::any_of(columns.begin(), columns.end(), [](const TGridColumn &column) {
            return column.FieldName == "Price" && column.Visible;
        });
        EXPECT_EQ(priceShown, visible);
    }
}

// Material 1 is used by a BOM line. Deleting the first row is refused with the integrity message
// and both rows stay; the last row, material 2, deletes.
TEST_P(TMaterialSetTest, AMaterialInABillOfMaterialsRefusesDeletion)
{
    InsertMaterial(1, "01", "used");
    InsertMaterial(2, "01", "free");
    Db().Execute("insert into Products (Id, Name) values (1, 'chair')");
    Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 1, 4)");
    TMaterialSet set;
    set.Open();
    set.DeleteCurrent();
    EXPECT_TRUE(Prompter.LastInfo().startsWith("为了数据的完整性,现在不能删除该记录.")) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(set.RecordCount(), 2);
    EXPECT_EQ(MaterialCount(), 2);
    set.Last();
    set.DeleteCurrent();
    EXPECT_EQ(Names(set), QStringList({"used"}));
    EXPECT_EQ(MaterialCount(), 1);
}

// The data carries Id 0 and comes back as 1 after the save, so the key is allocated, not copied. A
// null F2 also survives as null.
TEST_P(TMaterialSetTest, AsDataCopiesTheTransferFieldsBothWays)
{
    TMaterialSet set;
    set.Open();
    set.Append();
    RMaterial data{0, "0101", "M8", "六角螺栓", "M8×30", "GB5783", "东明", "500只/盒", "只", 0.35, QVariant(), 3, 4, 5, "镀锌"};
    set.SetAsData(data);
    ASSERT_TRUE(set.SaveCurrent());
    const RMaterial back = set.AsData();
    EXPECT_EQ(back.Id, 1);
    EXPECT_EQ(back.Name, "六角螺栓");
    EXPECT_EQ(back.S5, "只");
    EXPECT_DOUBLE_EQ(back.Price.toDouble(), 0.35);
    EXPECT_TRUE(back.F2.isNull());
    EXPECT_EQ(back.F5.toInt(), 5);
    EXPECT_EQ(back.Notes, "镀锌");
}

// The batch procedure needs right 3, refuses the Id and Stock columns with EError, and rolls back
// every row if one row fails. Rights are held as comma-wrapped numbers.
TEST_P(TMaterialSetTest, TheBatchUpdateNeedsRightThreeAndStoresAllRowsOrNone)
{
    for (int id = 1; id <= 3; ++id)
        InsertMaterial(id, "01", QStringLiteral("m%1").arg(id));
    TMaterialSet set;
    set.Open();
    const TBatchProc proc = set.BatchProc();
    std::vector<TBookmark> rows;
    for (int row = 0; row < 3; ++row) {
        set.SetCurrentRow(row);
        rows.push_back(set.Bookmark());
    }

    Operator.Rights = ",2,";
    // Right 2 alone is not enough. Nothing is written.
    EXPECT_THROW(proc(set, rows, *set.NotesFld(), QString("x")), EAbort);
    EXPECT_TRUE(Stored(1, "Notes").toString().isEmpty());
    Operator.Rights = ",3,";

    for (TField *field : {set.IdFld(), set.StockFld()})
        EXPECT_THROW(proc(set, rows, *field, 9), EError) << field->FieldName().toStdString();
    EXPECT_EQ(Stored(1, "Id").toInt(), 1);
    EXPECT_EQ(Stored(1, "Stock").toDouble(), 5.0);

    // Row 3 disappears under the batch, so the third row fails and the first row's change must not
    // stay in the table or in memory.
    Db().Execute("delete from Materials where Id=3");
    EXPECT_THROW(proc(set, rows, *set.NotesFld(), QString("batch")), EAbort);
    EXPECT_EQ(Prompter.LastInfo(), "该记录已被其他用户删除,不能保存.");
    EXPECT_TRUE(Stored(1, "Notes").toString().isEmpty()) << "a failed row takes the whole batch back";
    EXPECT_TRUE(set.NotesFld()->AsStringAt(0).isEmpty());

    proc(set, {rows[0], rows[1]}, *set.NotesFld(), QString("batch"));
    EXPECT_EQ(Stored(1, "Notes").toString(), "batch");
    EXPECT_EQ(Stored(2, "Notes").toString(), "batch");
}

LANHE_DB_TEST_SUITE(TMaterialSetTest);

} // namespace
