/*
 * Runs one set of search cases over the three document lists: material receipts, material issues
 * and product receipts. Each kind's table gets three documents stored out of Id order. Each case
 * resets the list's TBillWhere, fills some values, and collects the Ids that Search returns. After
 * the cases, each list is checked for its column layout, its direction caption and the direction
 * name of the return document. The global Captions points at the fixture's own object only while a
 * test runs.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tmaterialsinlist.h"
#include "documents/tmaterialsoutlist.h"
#include "documents/tproductsinlist.h"
#include "masterdata/tcaptions.h"
#include "support/tschemadbtest.h"

#include <functional>
#include <memory>

namespace {

// The three document lists share their search; what differs is the table searched, the lookup
// that names the direction, and the receipt type only receipts have.
struct TKind
{
    // Table the fixture inserts this kind's documents into.
    const char *table;
    // Builds a fresh list of this kind.
    std::function<std::unique_ptr<TBillList>()> make;
    // Name of the direction lookup field, which differs per kind.
    const char *signName;
    // Direction text expected for the document stored with SignId -1.
    const char *returnName;
    // Expected field order after a search.
    QStringList columns;
};

// The five columns every kind ends with.
const QStringList Trailing{"Billman", "BillTime", "Checkman", "CheckTime", "Notes"};

const TKind Kinds[] = {
    {"materialsin", [] { return std::make_unique<TMaterialsInList>(); }, "MinSignName", "退库",
     QStringList{"Id", "Code", "BizDate", "SignId", "MinSignName", "TypeId", "MinTypeName"} + Trailing},
    {"materialsout", [] { return std::make_unique<TMaterialsOutList>(); }, "MoutSignName", "退料",
     QStringList{"Id", "Code", "BizDate", "SignId", "MoutSignName"} + Trailing},
    {"productsin", [] { return std::make_unique<TProductsinList>(); }, "PinSignName", "退库",
     QStringList{"Id", "Code", "BizDate", "SignId", "PinSignName"} + Trailing},
};

class TBillListTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        // The lists read their captions through this global, so it must point at a live object
        // during the test.
        Captions = &m_captions;
    }
    void TearDown() override
    {
        // Cleared before the fixture's TCaptions is destroyed, so the global never dangles.
        Captions = nullptr;
        TSchemaDbTest::TearDown();
    }

    // Stored out of Id order, so the list's order shows.
    void AddDocuments(const QString &table)
    {
        AddDocument(table, 3, "X09120003", "2010-01-01 00:00:00", 1, "li", "auditor", "O'Brien");
        AddDocument(table, 1, "X09120001", "2009-12-01 00:00:00", 1, "wang", "", "");
        // The only return document (SignId -1), used by the direction search and the
        // direction-name check.
        AddDocument(table, 2, "X09120002", "2009-12-31 23:59:00", -1, "wang", "auditor", "退回");
    }

    void AddDocument(const QString &table, int id, const QString &code, const QString &bizDate, int signId,
                     const QString &billman, const QString &checkman, const QString &notes)
    {
        // The table name is spliced in with arg; every value is bound as a parameter.
        Db().ExecSQL(QStringLiteral("insert into %1 (Id, Code, BizDate, SignId, Billman, Checkman, Notes) "
                                    "values (:Id, :Code, :BizDate, :SignId, :Billman, :Checkman, :Notes)")
                         .arg(table),
                     {{"Id", id},
                      {"Code", code},
                      {"BizDate", QDateTime::fromString(bizDate, "yyyy-MM-dd hh:mm:ss")},
                      {"SignId", signId},
                      {"Billman", billman},
                      {"Checkman", checkman.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(checkman)},
                      {"Notes", notes}});
    }

    static QList<int> Found(TBillList &list)
    {
        // Search reruns the query with the Where values as they are now, so the walk below sees
        // this case's filter.
        list.Search();
        QList<int> ids;
        for (list.First(); !list.Eof(); list.Next())
            ids << list.IdFld()->AsInteger();
        return ids;
    }

private:
    TCaptions m_captions;
};

TEST_P(TBillListTest, EachKindFindsItsDocumentsMatchingEveryGivenValueInIdOrder)
{
    struct TCase
    {
        const char *what;
        std::function<void(TBillWhere &)> fill;
        QList<int> ids;
    };
    // Expected Ids are always ascending, whatever the insertion order. Both day-range bounds are
    // midnight of one day, yet the 23:59 document is found, so the upper bound covers the whole
    // day. A quote in Notes is matched as text, and quoted SQL in Code or Billman matches nothing.
    const TCase cases[] = {
        {"nothing given", [](TBillWhere &) {}, {1, 2, 3}},
        {"a day range", [](TBillWhere &w) {
             w.BizDate1Fld()->SetAsDateTime(QDateTime(QDate(2009, 12, 31), QTime()));
             w.BizDate2Fld()->SetAsDateTime(QDateTime(QDate(2009, 12, 31), QTime()));
         }, {2}},
        {"part of the number", [](TBillWhere &w) { w.CodeFld()->SetAsString("0003"); }, {3}},
        {"direction", [](TBillWhere &w) { w.SignIdFld()->SetAsInteger(-1); }, {2}},
        {"writer and auditor", [](TBillWhere &w) { w.BillmanFld()->SetAsString("wang"); w.CheckmanFld()->SetAsString("auditor"); }, {2}},
        {"a quote is text", [](TBillWhere &w) { w.NotesFld()->SetAsString("O'B"); }, {3}},
        {"a quote in a number finds nothing", [](TBillWhere &w) { w.CodeFld()->SetAsString("' or ''='"); }, {}},
        {"a quote in a writer finds nothing", [](TBillWhere &w) { w.BillmanFld()->SetAsString("x' or '1'='1"); }, {}},
    };
    for (const TKind &kind : Kinds) {
        SCOPED_TRACE(kind.table);
        // Documents go only into this kind's table; the other kinds' tables stay empty.
        AddDocuments(kind.table);
        const std::unique_ptr<TBillList> list = kind.make();
        for (const TCase &search : cases) {
            SCOPED_TRACE(search.what);
            // Clears the previous case's values before this case fills its own.
            list->Where()->Reset();
            search.fill(*list->Where());
            EXPECT_EQ(Found(*list), search.ids);
        }
        // One more unfiltered search, so the column and direction checks see all three rows.
        list->Where()->Reset();
        Found(*list);
        QStringList columns;
        for (int i = 0; i < list->FieldCount(); ++i)
            columns << list->Field(i)->FieldName();
        EXPECT_EQ(columns, kind.columns);
        EXPECT_EQ(list->FieldByName(kind.signName)->Caption(), QStringLiteral("方向"));
        list->First();
        // In Id order the second row is Id 2, the return document.
        list->Next();
        EXPECT_EQ(list->FieldByName(kind.signName)->AsString(), QString::fromUtf8(kind.returnName));
    }
}

LANHE_DB_TEST_SUITE(TBillListTest);

} // namespace
