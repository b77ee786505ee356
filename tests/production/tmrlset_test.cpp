#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tfield.h"
#include "core/ttransaction.h"
#include "production/tmrlset.h"
#include "tmrldbtest.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace {

const QString Running = QStringLiteral("执行");
const QString Paused = QStringLiteral("暂停");
const QString Completed = QStringLiteral("完工");
const QVariant Null;

struct TMaterial
{
    int Id;
    QVariant Stock;
    QVariant Apps;
};
struct TLine
{
    int Id;
    int ProductId;
    int MaterialId;
    QVariant Qty;
};
struct TOrder
{
    int Id;
    int ProductId;
    QVariant Qty;
    QVariant Status;
};
// One row of the list: the material, its requirement, stock, transit and shortage as shown.
struct TRow
{
    QVariant MaterialId;
    double RequireQty;
    QVariant StockQty;
    QVariant AppQty;
    QVariant DuanQty;
};
struct TCase
{
    const char *Name;
    QList<TMaterial> Materials;
    QList<TLine> Lines;
    QList<TOrder> Orders;
    QList<TRow> Expected;
};

QVariant ValueOf(const TField *field)
{
    return field->IsNull() ? QVariant() : QVariant(field->AsFloat());
}

QList<TRow> Rows(TMRLSet &set)
{
    QList<TRow> rows;
    for (set.First(); !set.Eof(); set.Next())
        rows.append({set.MaterialIdFld()->IsNull() ? QVariant() : QVariant(set.MaterialIdFld()->AsInteger()),
                     set.RequireQtyFld()->AsFloat(), ValueOf(set.StockQtyFld()),
                     ValueOf(set.FieldByName(QStringLiteral("AppQty"))), ValueOf(set.DuanQtyFld())});
    return rows;
}

// Null equals null; numbers compare by value.
bool Same(const QVariant &left, const QVariant &right)
{
    return left.isNull() == right.isNull() && (left.isNull() || left.toDouble() == right.toDouble());
}

void ExpectRows(const QList<TRow> &actual, const QList<TRow> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_TRUE(Same(actual[i].MaterialId, expected[i].MaterialId)) << actual[i].MaterialId.toString().toStdString();
        EXPECT_EQ(actual[i].RequireQty, expected[i].RequireQty);
        EXPECT_TRUE(Same(actual[i].StockQty, expected[i].StockQty)) << actual[i].StockQty.toString().toStdString();
        EXPECT_TRUE(Same(actual[i].AppQty, expected[i].AppQty)) << actual[i].AppQty.toString().toStdString();
        EXPECT_TRUE(Same(actual[i].DuanQty, expected[i].DuanQty)) << actual[i].DuanQty.toString().toStdString();
    }
}

class TMRLSetTest : public TMRLDbTest
{
protected:
    void Store(const TCase &data)
    {
        for (const char *table : {"touchans", "productbom", "Products", "Materials"})
            Db().Execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        for (int product = 1; product <= 3; ++product)
            AddProduct(product);
        for (const TMaterial &material : data.Materials)
            AddMaterial(material.Id, material.Stock, material.Apps);
        for (const TLine &line : data.Lines)
            AddBomLine(line.Id, line.ProductId, line.MaterialId, line.Qty);
        for (const TOrder &order : data.Orders)
            AddOrder(order.Id, order.ProductId, order.Qty, order.Status);
    }

    // The order-by-order computation the list must agree with, to the last bit: every line of
    // the product of every running order, added into the row of its material, rows in the order
    // their materials are first met, texts from the line, stock and transit looked up.
    struct TOracleRow
    {
        QVariant MaterialId;
        QStringList Texts;
        double RequireQty = 0;
        QVariant StockQty;
        QVariant AppQty;
        QVariant DuanQty;
    };
    QList<TOracleRow> OrderByOrder()
    {
        struct TBomLine
        {
            int ProductId;
            QVariant MaterialId;
            QStringList Texts;
            double Qty;
        };
        QList<TBomLine> bom;
        QSqlQuery lines = Db().Select(QStringLiteral(
            "select ProductId, MaterialId, MaterialCode, MaterialName, MaterialS1, MaterialS2, MaterialS3, MaterialS4, "
            "MaterialS5, Qty from ProductBomView order by Id"));
        while (lines.next()) {
            QStringList texts;
            for (int i = 2; i <= 8; ++i)
                texts << lines.value(i).toString();
            bom.append({lines.value(0).toInt(), lines.value(1), texts, lines.value(9).toDouble()});
        }
        QHash<int, std::pair<QVariant, QVariant>> stock;
        QSqlQuery materials = Db().Select(QStringLiteral("select Id, Stock, Apps from materials"));
        while (materials.next())
            stock.insert(materials.value(0).toInt(), {materials.value(1), materials.value(2)});

        QList<TOracleRow> rows;
        QSqlQuery orders = Db().Select(QStringLiteral("select ProductId, Qty from Touchans where Status=:Status order by Id"),
                                       {{"Status", Running}});
        while (orders.next()) {
            const int product = orders.value(0).toInt();
            const double n = orders.value(1).toDouble();
            for (const TBomLine &line : bom) {
                if (line.ProductId != product)
                    continue;
                auto row = std::find_if(rows.begin(), rows.end(), [&line](const TOracleRow &candidate) {
                    return candidate.MaterialId.isNull() == line.MaterialId.isNull()
                        && candidate.MaterialId.toInt() == line.MaterialId.toInt();
                });
                if (row != rows.end()) {
                    row->RequireQty = row->RequireQty + line.Qty * n;
                } else {
                    TOracleRow added{line.MaterialId, line.Texts, line.Qty * n, {}, {}, {}};
                    if (const auto found = stock.constFind(line.MaterialId.toInt()); found != stock.constEnd()) {
                        added.StockQty = found->first;
                        added.AppQty = found->second;
                    }
                    rows.append(added);
                    row = rows.end() - 1;
                }
                const double shortage = (row->StockQty.toDouble() + row->AppQty.toDouble()) - row->RequireQty;
                row->DuanQty = shortage >= 0 ? QVariant() : QVariant(shortage);
            }
        }
        return rows;
    }
};

TEST_P(TMRLSetTest, RequirementsOfTheRunningOrders)
{
    const QList<TCase> cases = {
        {"no running order: the list is empty",
         {{1, 5.0, 0.0}},
         {{1, 1, 1, 2.0}},
         {{1, 1, 10.0, Completed}, {2, 1, 5.0, Paused}},
         {}},
        {"two orders of one product add up",
         {{1, 0.0, 0.0}},
         {{1, 1, 1, 2.0}},
         {{1, 1, 10.0, Running}, {2, 1, 5.0, Running}},
         {{1, 30.0, 0.0, 0.0, -30.0}}},
        {"a material of two products is one row",
         {{1, 100.0, 0.0}},
         {{1, 1, 1, 2.0}, {2, 2, 1, 3.0}},
         {{1, 1, 1.0, Running}, {2, 2, 2.0, Running}},
         {{1, 8.0, 100.0, 0.0, Null}}},
        {"stock and transit short of the need",
         {{1, 20.0, 5.0}},
         {{1, 1, 1, 2.0}},
         {{1, 1, 15.0, Running}},
         {{1, 30.0, 20.0, 5.0, -5.0}}},
        {"stock and transit cover the need: no shortage",
         {{1, 25.0, 5.0}},
         {{1, 1, 1, 2.0}},
         {{1, 1, 15.0, Running}},
         {{1, 30.0, 25.0, 5.0, Null}}},
        {"paused, new and completed orders add nothing",
         {{1, 0.0, 0.0}},
         {{1, 1, 1, 1.0}},
         {{1, 1, 4.0, Running}, {2, 1, 100.0, Paused}, {3, 1, 100.0, Null}, {4, 1, 100.0, QString()},
          {5, 1, 100.0, Completed}},
         {{1, 4.0, 0.0, 0.0, -4.0}}},
        {"an order or a line without a quantity needs 0",
         {{1, 0.0, 0.0}, {2, 1.0, 0.0}},
         {{1, 1, 1, 2.0}, {2, 2, 2, Null}},
         {{1, 1, Null, Running}, {2, 2, 3.0, Running}},
         {{1, 0.0, 0.0, 0.0, Null}, {2, 0.0, 1.0, 0.0, Null}}},
        {"empty stock and transit count as none and show empty",
         {{1, Null, Null}, {2, 10.0, Null}},
         {{1, 1, 1, 1.0}, {2, 1, 2, 1.0}},
         {{1, 1, 12.0, Running}},
         {{1, 12.0, Null, Null, -12.0}, {2, 12.0, 10.0, Null, -2.0}}},
        {"rows in the order their materials are first met, order by order and line by line",
         {{1, 0.0, 0.0}, {2, 0.0, 0.0}, {3, 0.0, 0.0}},
         {{1, 1, 3, 2.0}, {2, 1, 1, 1.0}, {3, 2, 1, 0.5}, {4, 2, 2, 1.0}},
         {{2, 2, 5.0, Running}, {1, 1, 10.0, Running}},
         {{3, 20.0, 0.0, 0.0, -20.0}, {1, 12.5, 0.0, 0.0, -12.5}, {2, 5.0, 0.0, 0.0, -5.0}}},
        {"a material on two lines of one product counts both; bills stored interleaved, a product without lines",
         {{1, 0.0, 0.0}, {2, 0.0, 0.0}},
         {{1, 1, 1, 2.0}, {2, 2, 2, 1.0}, {3, 1, 2, 0.5}, {4, 1, 1, 0.25}},
         {{1, 3, 7.0, Running}, {2, 1, 10.0, Running}, {3, 2, 3.0, Running}, {4, 1, 4.0, Running}},
         {{1, 31.5, 0.0, 0.0, -31.5}, {2, 10.0, 0.0, 0.0, -10.0}}},
    };
    TMRLSet set;
    for (const TCase &data : cases) {
        SCOPED_TRACE(data.Name);
        Store(data);
        set.Load();
        EXPECT_EQ(set.CurrentRow(), data.Expected.isEmpty() ? -1 : 0);
        ExpectRows(Rows(set), data.Expected);
    }
}

// PostgreSQL hands rows out in their physical order, and an updated row moves to the end.
TEST_P(TMRLSetTest, AnOrderUpdatedLastKeepsItsPlace)
{
    for (int id = 1; id <= 3; ++id) {
        AddProduct(id);
        AddMaterial(id, 0.0, 0.0);
    }
    AddBomLine(1, 1, 3, 2.0);
    AddBomLine(2, 1, 1, 1.0);
    AddBomLine(3, 2, 1, 0.5);
    AddBomLine(4, 2, 2, 1.0);
    AddOrder(1, 1, 10.0, Paused);
    AddOrder(2, 2, 5.0, Running);
    Db().Execute(QStringLiteral("update touchans set Status=:Status where Id=1"), {{"Status", Running}});
    Db().Execute(QStringLiteral("update productbom set Notes='x' where Id=1"));

    TMRLSet set;
    set.Load();
    ExpectRows(Rows(set), {{3, 20.0, 0.0, 0.0, -20.0}, {1, 12.5, 0.0, 0.0, -12.5}, {2, 5.0, 0.0, 0.0, -5.0}});
}

TEST_P(TMRLSetTest, MaterialsMissingFromTheTableShowNoStock)
{
    DropMaterialReferences();
    AddProduct(1);
    AddMaterial(1, 3.0, 1.0, QStringLiteral("螺栓"), QStringLiteral("M8×30"), QStringLiteral("只"));
    AddBomLine(1, 1, 99, 2.0);
    AddBomLine(2, 1, Null, 1.5);
    AddBomLine(3, 1, 1, 1.0);
    AddOrder(1, 1, 4.0, Running);

    TMRLSet set;
    set.Load();
    ExpectRows(Rows(set), {{99, 8.0, Null, Null, -8.0}, {Null, 6.0, Null, Null, -6.0}, {1, 4.0, 3.0, 1.0, Null}});
    set.First();
    EXPECT_EQ(set.MaterialCodeFld()->AsString(), QString());
    set.Last();
    EXPECT_EQ(set.MaterialCodeFld()->AsString(), QStringLiteral("M1"));
    EXPECT_EQ(set.MaterialNameFld()->AsString(), QStringLiteral("螺栓"));
    EXPECT_EQ(set.MaterialS1Fld()->AsString(), QStringLiteral("M8×30"));
    EXPECT_EQ(set.MaterialS5Fld()->AsString(), QStringLiteral("只"));
}

TEST_P(TMRLSetTest, AFailedQueryLeavesTheListShown)
{
    AddProduct(1);
    AddMaterial(1, 0.0, 0.0);
    AddBomLine(1, 1, 1, 2.0);
    AddOrder(1, 1, 3.0, Running);
    TMRLSet set;
    set.Load();
    Db().Execute(QStringLiteral("alter table touchans rename to touchans_moved"));

    EXPECT_THROW(set.Load(), EDatabaseError);
    ExpectRows(Rows(set), {{1, 6.0, 0.0, 0.0, -6.0}});
}

// Only rows with a shortage, for what is missing; the current row stays.
TEST_P(TMRLSetTest, ShortagesOfChosenRows)
{
    AddProduct(1);
    AddMaterial(1, 1.0, 2.0, QStringLiteral("钢板"), QStringLiteral("1.5mm"), QStringLiteral("张"));
    AddMaterial(2, 50.0, 0.0);
    AddMaterial(3, Null, Null, QStringLiteral("螺母"), QStringLiteral("M6"), QStringLiteral("只"));
    AddBomLine(1, 1, 1, 1.0);
    AddBomLine(2, 1, 2, 1.0);
    AddBomLine(3, 1, 3, 0.25);
    AddOrder(1, 1, 10.0, Running);
    TMRLSet set;
    set.Load();
    std::vector<TBookmark> rows;
    for (set.First(); !set.Eof(); set.Next())
        rows.push_back(set.Bookmark());
    set.SetCurrentRow(1);

    const QList<RRequisitionDraft> shortages = set.Shortages(rows);

    ASSERT_EQ(shortages.size(), 2);
    EXPECT_EQ(shortages[0].MaterialId, 1);
    EXPECT_EQ(shortages[0].MaterialCode, QStringLiteral("M1"));
    EXPECT_EQ(shortages[0].MaterialName, QStringLiteral("钢板"));
    EXPECT_EQ(shortages[0].MaterialS1, QStringLiteral("1.5mm"));
    EXPECT_EQ(shortages[0].MaterialUnit, QStringLiteral("张"));
    EXPECT_EQ(shortages[0].Qty, 7.0);
    EXPECT_EQ(shortages[1].MaterialId, 3);
    EXPECT_EQ(shortages[1].Qty, 2.5);
    EXPECT_EQ(set.CurrentRow(), 1);
}

// A few hundred orders in random key order, over products whose bills name materials more than
// once, with quantities whose sums depend on the order they are added in.
TEST_P(TMRLSetTest, SameAsComputingOrderByOrder)
{
    QRandomGenerator random(20121204);
    constexpr int Products = 40;
    constexpr int Materials = 150;
    constexpr int Orders = 400;
    auto maybe = [&random](double value) { return random.bounded(20) == 0 ? QVariant() : QVariant(value); };
    TTransaction transaction(Db());
    for (int id = 1; id <= Products; ++id)
        AddProduct(id);
    for (int id = 1; id <= Materials; ++id)
        AddMaterial(id, maybe(random.bounded(2000) / 3.0), maybe(random.bounded(500) / 7.0));
    QList<int> lineIds(Products * 12);
    std::iota(lineIds.begin(), lineIds.end(), 1);
    std::shuffle(lineIds.begin(), lineIds.end(), random);
    qsizetype nextLine = 0;
    for (int product = 1; product <= Products; ++product) {
        const int count = random.bounded(12);
        for (int i = 0; i < count; ++i)
            AddBomLine(lineIds[nextLine++], product, 1 + random.bounded(Materials), maybe(random.bounded(1, 1000) / 7.0));
    }
    QList<int> orderIds(Orders);
    std::iota(orderIds.begin(), orderIds.end(), 1);
    std::shuffle(orderIds.begin(), orderIds.end(), random);
    const QVariant states[] = {Running, Running, Running, Paused, Completed, Null, QString()};
    for (const int id : orderIds)
        AddOrder(id, 1 + random.bounded(Products), maybe(random.bounded(1, 500) / 3.0), states[random.bounded(7)]);
    for (int id = 1; id <= Orders; id += 1 + random.bounded(5))
        Db().Execute(QStringLiteral("update touchans set Notes='x' where Id=:Id"), {{"Id", id}});
    transaction.Commit();

    TMRLSet set;
    set.Load();
    const QList<TOracleRow> expected = OrderByOrder();

    ASSERT_GT(expected.size(), 50);
    ASSERT_EQ(set.RecordCount(), expected.size());
    TField *const texts[] = {set.MaterialCodeFld(), set.MaterialNameFld(), set.MaterialS1Fld(), set.MaterialS2Fld(),
                             set.MaterialS3Fld(),   set.MaterialS4Fld(),   set.MaterialS5Fld()};
    auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    set.First();
    for (const TOracleRow &row : expected) {
        SCOPED_TRACE(testing::Message() << "row " << set.CurrentRow());
        EXPECT_EQ(set.MaterialIdFld()->AsInteger(), row.MaterialId.toInt());
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(texts[i]->AsString(), row.Texts[i]);
        EXPECT_EQ(bits(set.RequireQtyFld()->AsFloat()), bits(row.RequireQty));
        EXPECT_TRUE(Same(ValueOf(set.StockQtyFld()), row.StockQty));
        EXPECT_TRUE(Same(ValueOf(set.FieldByName(QStringLiteral("AppQty"))), row.AppQty));
        ASSERT_EQ(set.DuanQtyFld()->IsNull(), row.DuanQty.isNull());
        if (!row.DuanQty.isNull())
            EXPECT_EQ(bits(set.DuanQtyFld()->AsFloat()), bits(row.DuanQty.toDouble()));
        set.Next();
    }
}

LANHE_DB_TEST_SUITE(TMRLSetTest);

} // namespace
