/*
 * Tests the product BOM set: loading one product's lines in key order, the in-memory delete mark,
 * saving all changes in one step with keys above the table's largest, stale editors, and the
 * price-times-quantity amount. SetUp stores two products and three materials, one without a price.
 * It saves PriceVisible and TearDown restores it, because tests here change it. Stored rows are
 * read back as TStoredLine values, and KeysInMemory shows the in-memory lines, including those
 * marked deleted.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/rmaterial.h"
#include "masterdata/tproductbomset.h"
#include "tcaptionsdbtest.h"

#include <QSqlQuery>
#include <memory>
#include <vector>

namespace {

// One stored BOM line as the table holds it.
struct TStoredLine
{
    int id;
    int productId;
    int materialId;
    QVariant qty;

    bool operator==(const TStoredLine &other) const
    {
        return id == other.id && productId == other.productId && materialId == other.materialId && qty == other.qty;
    }
};

// Lets gtest print a mismatched line as its fields rather than as raw bytes.
void PrintTo(const TStoredLine &line, std::ostream *out)
{
    *out << "{" << line.id << ", product " << line.productId << ", material " << line.materialId << ", qty "
         << line.qty.toString().toStdString() << "}";
}

class TProductBomSetTest : public TCaptionsDbTest
{
protected:
    void SetUp() override
    {
        TCaptionsDbTest::SetUp();
        m_priceVisible = PriceVisible;
        PriceVisible = true;
        AddProduct(1, "P001");
        AddProduct(2, "P002");
        AddMaterial(10, "M010", 2.5);
        AddMaterial(11, "M011", 4);
        AddMaterial(12, "M012", QVariant());
    }

    void TearDown() override
    {
        PriceVisible = m_priceVisible;
        TCaptionsDbTest::TearDown();
    }

    void AddProduct(int id, const QString &code)
    {
        Db().Execute(QStringLiteral("insert into Products(Id, ClassId, Code, Name) values(:Id, '01', :Code, :Name)"),
                     {{QStringLiteral("Id"), id}, {QStringLiteral("Code"), code}, {QStringLiteral("Name"), QStringLiteral("产品") + code}});
    }

    void AddMaterial(int id, const QString &code, const QVariant &price)
    {
        Db().Execute(QStringLiteral("insert into Materials(Id, ClassId, Code, Name, Price) values(:Id, '01', :Code, :Name, :Price)"),
                     {{QStringLiteral("Id"), id},
                      {QStringLiteral("Code"), code},
                      {QStringLiteral("Name"), QStringLiteral("物料") + code},
                      {QStringLiteral("Price"), price.isNull() ? QVariant(QMetaType(QMetaType::Double)) : price}});
    }

    void AddLine(int id, int productId, int materialId, double qty)
    {
        Db().Execute(QStringLiteral("insert into productbom(Id, ProductId, MaterialId, Qty) values(:Id, :ProductId, :MaterialId, :Qty)"),
                     {{QStringLiteral("Id"), id},
                      {QStringLiteral("ProductId"), productId},
                      {QStringLiteral("MaterialId"), materialId},
                      {QStringLiteral("Qty"), qty}});
    }

    static RMaterial Material(int id, const QString &code, const QVariant &price)
    {
        RMaterial material;
        material.Id = id;
        material.Code = code;
        material.Name = QStringLiteral("物料") + code;
        material.Price = price;
        return material;
    }

    std::vector<TStoredLine> StoredLines()
    {
        std::vector<TStoredLine> lines;
        QSqlQuery query = Db().Select(QStringLiteral("select Id, ProductId, MaterialId, Qty from productbom order by Id"));
        while (query.next())
            lines.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                             query.value(3).isNull() ? QVariant() : QVariant(query.value(3).toDouble())});
        return lines;
    }

    // The keys of the lines in memory, deleted ones included, in their order.
    static std::vector<int> KeysInMemory(TProductBomSet &bom)
    {
        std::vector<int> keys;
        // Lines marked deleted are hidden by the filter, so it is switched off to list them. It is
        // left on afterwards even if it was off before.
        bom.SetFiltered(false);
        for (bom.First(); !bom.Eof(); bom.Next())
            keys.push_back(bom.IdFld()->AsInteger());
        bom.SetFiltered(true);
        return keys;
    }

    static void SetQty(TProductBomSet &bom, int id, double qty)
    {
        // A failed Locate ends only this helper, not the calling test.
        ASSERT_TRUE(bom.Locate(QStringLiteral("Id"), id));
        bom.Edit();
        bom.QtyFld()->SetAsFloat(qty);
        bom.Post();
    }

private:
    bool m_priceVisible = false;
};

TEST_P(TProductBomSetTest, OpensOnlyTheProductsLinesInKeyOrder)
{
    AddLine(7, 1, 11, 1);
    AddLine(5, 1, 10, 3);
    AddLine(6, 2, 10, 1);
    TProductBomSet bom;
    bom.OpenBom(1);
    EXPECT_EQ(bom.ProductId2(), 1);
    EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{5, 7}));
    bom.First();
    EXPECT_EQ(bom.MaterialCodeFld()->AsString(), QStringLiteral("M010"));
    // The first line is material 10 at 2.5 with quantity 3, so the amount is 3 × 2.5 = 7.50.
    EXPECT_EQ(bom.FundFld()->DisplayText(), QStringLiteral("7.50"));

    bom.SetProductId2(2);
    EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{6}));
}

// Nothing merges repeated materials. On an empty table the keys start at 1, and the quantity left
// empty is stored as 0.
TEST_P(TProductBomSetTest, TheSameMaterialTwiceGivesTwoStoredLines)
{
    TProductBomSet bom;
    bom.OpenBom(1);
    bom.AddBomLine(Material(10, "M010", 2.5));
    bom.AddBomLine(Material(10, "M010", 2.5));
    ASSERT_TRUE(bom.SaveRows()) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(StoredLines(), (std::vector<TStoredLine>{{1, 1, 10, 0.0}, {2, 1, 10, 0.0}}));
    EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{1, 2}));
}

// A line that was never stored and is then marked deleted leaves the set at once and produces no
// write.
TEST_P(TProductBomSetTest, ALineDeletedBeforeItWasEverSavedWritesNothing)
{
    TProductBomSet bom;
    bom.OpenBom(1);
    bom.AddBomLine(Material(10, "M010", 2.5));
    bom.MarkDeleted();
    EXPECT_EQ(bom.RecordCount(), 0);
    ASSERT_TRUE(bom.SaveRows()) << Prompter.LastInfo().toStdString();
    EXPECT_TRUE(StoredLines().empty());
    EXPECT_TRUE(KeysInMemory(bom).empty());
}

TEST_P(TProductBomSetTest, MarkingALineDeletedOnAnEmptyBomDoesNothing)
{
    TProductBomSet bom;
    bom.OpenBom(1);
    bom.MarkDeleted();
    EXPECT_EQ(bom.State(), TDataSetState::Browse);
    EXPECT_TRUE(KeysInMemory(bom).empty());
}

TEST_P(TProductBomSetTest, UpdatesDeletesAndInsertsAboveTheTablesLargestKey)
{
    AddLine(5, 1, 10, 1);
    AddLine(6, 1, 11, 1);
    AddLine(7, 1, 12, 1);
    AddLine(41, 2, 10, 9);
    TProductBomSet bom;
    bom.OpenBom(1);
    SetQty(bom, 5, 10);
    SetQty(bom, 7, 30);
    ASSERT_TRUE(bom.Locate(QStringLiteral("Id"), 6));
    bom.MarkDeleted();
    bom.AddBomLine(Material(11, "M011", 4));
    bom.AddBomLine(Material(12, "M012", QVariant()));
    ASSERT_TRUE(bom.SaveRows()) << Prompter.LastInfo().toStdString();

    const std::vector<TStoredLine> expected = {
        {5, 1, 10, 10.0}, {7, 1, 12, 30.0}, {41, 2, 10, 9.0}, {42, 1, 11, 0.0}, {43, 1, 12, 0.0}};
    EXPECT_EQ(StoredLines(), expected);
    // The rows now match what is stored, so saving again writes the same and succeeds.
    EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{5, 7, 42, 43}));
    ASSERT_TRUE(bom.SaveRows()) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(StoredLines(), expected);
}

// Removing material 11 makes the save fail. Nothing is stored and both lines keep key 0, so the
// failed attempt's keys are not kept. The retry, after dropping that line, stores one line with
// key 1.
TEST_P(TProductBomSetTest, AFailedInsertStoresNothingAndTheRetryInsertsOnce)
{
    TProductBomSet bom;
    bom.OpenBom(1);
    bom.AddBomLine(Material(10, "M010", 2.5));
    bom.AddBomLine(Material(11, "M011", 4));
    Db().Execute(QStringLiteral("delete from Materials where Id=11"));

    EXPECT_FALSE(bom.SaveRows());
    EXPECT_FALSE(Prompter.LastInfo().isEmpty());
    EXPECT_TRUE(StoredLines().empty());
    EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{0, 0}));

    ASSERT_TRUE(bom.Locate(QStringLiteral("MaterialId"), 11));
    bom.MarkDeleted();
    ASSERT_TRUE(bom.SaveRows()) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(StoredLines(), (std::vector<TStoredLine>{{1, 1, 10, 0.0}}));
    EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{1}));
}

// Line 5 was deleted from product 1 by another workstation and its key given to a line of
// product 2 while this editor still showed the old line.
TEST_P(TProductBomSetTest, AStaleEditorLeavesTheOtherProductsLineAlone)
{
    const struct
    {
        const char *name;
        bool markDeleted;
    } cases[] = {{"update", false}, {"delete", true}};
    for (const auto &c : cases) {
        // In both cases the save fails with a message naming M010, the stale line's material.
        // Product 2's line under key 5 is untouched and the new line is not inserted.
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("delete from productbom"));
        AddLine(5, 1, 10, 1);
        TProductBomSet bom;
        bom.OpenBom(1);
        Db().Execute(QStringLiteral("delete from productbom where Id=5"));
        AddLine(5, 2, 11, 8);

        bom.AddBomLine(Material(12, "M012", QVariant()));
        if (c.markDeleted) {
            ASSERT_TRUE(bom.Locate(QStringLiteral("Id"), 5));
            bom.MarkDeleted();
        } else {
            SetQty(bom, 5, 2);
        }
        // The list is cleared so the message checked is the one from this save.
        Prompter.Infos.clear();
        EXPECT_FALSE(bom.SaveRows());
        EXPECT_TRUE(Prompter.LastInfo().contains(QStringLiteral("M010"))) << Prompter.LastInfo().toStdString();
        EXPECT_EQ(StoredLines(), (std::vector<TStoredLine>{{5, 2, 11, 8.0}}));
        EXPECT_EQ(KeysInMemory(bom), (std::vector<int>{5, 0}));
        // The line marked deleted is hidden, so only the new line counts in the delete case.
        EXPECT_EQ(bom.RecordCount(), c.markDeleted ? 1 : 2);
    }
}

// A line added from a material has no quantity, and it is stored as 0.
TEST_P(TProductBomSetTest, AnEmptyQuantityIsSavedAsZero)
{
    TProductBomSet bom;
    bom.OpenBom(1);
    bom.AddBomLine(Material(10, "M010", 2.5));
    EXPECT_TRUE(bom.QtyFld()->IsNull());
    ASSERT_TRUE(bom.SaveRows()) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(StoredLines(), (std::vector<TStoredLine>{{1, 1, 10, 0.0}}));
}

// Each case adds its own line and sets its quantity. The amount shows two decimals: 0.075 × 3 is
// shown as 0.23, and a missing price or quantity gives 0.00.
TEST_P(TProductBomSetTest, TheAmountIsPriceTimesQuantityToTwoDecimals)
{
    const struct
    {
        QVariant price;
        QVariant qty;
        const char *shown;
    } cases[] = {{2.5, 3.0, "7.50"}, {0.075, 3.0, "0.23"}, {QVariant(), 3.0, "0.00"}, {2.5, QVariant(), "0.00"}};
    TProductBomSet bom;
    bom.OpenBom(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        bom.AddBomLine(Material(10, "M010", c.price));
        bom.Edit();
        bom.QtyFld()->SetAsVariant(c.qty);
        bom.Post();
        EXPECT_EQ(bom.FundFld()->DisplayText(), QString::fromUtf8(c.shown));
    }
}

TEST_P(TProductBomSetTest, WithoutPriceRightPriceAndAmountAreHidden)
{
    // Price and amount visibility is read from PriceVisible when the set is built. Quantity and
    // BomS01 stay visible, and the key stays hidden either way.
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        PriceVisible = visible;
        TProductBomSet bom;
        EXPECT_EQ(bom.MaterialPriceFld()->Visible(), visible);
        EXPECT_EQ(bom.FundFld()->Visible(), visible);
        EXPECT_TRUE(bom.QtyFld()->Visible());
        EXPECT_TRUE(bom.BomS01Fld()->Visible());
        EXPECT_FALSE(bom.IdFld()->Visible());
        EXPECT_EQ(bom.MaterialCodeFld()->Caption(), QStringLiteral("货号"));
        EXPECT_EQ(bom.FundFld()->Caption(), QStringLiteral("金额"));
        EXPECT_EQ(bom.BomS03Fld()->Caption(), QStringLiteral("描述03"));
    }
}

LANHE_DB_TEST_SUITE(TProductBomSetTest);

} // namespace
