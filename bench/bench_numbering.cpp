// Numbering a material receipt in a busy year: 10,000 receipts in each month of 2009 in the
// embedded database, the next number of December asked inside a save's transaction (the goal:
// under 1 ms).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "documents/tnewbillcode.h"
#include "support/tbenchdatabase.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int PerMonth = 10000;

void FillReceipts(TDatabase &db)
{
    db.Execute(QStringLiteral("insert into materialsin (Id, Code, SignId) "
                              "with recursive x(n) as (select 0 union all select n+1 from x where n<:Last) "
                              "select n+1, printf('MI09%02d%04d', n / :PerMonth + 1, n % :PerMonth + 1), 1 from x"),
               {{QStringLiteral("Last"), 12 * PerMonth - 1}, {QStringLiteral("PerMonth"), PerMonth}});
}

void BM_NewBillCode(benchmark::State &state)
{
    const QDateTime serverNow(QDate(2009, 12, 15), QTime(10, 0));
    TTransaction save(*Database);
    QString code;
    for (auto _ : state)
        code = NewBillCode(*Database, QStringLiteral("MI"), QStringLiteral("materialsin"), serverNow);
    if (code != QStringLiteral("MI091210001"))
        state.SkipWithError(qPrintable(QStringLiteral("wrong number ") + code));
}
BENCHMARK(BM_NewBillCode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, FillReceipts);
}
