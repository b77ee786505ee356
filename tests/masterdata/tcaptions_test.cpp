/*
 * Tests TCaptions, the process-wide captions for products, materials, BOM lines, orders, bills and
 * grid commands, and how LoadCaptions fills them from keyvalue rows 1000 to 1099. DefaultCaptions
 * pairs each caption with its default text and its storage key, where 0 marks a fixed caption that
 * is never loaded. The CAPTION macro builds an accessor lambda for each member, so one loop can
 * check every caption. The Settings and Captions globals point at the fixture's objects, and a
 * test re-points them at fresh ones to imitate a new start.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "schema/tdefaultcaptions.h"
#include "tcaptionsdbtest.h"
#include "users/tkeyvalue2.h"

#include <QSqlQuery>

namespace {

struct TCaptionCase
{
    // 0 for a fixed caption.
    int key;
    const char *text;
    // Reads the caption member under test from a given TCaptions.
    std::function<QString(const TCaptions &)> caption;
};

// Expands to {key, text, lambda returning c.member}, so each table row names its member only once.
#define CAPTION(key, text, member) {key, text, [](const TCaptions &c) { return c.member; }}

const TCaptionCase DefaultCaptions[] = {
    CAPTION(1001, "助查码", Product.LookId),     CAPTION(0, "分类编码", Product.ClassId),
    CAPTION(1003, "货号", Product.Code),         CAPTION(1004, "品名", Product.Name),
    CAPTION(1005, "规格", Product.S1),           CAPTION(1006, "型号", Product.S2),
    CAPTION(1007, "品牌", Product.S3),           CAPTION(1008, "包装", Product.S4),
    CAPTION(1009, "单位", Product.S5),           CAPTION(1010, "入库价", Product.F1),
    CAPTION(1011, "出库价", Product.F2),         CAPTION(1012, "库存下限", Product.F3),
    CAPTION(1013, "库存上限", Product.F4),       CAPTION(1014, "其他", Product.F5),
    CAPTION(1015, "备注", Product.Notes),

    CAPTION(1016, "助查码", Material.LookId),    CAPTION(0, "分类编码", Material.ClassId),
    CAPTION(1018, "货号", Material.Code),        CAPTION(1019, "品名", Material.Name),
    CAPTION(1020, "规格", Material.S1),          CAPTION(1021, "型号", Material.S2),
    CAPTION(1022, "品牌", Material.S3),          CAPTION(1023, "包装", Material.S4),
    CAPTION(1024, "单位", Material.S5),          CAPTION(0, "价格", Material.Price),
    CAPTION(1026, "出库价", Material.F2),        CAPTION(1027, "库存下限", Material.F3),
    CAPTION(1028, "库存上限", Material.F4),      CAPTION(1029, "其他", Material.F5),
    CAPTION(0, "备注", Material.Notes),          CAPTION(0, "库存", Material.Stock),

    CAPTION(0, "数量", Bom.Qty),                 CAPTION(0, "备注", Bom.Notes),
    CAPTION(1031, "描述01", Bom.BomS01),         CAPTION(1032, "描述02", Bom.BomS02),
    CAPTION(1033, "描述03", Bom.BomS03),

    CAPTION(0, "状态", Order.State),             CAPTION(0, "投产日期", Order.StartDate),
    CAPTION(0, "投产数量", Order.Qty),           CAPTION(0, "备注", Order.Notes),
    CAPTION(0, "完工日期", Order.FinishDate),    CAPTION(0, "完成数量", Order.FinishQty),
    CAPTION(0, "完工备注", Order.FinishNotes),   CAPTION(0, "物料|需求", Order.RequireQty),
    CAPTION(0, "物料|库存", Order.StockQty),     CAPTION(0, "物料|短缺", Order.ShortQty),

    CAPTION(0, "单号", Bill.Code),               CAPTION(0, "日期", Bill.BizDate),
    CAPTION(0, "方向", Bill.SignId),             CAPTION(0, "制单人", Bill.Billman),
    CAPTION(0, "制单时间", Bill.BillTime),       CAPTION(0, "审核人", Bill.Checkman),
    CAPTION(0, "审核时间", Bill.CheckTime),      CAPTION(0, "备注", Bill.Notes),
    CAPTION(0, "数量", Bill.Qty),                CAPTION(0, "单价", Bill.Price),
    CAPTION(0, "金额", Bill.Fund),               CAPTION(0, "备注", Bill.dlNotes),

    CAPTION(0, "单号", ProductBill.Code),        CAPTION(0, "日期", ProductBill.BizDate),
    CAPTION(0, "方向", ProductBill.SignId),      CAPTION(0, "制单人", ProductBill.Billman),
    CAPTION(0, "制单时间", ProductBill.BillTime), CAPTION(0, "审核人", ProductBill.Checkman),
    CAPTION(0, "审核时间", ProductBill.CheckTime), CAPTION(0, "备注", ProductBill.Notes),
    CAPTION(0, "数量", ProductBill.Qty),         CAPTION(0, "单价", ProductBill.Price),
    CAPTION(0, "金额", ProductBill.Fund),        CAPTION(0, "备注", ProductBill.dlNotes),

    CAPTION(0, "添加", GridCommands.Add),        CAPTION(0, "修改", GridCommands.Edit),
    CAPTION(0, "删除", GridCommands.Delete),
};

#undef CAPTION

class TCaptionsTest : public TCaptionsDbTest
{
protected:
    int CaptionRows()
    {
        // Counts the stored caption rows, whose keys lie in 1000 to 1099.
        QSqlQuery query = Db().Select("select count(*) from keyvalue where KeyId between 1000 and 1099");
        query.next();
        return query.value(0).toInt();
    }
};

TEST_P(TCaptionsTest, ANewDatabaseStartsWithEveryDefaultCaption)
{
    // Before loading, the defaults are in effect; a new database holds them under their keys,
    // so loading changes nothing.
    for (bool loaded : {false, true}) {
        // The same checks run once before LoadCaptions and once after. Passing both ways shows the
        // stored rows equal the defaults.
        if (loaded)
            LoadCaptions();
        for (const TCaptionCase &c : DefaultCaptions)
            EXPECT_EQ(c.caption(*Captions), QString::fromUtf8(c.text)) << c.key << " " << c.text << " loaded " << loaded;
    }
    for (const TCaptionCase &c : DefaultCaptions) {
        if (c.key) {
            // Only keyed captions are stored, and TKeyValue2 reads each one back by its key.
            EXPECT_EQ(TKeyValue2().GetStr(c.key), QString::fromUtf8(c.text)) << c.key;
        }
    }
    // 29 is the number of keyed rows in DefaultCaptions: 14 for products, 12 for materials and 3
    // for BOM lines.
    EXPECT_EQ(CaptionRows(), 29);
    EXPECT_EQ(TDefaultCaptions::Texts().size(), 29);
}

TEST_P(TCaptionsTest, DatabaseWithoutCaptionKeysShowsEmptyCaptionsAndHasTheKeysAfterwards)
{
    // With every caption key removed, each keyed caption loads as an empty string. Fixed captions
    // keep their defaults, and the 29 rows are written again.
    Db().Execute("delete from keyvalue where KeyId between 1000 and 1099");
    LoadCaptions();
    for (const TCaptionCase &c : DefaultCaptions)
        EXPECT_EQ(c.caption(*Captions), c.key ? QString() : QString::fromUtf8(c.text)) << c.key << " " << c.text;
    EXPECT_EQ(CaptionRows(), 29);
}

TEST_P(TCaptionsTest, RenamedCaptionsAndRememberedPositionsTakeEffectAtTheNextStart)
{
    // Setting values does not touch the captions already loaded. They change only when a fresh
    // TCaptions is loaded.
    Settings->SetStr(1020, "颜色");
    Settings->SetStr(1005, "尺码");
    Settings->SetStr(1033, "工序");
    // Keys 101 and 102 supply ProductSearchField and MaterialSearchField at load.
    Settings->SetInt(101, 3);
    Settings->SetInt(102, 4);
    // This run keeps the captions it started with.
    EXPECT_EQ(Captions->Material.S1, "规格");

    TKeyValue2 settings;
    TCaptions captions;
    // Pointing the globals at fresh local objects plays the next start. Keys left unchanged, such
    // as 1021, still give their defaults.
    Settings = &settings;
    Captions = &captions;
    LoadCaptions();
    EXPECT_EQ(captions.Material.S1, "颜色");
    EXPECT_EQ(captions.Product.S1, "尺码");
    EXPECT_EQ(captions.Bom.BomS03, "工序");
    EXPECT_EQ(captions.Material.S2, "型号");
    EXPECT_EQ(captions.Material.Price, "价格");
    EXPECT_EQ(ProductSearchField, 3);
    EXPECT_EQ(MaterialSearchField, 4);
}

LANHE_DB_TEST_SUITE(TCaptionsTest);

} // namespace
