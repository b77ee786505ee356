/*
 * Tests the data sets behind production progress: per-order receipt and return sums in
 * TTouchanProgressSet, need against net issue per material for one order in TTourchanMRLSet, and
 * one order's receipt lines in TTourchanInsSet. The fixture's SetUp adds two products and four
 * materials on top of the base database. Cell and Rows turn each set into strings, so a whole
 * result compares as one list.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "production/ttouchanset.h"
#include "production/ttouchanprogressset.h"
#include "production/ttourchaninsset.h"
#include "production/ttourchanmrlset.h"
#include "tprogressdbtest.h"

#include <QStringList>

namespace {

// A value as the rows below are written: "-" for an empty cell, numbers without trailing zeros.
QString Cell(const TField *field)
{
    // Null is checked first, so an empty float cell reads "-" rather than 0.
    if (field->AsVariant().isNull())
        return QStringLiteral("-");
    // QString::number drops trailing zeros: 15.0 prints as 15, while 12.5 stays 12.5.
    if (field->Kind() == TFieldKind::Float)
        return QString::number(field->AsFloat());
    return field->AsString();
}

// Every row of the set, its fields' cells joined by blanks; the set is left on its first row.
QStringList Rows(TDataSet &set, const QList<const TField *> &fields)
{
    QStringList rows;
    // The field pointers follow the set's current row, so moving the cursor is what changes the
    // values read.
    for (set.First(); !set.Eof(); set.Next()) {
        QStringList cells;
        for (const TField *field : fields)
            cells << Cell(field);
        rows << cells.join(QLatin1Char(' '));
    }
    // Rewinding leaves the set on row 0, which the progress test checks with CurrentRow.
    set.First();
    return rows;
}

class TProgressSetsTest : public TProgressDbTest
{
protected:
    void SetUp() override
    {
        TProgressDbTest::SetUp();
        // If the base setup skipped or failed, no rows are inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        InsertProduct(1, QStringLiteral("JG-01"), QStringLiteral("机柜"));
        InsertProduct(2, QStringLiteral("PD-02"), QStringLiteral("配电箱"));
        InsertMaterial(1, QStringLiteral("GB-15"), QStringLiteral("冷轧钢板"));
        InsertMaterial(2, QStringLiteral("LS-08"), QStringLiteral("六角螺栓"));
        InsertMaterial(3, QStringLiteral("MS-01"), QStringLiteral("门锁"));
        InsertMaterial(4, QStringLiteral("FP-60"), QStringLiteral("风扇"));
    }

    QStringList MrlRows(int touchanId)
    {
        TTourchanMRLSet set;
        set.Load(touchanId);
        // The rows are expected to leave TouchanId empty, unless there are no rows at all.
        EXPECT_TRUE(set.TouchanIdFld()->AsVariant().isNull() || set.IsEmpty());
        return Rows(set, {set.MaterialCodeFld(), set.QtyRequiredFld(), set.QtyUsedFld(), set.QtyUnusedFld()});
    }
};

TEST_P(TProgressSetsTest, ProgressSumsReceiptsAndReturnsPerOrderAuditedOrNot)
{
    // Inserted out of key order, and order 3 updated last: the list still follows the order Id.
    InsertOrder(4, 2, 8, QStringLiteral("完工"));
    InsertOrder(1, 1, 10);
    InsertOrder(3, 2, 20, QStringLiteral("暂停"));
    InsertOrder(2, 1, 30, QString());
    InsertOrder(5, 1, -1);
    Db().Execute(QStringLiteral("update touchans set Status='执行' where Id=3"));
    // Worked sums: order 2 receives 10 + 5 = 15 and returns 3, so (15 − 3) / 30 gives 40; order 4
    // receives 6 + 2 = 8 of 8, so 100; order 3 only returns 4 + 1.5 = 5.5, so −5.5 / 20 gives
    // −27.5.
    InsertReceipt(1, QStringLiteral("2012-03-02"), 1, true, {{1, 2, 10}, {2, 4, 6}});
    InsertReceipt(2, QStringLiteral("2012-03-03"), 1, false, {{3, 2, 5}, {4, 4, 2}});
    InsertReceipt(3, QStringLiteral("2012-03-04"), -1, true, {{5, 2, 3}});
    InsertReceipt(4, QStringLiteral("2012-03-05"), -1, false, {{6, 3, 4}, {7, 3, 1.5}});

    TTouchanProgressSet set;
    set.Load();
    const QStringList expected = {
        "1 1 JG-01 机柜 机柜规格 台 100 - - 0",        // nothing received: both empty
        "2 1 JG-01 机柜 机柜规格 台 100 15 3 40",      // 10 and 5 (unaudited) received, 3 returned, of 30
        "3 2 PD-02 配电箱 配电箱规格 台 200 - 5.5 -27.5", // returns only, of 20
        "4 2 PD-02 配电箱 配电箱规格 台 200 8 - 100",    // completed orders are listed too
        "5 1 JG-01 机柜 机柜规格 台 100 - - -",        // no quantity ordered: no progress
    };
    EXPECT_EQ(Rows(set, {set.TouchanIdFld(), set.ProductIdFld(), set.ProductCodeFld(), set.ProductNameFld(),
                         set.ProductS1Fld(), set.ProductS5Fld(), set.ProductF1Fld(), set.QtyInFld(), set.QtyOutFld(),
                         set.ProgressFld()}),
              expected);
    EXPECT_EQ(set.CurrentRow(), 0);
}

TEST_P(TProgressSetsTest, ProgressCaptionsFollowTheCompanysWordsAndAnEmptyDatabaseGivesNoRow)
{
    // The caption is changed before Load, and the S1 label below follows it.
    Captions->Product.S1 = QStringLiteral("规格型号");
    TTouchanProgressSet set;
    set.Load();
    EXPECT_TRUE(set.Active());
    EXPECT_TRUE(set.IsEmpty());
    QStringList captions;
    for (const TField *field : {set.TouchanIdFld(), set.ProductCodeFld(), set.ProductS1Fld(), set.QtyInFld(),
                                set.QtyOutFld(), set.ProgressFld()})
        captions << field->DisplayLabel();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("TouchanId"), Captions->Product.Code, QStringLiteral("规格型号"),
                                     QStringLiteral("成品|入库"), QStringLiteral("成品|退库"), QStringLiteral("进度")}));
}

TEST_P(TProgressSetsTest, IssueViewSetsTheBillsNeedAgainstNetIssuedPerMaterial)
{
    // Each case gets its own product with two orders of 10: caseId × 2 is the one viewed and
    // caseId × 2 + 1 only takes the other-order issues. In the first case the need is 10 × 2 = 20,
    // used is 25 − 3 = 22 and still to issue is 20 − 22 = −2. In the second, GB-15 is needed 10 ×
    // 2 + 10 × 0.5 = 25.
    const struct
    {
        const char *name;
        QList<QPair<int, double>> bom; // material, quantity per product, in line order
        QList<QList<TProgressDbTest::TLine>> issues, returns, otherOrder;
        bool issuesAudited;
        QStringList rows; // code, required, used, still to issue
    } cases[] = {
        {"25 issued and 3 returned against 2 per product of 10",
         {{1, 2}},
         {{{1, 1, 25}}},
         {{{2, 1, 3}}},
         {},
         true,
         {"GB-15 20 22 -2"}},
        {"a material on two lines is required twice and counted issued once",
         {{1, 2}, {2, 1.5}, {1, 0.5}},
         {{{1, 1, 25}, {2, 2, 15}}},
         {{{3, 1, 3}}},
         {},
         true,
         {"GB-15 25 22 3", "LS-08 15 15 0"}},
        {"nothing issued", {{3, 1}, {1, 2}}, {}, {}, {}, true, {"MS-01 10 - 10", "GB-15 20 - 20"}},
        {"issued but not on the bill, and issued to another order",
         {{1, 2}},
         {{{1, 4, 5}}},
         {},
         {{{2, 1, 7}}},
         true,
         {"GB-15 20 - 20"}},
        {"unaudited issues and returns count", {{1, 2}}, {{{1, 1, 7}}, {{2, 1, 1}}}, {{{3, 1, 2}}}, {}, false,
         {"GB-15 20 6 14"}},
    };
    // Kept across cases so document Ids and line keys (documentId × 10 + dlId) never repeat in the
    // shared tables.
    int documentId = 0;
    int caseId = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++caseId;
        // Product Ids start at 11, clear of products 1 and 2 from SetUp.
        const int productId = 10 + caseId;
        InsertProduct(productId, QStringLiteral("P%1").arg(caseId), QStringLiteral("产品%1").arg(caseId));
        InsertOrder(caseId * 2, productId, 10);
        InsertOrder(caseId * 2 + 1, productId, 10);
        for (int i = 0; i < c.bom.size(); ++i)
            InsertBomLine(caseId * 10 + i, productId, c.bom[i].first, c.bom[i].second);
        auto issue = [&](int touchanId, int signId, const QList<TProgressDbTest::TLine> &lines) {
            ++documentId;
            QList<TProgressDbTest::TLine> keyed;
            for (const TProgressDbTest::TLine &line : lines)
                keyed << TProgressDbTest::TLine{documentId * 10 + line.dlId, line.target, line.qty};
            InsertIssue(documentId, touchanId, signId, c.issuesAudited, keyed);
        };
        for (const auto &lines : c.issues)
            issue(caseId * 2, 1, lines);
        for (const auto &lines : c.returns)
            issue(caseId * 2, -1, lines);
        for (const auto &lines : c.otherOrder)
            issue(caseId * 2 + 1, 1, lines);
        EXPECT_EQ(MrlRows(caseId * 2), c.rows);
    }
}

TEST_P(TProgressSetsTest, IssueViewOfAnOrderWithoutQuantityOrThatIsGone)
{
    // With no ordered quantity the need and still-to-issue come out 0, and nothing issued shows as
    // "-".
    InsertOrder(1, 1, -1);
    InsertBomLine(1, 1, 1, 2);
    TTourchanMRLSet set;
    set.Load(1);
    EXPECT_EQ(Rows(set, {set.MaterialIdFld(), set.MaterialCodeFld(), set.MaterialNameFld(), set.MaterialS1Fld(),
                         set.QtyRequiredFld(), set.QtyUsedFld(), set.QtyUnusedFld()}),
              QStringList{"1 GB-15 冷轧钢板 冷轧钢板规格 0 - 0"});
    // The set's Touchans holds the viewed order's row, joined with its product.
    EXPECT_EQ(set.Touchans()->RecordCount(), 1);
    EXPECT_EQ(set.Touchans()->ProductNameFld()->AsString(), QStringLiteral("机柜"));

    // Reloading with an Id that has no order empties both the set and its Touchans.
    set.Load(99);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_TRUE(set.Touchans()->IsEmpty());
}

TEST_P(TProgressSetsTest, ReceiptViewListsLinesByDateDocumentAndLine)
{
    InsertOrder(1, 1, 50);
    InsertOrder(2, 1, 50);
    // Document 5 is dated before document 2; documents 3 and 4 share a date, their lines keyed
    // out of entry order.
    InsertReceipt(2, QStringLiteral("2012-03-10"), 1, true, {{20, 1, 10}});
    InsertReceipt(5, QStringLiteral("2012-03-05"), 1, false, {{50, 1, 4}, {51, 2, 9}});
    InsertReceipt(4, QStringLiteral("2012-03-12"), -1, false, {{41, 1, 3}});
    InsertReceipt(3, QStringLiteral("2012-03-12"), 1, true, {{31, 1, 6}, {30, 1, 2}});

    TTourchanInsSet set;
    set.Load(1);
    const QStringList expected = {"50 PI12030005 2012-03-05 4 - 行50 单据5 张三 -",
                                  "20 PI12030002 2012-03-10 10 - 行20 单据2 张三 李四",
                                  "30 PI12030003 2012-03-12 2 - 行30 单据3 张三 李四",
                                  "31 PI12030003 2012-03-12 6 - 行31 单据3 张三 李四",
                                  "41 PI12030004 2012-03-12 - 3 行41 单据4 张三 -"};
    QStringList rows;
    for (set.First(); !set.Eof(); set.Next())
        rows << QStringList{Cell(set.dlIdFld()), Cell(set.BillCodeFld()), set.BizDateFld()->DisplayText(),
                            Cell(set.QtyinFld()), Cell(set.QtyoutFld()), Cell(set.dlNoteFld()), Cell(set.NotesFld()),
                            Cell(set.BillmanFld()), Cell(set.CheckmanFld())}
                    .join(QLatin1Char(' '));
    EXPECT_EQ(rows, expected);
    set.First();
    // The first row is from document 5, which is unaudited.
    EXPECT_TRUE(set.CheckTimeFld()->AsVariant().isNull()) << "unaudited: no audit time";
    // Touchans carries order 1's quantity of 50.
    EXPECT_EQ(set.Touchans()->QtyFld()->AsFloat(), 50);

    const QStringList captions = {set.BillCodeFld()->DisplayLabel(), set.BizDateFld()->DisplayLabel(),
                                  set.QtyinFld()->DisplayLabel(),    set.QtyoutFld()->DisplayLabel(),
                                  set.dlNoteFld()->DisplayLabel(),   set.NotesFld()->DisplayLabel(),
                                  set.BillmanFld()->DisplayLabel(),  set.BillTimeFld()->DisplayLabel(),
                                  set.CheckmanFld()->DisplayLabel(), set.CheckTimeFld()->DisplayLabel()};
    // Notes and dlNote share the caption 备注.
    EXPECT_EQ(captions, (QStringList{"单号", "日期", "产品|入库", "产品|退库", "备注", "备注", "制单人", "制单时间",
                                     "审核人", "审核时间"}));
}

LANHE_DB_TEST_SUITE(TProgressSetsTest);

} // namespace
