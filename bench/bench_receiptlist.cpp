// The receipt list of a busy year: 2,000 material receipts in each month of 2009 in the embedded
// database; one month opened through the list and its search record, beside the same statement
// run bare and read into nothing (the goal: at most twice the bare statement).
#include "core/tcondition.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tmaterialsinlist.h"
#include "documents/tmaterialsinwhere.h"
#include "support/tbenchdatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int PerMonth = 2000;

// Receipts spread over each month's days, both directions and three of the starting types, written
// and audited.
void FillReceipts(TDatabase &db)
{
    db.Execute(QStringLiteral(
                   "insert into materialsin (Id, Code, BizDate, SignId, TypeId, Billman, BillTime, Checkman, "
                   "CheckTime, Notes) "
                   "with recursive x(n) as (select 0 union all select n+1 from x where n<:Last) "
                   "select n+1, printf('MI09%02d%04d', n / :PerMonth + 1, n % :PerMonth + 1), "
                   "printf('2009-%02d-%02d 10:00:00', n / :PerMonth + 1, n % 28 + 1), 1 - 2 * (n % 2), n % 3 + 1, "
                   "'张三', printf('2009-%02d-%02d 10:00:00', n / :PerMonth + 1, n % 28 + 1), '李四', "
                   "printf('2009-%02d-%02d 11:00:00', n / :PerMonth + 1, n % 28 + 1), '第' || n || '批' from x"),
               {{QStringLiteral("Last"), 12 * PerMonth - 1}, {QStringLiteral("PerMonth"), PerMonth}});
}

// June, as the operator types it into the search record.
void SearchJune(TMaterialsInWhere &where)
{
    where.BizDate1Fld()->SetAsDateTime(QDateTime(QDate(2009, 6, 1), QTime()));
    where.BizDate2Fld()->SetAsDateTime(QDateTime(QDate(2009, 6, 30), QTime()));
}

void BM_BareSelectMonth(benchmark::State &state)
{
    TMaterialsInList list;
    SearchJune(*list.Where());
    const TCondition condition = list.Where()->Condition();
    const QString statement = condition.Statement(QStringLiteral("select * from materialsin")) + QStringLiteral(" order by Id");
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = Database->Select(statement, condition.Parameters());
        const int columns = query.record().count();
        rows = 0;
        while (query.next()) {
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(query.value(column));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareSelectMonth)->Unit(benchmark::kMillisecond);

void BM_ReceiptListMonth(benchmark::State &state)
{
    TMaterialsInList list;
    SearchJune(*list.Where());
    for (auto _ : state)
        list.Search();
    state.counters["rows"] = list.RecordCount();
    if (list.RecordCount() != PerMonth)
        state.SkipWithError("wrong number of receipts");
}
BENCHMARK(BM_ReceiptListMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, FillReceipts);
}
