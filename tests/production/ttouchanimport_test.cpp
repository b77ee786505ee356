/*
 * Tests TTouchanImport, which turns spreadsheet rows into prepared orders inside a TTouchanSet and
 * later stores them. Sheet builds a table of a running number, a product code and a quantity.
 * Match maps the sheet titles onto the import's two targets, Build fills the set with one row for
 * each sheet row that names a known product, and Store writes them all or none. The tests cover
 * lookup by code, quantity parsing and its error message, rollback followed by a retry, and the
 * placing-orders right.
 */
#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/tdatabase.h"
#include "production/ttouchanimport.h"
#include "production/ttouchanset.h"
#include "ttouchandbtest.h"

#include <QSqlQuery>

namespace {

// One prepared order as the confirmation shows it.
struct TPrepared
{
    int Id;
    int ProductId;
    // Qty is a QVariant so that a missing quantity can be compared as null.
    QVariant Qty;
    bool operator==(const TPrepared &) const = default;
};

class TTouchanImportTest : public TTouchanDbTest
{
protected:
    // A 1-based number is put before each row. Counting the title row, the second data row is
    // reported as row 3.
    static TSheetTable Sheet(const QList<QVariantList> &rows)
    {
        TSheetTable sheet;
        sheet.Titles = {"序号", "货号", "投产数量"};
        int number = 0;
        for (const QVariantList &row : rows)
            sheet.Rows << (QVariantList{double(++number)} << row);
        return sheet;
    }

    // Reads every row through ValueAt by index, without moving the current row.
    static QList<TPrepared> Prepared(TTouchanSet &orders)
    {
        QList<TPrepared> rows;
        for (int row = 0; row < orders.RecordCount(); ++row)
            rows << TPrepared{orders.IdFld()->ValueAt(row).toInt(), orders.ProductIdFld()->ValueAt(row).toInt(),
                              orders.QtyFld()->ValueAt(row)};
        return rows;
    }

    int OrderCount()
    {
        QSqlQuery query = Db().Select("select count(*) from touchans");
        query.next();
        return query.value(0).toInt();
    }
};

// Lets gtest print a mismatched row as Id/ProductId/Qty.
void PrintTo(const TPrepared &row, std::ostream *out)
{
    *out << row.Id << "/" << row.ProductId << "/" << row.Qty.toString().toStdString();
}

TEST_P(TTouchanImportTest, RowsNamingAKnownProductBecomeOrdersWithTheirQuantity)
{
    // Two products share a code: the one with the lower Id is meant.
    Db().Execute("insert into Products (Id, ClassId, Code, Name) values (5, '02', '1001', '配电柜B')");
    // Inserted after Id 5, so the order of insertion cannot be mistaken for choosing the lower Id.
    Db().Execute("insert into Products (Id, ClassId, Code, Name) values (4, '02', '1001', '配电柜A')");
    TTouchanSet orders;
    TTouchanImport import(orders);
    EXPECT_EQ(import.TargetLabels(), (QStringList{"货号", "投产数量"}));
    // Trace: P001 becomes product 1 with quantity 5. X999 and the empty code are dropped. The
    // number 1001 matches code '1001', which is product 4, and " 7 " is trimmed to 7. P003 becomes
    // product 3 with a null quantity. That gives three prepared rows.
    const TSheetTable sheet = Sheet({{QString("P001"), 5.0},
                                     {QString("X999"), 3.0},
                                     {QVariant(), 2.0},
                                     {1001.0, QString(" 7 ")},
                                     {QString("P003"), QVariant()}});
    const QStringList sources = import.Match(sheet.Titles);
    EXPECT_EQ(sources, (QStringList{"货号", "投产数量"}));

    import.Build(sheet, sources);
    // Id 0 marks an order that is prepared but not yet stored.
    EXPECT_EQ(Prepared(orders), (QList<TPrepared>{{0, 1, 5.0}, {0, 4, 7.0}, {0, 3, QVariant()}}));
    orders.SetCurrentRow(1);
    EXPECT_EQ(orders.ProductNameFld()->AsString(), "配电柜A");
    orders.SetCurrentRow(0);
    // Product details such as S1 and F1 come with each prepared row.
    EXPECT_EQ(orders.ProductS1Fld()->AsString(), "600×600");
    EXPECT_DOUBLE_EQ(orders.ProductF1Fld()->AsFloat(), 1.5);

    import.Build(sheet, {QString(), "投产数量"});
    EXPECT_EQ(orders.RecordCount(), 0) << "without a code column no order is prepared";
    import.Build(sheet, {"货号", QString()});
    // Without a quantity column the three product rows are still prepared, and the current row's
    // quantity is null.
    EXPECT_EQ(orders.RecordCount(), 3);
    EXPECT_TRUE(orders.QtyFld()->IsNull());
}

TEST_P(TTouchanImportTest, AQuantityThatIsNoNumberNamesItsRowAndColumn)
{
    TTouchanSet orders;
    TTouchanImport import(orders);
    // "abc" is in the second data row, so the error names row 3 because the title row is counted.
    const TSheetTable sheet = Sheet({{QString("P001"), 5.0}, {QString("P002"), QString("abc")}});
    try {
        import.Build(sheet, import.Match(sheet.Titles));
        FAIL() << "abc is no quantity";
    } catch (const EConvertError &error) {
        EXPECT_STREQ(error.what(), "第 3 行, 投产数量: \"abc\" 不是有效的数字.");
    }
    // A failed Build leaves the set empty rather than partly filled.
    EXPECT_EQ(orders.RecordCount(), 0);
}

TEST_P(TTouchanImportTest, AFailingThirdOrderStoresNoneAndTheRetryPlacesFiveNewOnes)
{
    // The two existing orders take Ids 1 and 2, so imported orders must start at 3.
    InsertOrder(1, 1, 10, TTouchanSet::Running);
    InsertOrder(2, 2, 20, QString());
    TTouchanSet orders;
    TTouchanImport import(orders);
    const TSheetTable sheet = Sheet({{QString("P001"), 1.0},
                                     {QString("P002"), 2.0},
                                     {QString("P003"), 3.0},
                                     {QString("P001"), 4.0},
                                     {QString("P002"), 5.0}});
    import.Build(sheet, import.Match(sheet.Titles));
    // All five rows are prepared while product 3 still exists.
    ASSERT_EQ(orders.RecordCount(), 5);

    // The third order's product goes before the orders are stored: the database refuses it.
    Db().Execute("delete from Products where Id=3");
    EXPECT_ANY_THROW(import.Store());
    // Only the two seeded orders remain: the orders written before the failure were rolled back
    // with it.
    EXPECT_EQ(OrderCount(), 2);
    for (const TPrepared &row : Prepared(orders))
        EXPECT_EQ(row.Id, 0) << "no order takes an Id that was rolled back";

    Db().Execute("insert into Products (Id, ClassId, Code, Name) values (3, '02', 'P003', '户外配电箱')");
    // The last row is made current so the check after Store can show that Store keeps it.
    orders.SetCurrentRow(4);
    import.Store();
    // Trace: the Ids follow the existing 1 and 2 in row order, 3 to 7, and each quantity equals
    // its Id minus 2.
    EXPECT_EQ(Prepared(orders), (QList<TPrepared>{{3, 1, 1.0}, {4, 2, 2.0}, {5, 3, 3.0}, {6, 1, 4.0}, {7, 2, 5.0}}));
    EXPECT_EQ(orders.CurrentRow(), 4);
    EXPECT_EQ(OrderCount(), 7);
    for (int id = 3; id <= 7; ++id) {
        // Imported orders are stored with the empty-text state, never NULL.
        EXPECT_EQ(Stored(id, "Status").toString(), "") << id;
        EXPECT_DOUBLE_EQ(Stored(id, "Qty").toDouble(), double(id - 2)) << id;
    }
    // The existing orders keep their state and quantity.
    EXPECT_EQ(Stored(1, "Status").toString(), TTouchanSet::Running);
    EXPECT_DOUBLE_EQ(Stored(1, "Qty").toDouble(), 10);
    EXPECT_DOUBLE_EQ(Stored(2, "Qty").toDouble(), 20);
}

TEST_P(TTouchanImportTest, PlacingOrdersByImportNeedsRightSeven)
{
    TTouchanSet orders;
    TTouchanImport import(orders);
    import.Build(Sheet({{QString("P001"), 1.0}}), {"货号", "投产数量"});
    // Rights are checked when Store runs, after Build, so taking away right 7 here is enough for
    // Store to refuse.
    Operator.Rights = ",8,";
    EXPECT_THROW(import.Store(), EAbort);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(7)."));
    EXPECT_EQ(OrderCount(), 0);
}

LANHE_DB_TEST_SUITE(TTouchanImportTest);

} // namespace
