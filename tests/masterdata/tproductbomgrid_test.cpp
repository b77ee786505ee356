/*
 * Tests the grid that edits one product's BOM lines: which columns can be edited, the footer
 * total, hiding prices, and the export right. SetUp stores one line of quantity 3 for a material
 * priced 2.5, so the amount is 3 × 2.5 = 7.50.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/ui/tproductbomgrid.h"
#include "tmaterialdbtest.h"

namespace {

class TProductBomGridTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (1, '01', 'P001', '机柜')");
        Db().Execute("insert into Materials (Id, ClassId, Code, Name, Price) values (10, '01', 'M010', '冷轧钢板', 2.5)");
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 10, 3)");
    }

    // A column the grid does not have counts as not editable, so a hidden or missing field fails
    // the editable checks.
    static bool Editable(const TProductBomGrid &grid, const QString &field)
    {
        const int column = grid.FindColumn(field);
        return column >= 0 && grid.ColumnEditable(column);
    }
};

TEST_P(TProductBomGridTest, OnlyWhatBelongsToTheLineIsEditedAndTheFooterSumsTheAmounts)
{
    TProductBomGrid grid;
    EXPECT_EQ(grid.LayoutId(), 4);
    grid.BomSet()->OpenBom(1);
    // Columns taken from the material, and the computed amount, are read-only. Only the line's own
    // quantity, notes and BomS fields can be edited.
    for (const QString field : {"MaterialCode", "MaterialName", "MaterialS1", "MaterialS5", "MaterialPrice", "Fund"})
        EXPECT_FALSE(Editable(grid, field)) << field.toStdString();
    for (const QString field : {"Qty", "Notes", "BomS01", "BomS03"})
        EXPECT_TRUE(Editable(grid, field)) << field.toStdString();
    EXPECT_EQ(grid.FooterText(grid.FindColumn("Fund")), "7.50");

    // This switch overrides even the line's own columns.
    grid.SetAllColumnsReadOnly();
    EXPECT_FALSE(Editable(grid, "Qty"));
}

TEST_P(TProductBomGridTest, WithoutPricesNeitherPriceNorAmountShows)
{
    PriceVisible = false;
    TProductBomGrid grid;
    grid.BomSet()->OpenBom(1);
    for (const QString field : {"MaterialPrice", "Fund"}) {
        const int column = grid.FindColumn(field);
        // A price column may be missing or merely hidden; either way it must not show.
        EXPECT_TRUE(column < 0 || !grid.Column(column).Visible) << field.toStdString();
    }
    EXPECT_TRUE(Editable(grid, "Qty"));
}

// Right 10004 only contains the digits of 14 and does not grant it. Each of the three export paths
// must stop with EAbort and a message naming right 14.
TEST_P(TProductBomGridTest, ExportsNeedRightFourteenNotTheGeneralExportRight)
{
    Operator.Rights = ",10004,";
    TProductBomGrid grid;
    grid.BomSet()->OpenBom(1);
    EXPECT_THROW(grid.SaveToExcelClick(), EAbort);
    EXPECT_THROW(grid.SaveToHtmlClick(), EAbort);
    EXPECT_THROW(grid.ExportClick(), EAbort);
    ASSERT_EQ(Prompter.Infos.size(), 3);
    for (const QString &info : Prompter.Infos)
        EXPECT_TRUE(info.contains("(14)")) << info.toStdString();
}

LANHE_DB_TEST_SUITE(TProductBomGridTest);

} // namespace
