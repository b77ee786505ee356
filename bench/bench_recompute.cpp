// The audit of a 100-line material receipt on a factory's history: 20,000 materials and 1,000,000
// stored document lines (600,000 received, 400,000 issued) spread evenly over the materials.
// Recomputing the stock of the receipt's materials through the service (locks, one grouped
// statement per lines table, one update per material) beside the bare grouped statements and
// updates it runs (the goal: at most twice the bare statements, under 50 ms).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "documents/tstockrecompute.h"
#include "support/tbenchdatabase.h"
#include "support/tstockhistory.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <tuple>

namespace {

// The receipt being audited, after every generated one.
constexpr int AuditedReceipt = TStockHistory::Receipts + 1;
constexpr int AuditedLines = 100;

void Generate(TDatabase &db)
{
    QElapsedTimer timer;
    timer.start();
    TTransaction transaction(db);
    TStockHistory::Generate(db);
    db.ExecSQL(QStringLiteral("insert into materialsin (Id, Code, BizDate, SignId, Billman, Checkman, CheckTime) "
                              "values (:Id, 'AUDIT', '2009-12-03 00:00:00', 1, 'w', 'a', '2009-12-03 08:00:00')"),
               {{QStringLiteral("Id"), AuditedReceipt}});
    db.ExecSQL(QStringLiteral("insert into materialsindl (dlId, MastId, MaterialId, Qty) "
                              "with recursive x(n) as (select 1 union all select n+1 from x where n<%1) "
                              "select %2+n, :Id, (n*197) % %3 + 1, 10 from x")
                   .arg(AuditedLines)
                   .arg(TStockHistory::ReceiptLines)
                   .arg(TStockHistory::Materials),
               {{QStringLiteral("Id"), AuditedReceipt}});
    transaction.Commit();
    db.Execute(QStringLiteral("analyze"));
    std::fprintf(stderr, "generated %d materials and %d lines in %lld ms\n", TStockHistory::Materials,
                 TStockHistory::ReceiptLines + TStockHistory::IssueLines + AuditedLines,
                 static_cast<long long>(timer.elapsed()));
}

void BM_RecomputeReceiptStock(benchmark::State &state)
{
    TStockRecompute recompute(*Database);
    for (auto _ : state) {
        TTransaction transaction(*Database);
        recompute.RecomputeMaterialReceipt(AuditedReceipt);
        transaction.Commit();
    }
}
BENCHMARK(BM_RecomputeReceiptStock)->Unit(benchmark::kMillisecond);

// What the recomputation runs, written out by hand: the receipt's materials, one grouped sum
// per lines table, one update per material.
void BM_BareGroupedStatements(benchmark::State &state)
{
    const QString sums = QStringLiteral("select d.MaterialId, sum(m.SignId*d.Qty) from %1 d join %2 m on m.Id=d.MastId "
                                        "where m.Checkman is not null and d.MaterialId in (%3) group by d.MaterialId");
    for (auto _ : state) {
        TTransaction transaction(*Database);
        QSqlQuery lines = Database->Select(QStringLiteral("select distinct MaterialId from materialsindl where MastId=:Id"),
                                           {{QStringLiteral("Id"), AuditedReceipt}});
        QStringList ids;
        while (lines.next())
            ids << lines.value(0).toString();
        lines.finish();
        QHash<int, double> stock;
        for (const auto &[linesTable, master, sign] : {std::tuple{"materialsindl", "materialsin", 1.0},
                                                        std::tuple{"materialsoutdl", "materialsout", -1.0}}) {
            QSqlQuery query = Database->Select(sums.arg(QLatin1String(linesTable), QLatin1String(master), ids.join(QLatin1Char(','))));
            while (query.next())
                stock[query.value(0).toInt()] += sign * query.value(1).toDouble();
        }
        for (const QString &id : ids)
            Database->ExecSQL(QStringLiteral("update materials set Stock=:Stock where Id=:Id"),
                              {{QStringLiteral("Stock"), stock.value(id.toInt())}, {QStringLiteral("Id"), id.toInt()}});
        transaction.Commit();
    }
}
BENCHMARK(BM_BareGroupedStatements)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, Generate);
}
