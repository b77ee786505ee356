/*
 * Checks TMaterialsIndl, the detail-line dataset of a materials receipt. Posting a line derives
 * its amount from quantity and price. A list of RMaterialIndl records loads into rows and reads
 * back in row order. The fixture points the global Captions at its own TCaptions for each test and
 * clears it afterwards, so no global pointer outlives the fixture member.
 */
#include "core/tglobals.h"
#include "documents/tmaterialsindl.h"
#include "masterdata/tcaptions.h"

#include <gtest/gtest.h>

namespace {

class TMaterialsIndlTest : public ::testing::Test
{
protected:
    void SetUp() override { Captions = &m_captions; }
    void TearDown() override { Captions = nullptr; }

private:
    TCaptions m_captions;
};

TEST_F(TMaterialsIndlTest, AmountFollowsQuantityAndPriceWhenBothAreGiven)
{
    struct TCase
    {
        QVariant qty;
        QVariant price;
        QVariant fund;
        double expected;
    };
    // Once both quantity and price are given and the price is nonzero, the amount is quantity
    // times price to two decimals, e.g. -2 × 1.125 = -2.25. Otherwise Post keeps the amount typed
    // into FundFld.
    const TCase cases[] = {
        {1.0, 1.005, QVariant(), 1.01},  // rounded half away from zero, as shown
        {3.0, 0.0, 7.5, 7.5},            // no price: the typed amount stays
        {QVariant(), 2.0, 4.0, 4.0},     // no quantity either
        {-2.0, 1.125, QVariant(), -2.25},
    };
    TMaterialsIndl lines;
    for (const TCase &line : cases) {
        lines.Append();
        lines.QtyFld()->SetAsVariant(line.qty);
        lines.PriceFld()->SetAsVariant(line.price);
        lines.FundFld()->SetAsVariant(line.fund);
        lines.Post();
        EXPECT_DOUBLE_EQ(lines.FundFld()->AsFloat(), line.expected);
    }
}

TEST_F(TMaterialsIndlTest, RecordsGoInAndComeOutInRowOrder)
{
    RMaterialIndl requisitioned;
    requisitioned.dlId = 7;
    requisitioned.MaterialId = 3;
    requisitioned.MaterialCode = "M3";
    requisitioned.Qty = 2.0;
    requisitioned.Price = 1.5;
    requisitioned.AppId = 9;
    requisitioned.AppCode = "MA09120001";
    RMaterialIndl other;
    other.MaterialId = 4;
    other.Qty = 1.0;

    TMaterialsIndl lines;
    // Loading leaves the cursor on row 0. Each loaded row's amount is derived as well: 2 × 1.5
    // gives 3.0 for the first record.
    lines.SetAsDatas({requisitioned, other});
    EXPECT_EQ(lines.CurrentRow(), 0);
    lines.Next();
    lines.Edit();
    lines.dlNoteFld()->SetAsString("pending");
    const RMaterialIndls out = lines.AsDatas();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].dlId, 7);
    EXPECT_EQ(out[0].AppId.toInt(), 9);
    EXPECT_EQ(out[0].AppCode, "MA09120001");
    EXPECT_DOUBLE_EQ(out[0].Fund.toDouble(), 3.0) << "appended rows get their amount too";
    EXPECT_TRUE(out[1].AppId.isNull());
    EXPECT_EQ(out[1].dlNote, "pending") << "the edit under way counts";
    // Reading every row back still leaves the cursor on the row whose edit is open.
    EXPECT_EQ(lines.CurrentRow(), 1);
}

} // namespace
