/*
 * Tests TCondition, which builds search clauses in call order both as a parameterised where
 * clause, with parameters named Where1, Where2 and so on, and as a filter text with the values
 * written in for TRecordSet. Empty values add no clause, and an empty condition gives no where at
 * all and switches a record set's filter off. The database tests load the same rows on each engine
 * and check that the statement and a filter on the loaded rows find the same Ids, even for text
 * with quotes, wildcards, backslashes, umlauts and NULs.
 */
#include "core/tcondition.h"
#include "core/tdatabase.h"
#include "core/trecordset.h"
#include "support/tdbtest.h"

namespace {

TEST(TConditionTest, ClausesFollowTheCallOrderAndSkipEmptyValues)
{
    TCondition condition;
    // Contains with empty text, a null integer and an empty EqualsText add nothing, while -1
    // counts as a real value. DateTo at 15:30 on the last day becomes a strict < on the next day,
    // so the whole last day is in.
    condition.DateFrom("BizDate", QDate(2009, 12, 1))
        .DateTo("BizDate", QDateTime(QDate(2009, 12, 31), QTime(15, 30)))
        .Contains("Code", "")
        .EqualsInteger("TypeId", QVariant())
        .EqualsInteger("SignId", -1)
        .EqualsText("Billman", QStringLiteral("O'Neil"))
        .EqualsText("Checkman", "")
        .Contains("Notes", "50%");
    // Statement appends the where clause straight after the given text, hence the double space.
    EXPECT_EQ(condition.Statement("select * from materialsin "),
              "select * from materialsin  where BizDate>=:Where1 and BizDate<:Where2 and SignId=:Where3 and "
              "Billman=:Where4 and Notes like :Where5");
    // Contains wraps the typed text in %, so 50% becomes %50%% with its own % left as a wildcard.
    const TDBParameters expected = {{"Where1", QDate(2009, 12, 1)},
                                    {"Where2", QDate(2010, 1, 1)},
                                    {"Where3", -1LL},
                                    {"Where4", QStringLiteral("O'Neil")},
                                    {"Where5", "%50%%"}};
    ASSERT_EQ(condition.Parameters().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(condition.Parameters()[i].Name, expected[i].Name);
        EXPECT_EQ(condition.Parameters()[i].Value, expected[i].Value) << i;
    }
    // The filter text writes the values in: dates as quoted yyyy-MM-dd, and the quote in O'Neil
    // doubled.
    EXPECT_EQ(condition.FilterText(), "BizDate>='2009-12-01' and BizDate<'2010-01-01' and SignId=-1 and "
                                      "Billman='O''Neil' and Notes like '%50%%'");
}

TEST(TConditionTest, QuickFilterFormsGroupTheirClauses)
{
    TCondition condition;
    // The grouped prefix and the several-column search each get parentheses, with the columns of
    // the search joined by or.
    condition.StartsWithGrouped("ClassId", "01").AnyContains({"Code", "Name", "LookId"}, QStringLiteral("螺"));
    EXPECT_EQ(condition.FilterText(), QStringLiteral("(ClassId like '01%') and (Code like '%螺%' or Name like '%螺%' or "
                                                     "LookId like '%螺%')"));
    EXPECT_EQ(condition.Where(), " where (ClassId like :Where1) and (Code like :Where2 or Name like :Where3 or "
                                 "LookId like :Where4)");
    TCondition prefix;
    // Plain StartsWith gets no parentheses, and AnyContains with empty text adds nothing.
    prefix.StartsWith("ClassId", "01").AnyContains({"Code"}, "");
    EXPECT_EQ(prefix.FilterText(), "ClassId like '01%'");
}

TEST(TConditionTest, EmptyConditionGivesNoWhereAndSwitchesLocalFilteringOff)
{
    TCondition empty;
    empty.Contains("Code", "").DateFrom("BizDate", QVariant()).DateTo("BizDate", QDateTime()).EqualsText("Billman", "");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Statement("select * from materialsin "), "select * from materialsin ");
    EXPECT_TRUE(empty.Parameters().isEmpty());
    EXPECT_EQ(empty.FilterText(), "");

    TRecordSet set;
    set.SetFilter("Id = 1");
    set.SetFiltered(true);
    // An empty condition turns local filtering off and clears a filter set earlier.
    empty.ApplyTo(set);
    EXPECT_FALSE(set.Filtered());
    EXPECT_EQ(set.Filter(), "");
}

// The same conditions over the database and over loaded rows find the same rows, whatever the
// operator typed.
class TConditionDbTest : public TDbTest
{
protected:
    void SetUp() override
    {
        TDbTest::SetUp();
        // Nothing is created when the base setup failed or skipped the engine.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Text compares byte-wise on PostgreSQL, as the schema declares it, so folding letters
        // outside ASCII is up to the statement and not to the server's locale.
        const QString text = IsPostgres() ? QStringLiteral("varchar(20) collate \"C\"") : QStringLiteral("varchar(20)");
        Db().Execute(QStringLiteral("create table materialsin (Id integer primary key, Code %1, BizDate timestamp, "
                                    "Billman %1)")
                         .arg(text));
        // Rows chosen for the cases below: dates either side of month ends, quotes and
        // injection-like text, %, backslashes, upper- and lower-case umlauts, an underscore and
        // 100%.
        const QList<std::tuple<int, QString, QDateTime, QString>> rows = {
            {1, "MI0912001", QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59)), "O'Neil"},
            {2, "MI1001001", QDateTime(QDate(2010, 1, 1), QTime(0, 0)), "admin"},
            {3, "' or 1=1 --", QDateTime(QDate(2009, 12, 1), QTime(0, 0)), "Admin"},
            {4, "50%off", QDateTime(QDate(2009, 11, 30), QTime(23, 59, 59)), "x' or 'a'='a"},
            {5, "C:\\temp", {}, {}},
            {6, "C:\\\\temp", {}, {}},
            {7, QStringLiteral("Äpfel"), {}, {}},
            {8, QStringLiteral("äpfel-2"), {}, {}},
            {9, "APFEL", {}, {}},
            {10, "a_b", {}, {}},
            {11, "axb", {}, {}},
            {12, "100%", {}, {}},
        };
        for (const auto &[id, code, date, billman] : rows)
            Db().ExecSQL("insert into materialsin (Id, Code, BizDate, Billman) values (:Id, :Code, :BizDate, :Billman)",
                         {{"Id", id}, {"Code", code}, {"BizDate", date}, {"Billman", billman}});
        // All is loaded once, in Id order; Found filters it again for each condition.
        All.Open("select * from materialsin order by Id");
    }

    // The Ids found by the statement and, separately, by filtering the loaded rows.
    std::pair<std::vector<int>, std::vector<int>> Found(const TCondition &condition)
    {
        TRecordSet found;
        // The statement path runs the where clause with its parameters on the server.
        found.Open(condition.Statement("select Id from materialsin ") + " order by Id", condition.Parameters());
        std::pair<std::vector<int>, std::vector<int>> ids;
        for (found.First(); !found.Eof(); found.Next())
            ids.first.push_back(found.Field(0)->AsInteger());
        // The loaded path applies the same condition as a filter to the rows already in All.
        condition.ApplyTo(All);
        for (All.First(); !All.Eof(); All.Next())
            ids.second.push_back(All.FieldByName("Id")->AsInteger());
        return ids;
    }

    TRecordSet All;
};

TEST_P(TConditionDbTest, DateRangeIncludesTheWholeLastDay)
{
    TCondition december;
    december.DateFrom("BizDate", QDate(2009, 12, 1)).DateTo("BizDate", QDate(2009, 12, 31));
    const auto [statement, loaded] = Found(december);
    // Row 1, at 23:59:59 on the last day, is in, and row 3, at midnight on the first day, meets
    // >=. Rows 2 and 4, each a second outside one end, are out.
    EXPECT_EQ(statement, (std::vector<int>{1, 3}));
    EXPECT_EQ(loaded, statement);
}

TEST_P(TConditionDbTest, TypedTextFindsExactlyWhatItSaysOnBothPaths)
{
    struct TCase
    {
        const char *name;
        TCondition condition;
        std::vector<int> ids;
    };
    std::vector<TCase> cases;
    cases.push_back({"injection in like", TCondition().Contains("Code", "' or 1=1 --"), {3}});
    cases.push_back({"injection in equals", TCondition().EqualsText("Billman", "x' or 'a'='a"), {4}});
    cases.push_back({"quote in equals", TCondition().EqualsText("Billman", "O'Neil"), {1}});
    cases.push_back({"quote alone", TCondition().Contains("Billman", "'"), {1, 4}});
    cases.push_back({"like ignores letter case", TCondition().Contains("Billman", "ADMIN"), {2, 3}});
    cases.push_back({"equals keeps letter case", TCondition().EqualsText("Billman", "admin"), {2}});
    cases.push_back({"prefix", TCondition().StartsWith("Code", "MI09"), {1}});
    // Typed % stays a wildcard, so 0%o finds 50%off.
    cases.push_back({"typed wildcard", TCondition().Contains("Code", "0%o"), {4}});
    cases.push_back({"several columns", TCondition().AnyContains({"Code", "Billman"}, "or"), {3, 4}});
    for (const TCase &c : cases) {
        const auto [statement, loaded] = Found(c.condition);
        EXPECT_EQ(statement, c.ids) << c.name;
        EXPECT_EQ(loaded, c.ids) << c.name;
    }
    // Neither path reported anything through the prompter while these ran.
    EXPECT_TRUE(Prompter.Infos.isEmpty()) << Prompter.LastInfo().toStdString();
}

// Search text typed by an operator finds the same rows on both paths and both engines: a
// backslash is an ordinary character, letters outside ASCII match in either case, a NUL is
// dropped, and % and _ stay wildcards.
TEST_P(TConditionDbTest, HostileSearchTextFindsTheSameRowsEverywhere)
{
    struct TCase
    {
        const char *name;
        TCondition condition;
        std::vector<int> ids;
    };
    // A string of one NUL character, used to check that NULs are dropped from typed text.
    const QString nul(QChar(0));
    std::vector<TCase> cases;
    cases.push_back({"backslash", TCondition().Contains("Code", "C:\\temp"), {5}});
    cases.push_back({"two backslashes", TCondition().Contains("Code", "\\\\"), {6}});
    cases.push_back({"backslash at the end", TCondition().StartsWith("Code", "C:\\"), {5, 6}});
    cases.push_back({"lower case umlaut", TCondition().Contains("Code", QStringLiteral("äpfel")), {7, 8}});
    cases.push_back({"upper case umlaut", TCondition().Contains("Code", QStringLiteral("ÄPFEL")), {7, 8}});
    cases.push_back({"umlaut prefix", TCondition().StartsWith("Code", QStringLiteral("äP")), {7, 8}});
    cases.push_back({"umlaut in several columns", TCondition().AnyContains({"Billman", "Code"}, QStringLiteral("Äp")), {7, 8}});
    // Case folding keeps the umlaut, so apfel finds only APFEL and not Äpfel.
    cases.push_back({"umlaut is not its base letter", TCondition().Contains("Code", "apfel"), {9}});
    cases.push_back({"ASCII part of umlaut words", TCondition().Contains("Code", "PFEL"), {7, 8, 9}});
    cases.push_back({"NUL inside", TCondition().Contains("Code", QStringLiteral("äp") + nul + "fel"), {7, 8}});
    cases.push_back({"NUL in equals", TCondition().EqualsText("Billman", QStringLiteral("O'N") + nul + "eil"), {1}});
    // With its only character dropped the text is empty, so no clause is added and every row is
    // found.
    cases.push_back({"only a NUL", TCondition().Contains("Code", nul), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    cases.push_back({"quote", TCondition().Contains("Code", "'"), {3}});
    // 0% means a 0 followed by anything: MI0912001, MI1001001, 50%off and 100%.
    cases.push_back({"percent", TCondition().Contains("Code", "0%"), {1, 2, 4, 12}});
    // _ matches any one character, so a_b finds axb too.
    cases.push_back({"underscore", TCondition().Contains("Code", "a_b"), {10, 11}});
    cases.push_back({"percent alone", TCondition().Contains("Code", "%"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    for (const TCase &c : cases) {
        const auto [statement, loaded] = Found(c.condition);
        EXPECT_EQ(statement, c.ids) << c.name;
        EXPECT_EQ(loaded, c.ids) << c.name;
    }
    EXPECT_TRUE(Prompter.Infos.isEmpty()) << Prompter.LastInfo().toStdString();
}

LANHE_DB_TEST_SUITE(TConditionDbTest);

} // namespace
