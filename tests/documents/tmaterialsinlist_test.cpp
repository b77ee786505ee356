/*
 * Runs TMaterialsInList searches against three stored receipts. It checks that each filled
 * TMaterialsInWhere condition narrows the result, that several conditions combine, and that rows
 * come back in Id order. Found runs Search and walks the list from First to Eof collecting Ids, so
 * each case needs the previous conditions reset first.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tmaterialsinlist.h"
#include "documents/tmaterialsinwhere.h"
#include "masterdata/tcaptions.h"
#include "support/tschemadbtest.h"

#include <functional>
#include <memory>

namespace {

class TMaterialsInListTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        Captions = &m_captions;
        // Stored out of Id order, so the list's order shows.
        AddReceipt(3, "MI09120003", "2010-01-01 00:00:00", 1, 2, "li", "auditor", "O'Brien");
        AddReceipt(1, "MI09120001", "2009-12-01 00:00:00", 1, 1, "wang", "", "");
        AddReceipt(2, "MI09120002", "2009-12-31 23:59:00", -1, 1, "wang", "auditor", "退回");
        List = std::make_unique<TMaterialsInList>();
    }
    void TearDown() override
    {
        List.reset();
        Captions = nullptr;
        TSchemaDbTest::TearDown();
    }

    // Inserts one receipt row directly. An empty checkman is written as a typed null string, so
    // receipt 1 stores no auditor at all rather than an empty one.
    void AddReceipt(int id, const QString &code, const QString &bizDate, int signId, int typeId, const QString &billman,
                    const QString &checkman, const QString &notes)
    {
        Db().ExecSQL("insert into materialsin (Id, Code, BizDate, SignId, TypeId, Billman, Checkman, Notes) "
                     "values (:Id, :Code, :BizDate, :SignId, :TypeId, :Billman, :Checkman, :Notes)",
                     {{"Id", id},
                      {"Code", code},
                      {"BizDate", QDateTime::fromString(bizDate, "yyyy-MM-dd hh:mm:ss")},
                      {"SignId", signId},
                      {"TypeId", typeId},
                      {"Billman", billman},
                      {"Checkman", checkman.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(checkman)},
                      {"Notes", notes}});
    }

    QList<int> Found()
    {
        List->Search();
        QList<int> ids;
        for (List->First(); !List->Eof(); List->Next())
            ids << List->IdFld()->AsInteger();
        return ids;
    }

    std::unique_ptr<TMaterialsInList> List;

private:
    TCaptions m_captions;
};

TEST_P(TMaterialsInListTest, FindsTheReceiptsMatchingEveryGivenValueInIdOrder)
{
    struct TCase
    {
        const char *what;
        std::function<void(TMaterialsInWhere &)> fill;
        QList<int> ids;
    };
    // BizDate2 at midnight still finds receipt 2, stamped late on that day, so the upper date
    // covers the whole day. BizDate1 at midnight of the same day takes receipt 2 and the later
    // receipt 3. The value with quotes in the code condition is matched as plain text and finds no
    // receipt.
    const TCase cases[] = {
        {"nothing given", [](TMaterialsInWhere &) {}, {1, 2, 3}},
        {"the last day whole", [](TMaterialsInWhere &w) { w.BizDate2Fld()->SetAsDateTime(QDateTime(QDate(2009, 12, 31), QTime())); }, {1, 2}},
        {"from a day", [](TMaterialsInWhere &w) { w.BizDate1Fld()->SetAsDateTime(QDateTime(QDate(2009, 12, 31), QTime())); }, {2, 3}},
        {"part of the number", [](TMaterialsInWhere &w) { w.CodeFld()->SetAsString("0002"); }, {2}},
        {"type", [](TMaterialsInWhere &w) { w.TypeIdFld()->SetAsInteger(2); }, {3}},
        {"direction", [](TMaterialsInWhere &w) { w.SignIdFld()->SetAsInteger(-1); }, {2}},
        {"writer and auditor", [](TMaterialsInWhere &w) { w.BillmanFld()->SetAsString("wang"); w.CheckmanFld()->SetAsString("auditor"); }, {2}},
        {"a quote is text", [](TMaterialsInWhere &w) { w.NotesFld()->SetAsString("O'B"); }, {3}},
        {"a quote in a number finds nothing", [](TMaterialsInWhere &w) { w.CodeFld()->SetAsString("' or ''='"); }, {}},
    };
    for (const TCase &search : cases) {
        SCOPED_TRACE(search.what);
        // Without the reset, conditions filled by earlier cases would still apply to this one.
        List->Where()->Reset();
        search.fill(*List->Where());
        EXPECT_EQ(Found(), search.ids);
    }
    List->Where()->Reset();
    Found();
    // After an unfiltered search the last row is receipt 3 (direction 1). The row before it is
    // receipt 2, direction -1 and type 1, whose joined name columns MinSignName and MinTypeName
    // are checked next.
    List->Last();
    EXPECT_EQ(List->SignIdFld()->AsInteger(), 1);
    List->Prior();
    EXPECT_EQ(List->FieldByName("MinSignName")->AsString(), QStringLiteral("退库"));
    EXPECT_EQ(List->FieldByName("MinTypeName")->AsString(), QStringLiteral("采购入库"));
}

LANHE_DB_TEST_SUITE(TMaterialsInListTest);

} // namespace
