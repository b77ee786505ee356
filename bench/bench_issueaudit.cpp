// The audit of a 100-line material issue on a factory's history: 20,000 materials and 1,000,000
// stored document lines (600,000 received, 400,000 issued) spread evenly over the materials.
// Each round audits or un-audits the issue through its workflow (the guarded master update, the
// row locks, one grouped statement per lines table, one update per material) beside the bare
// statements it runs: the master update, the issue's materials, the grouped sums and the
// updates (the goal: at most twice the bare statements).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "documents/tmaterialsout.h"
#include "support/tbenchdatabase.h"
#include "support/tstockhistory.h"
#include "users/toperator.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <tuple>

namespace {

// The issue being audited, after every generated one.
constexpr int AuditedIssue = TStockHistory::Issues + 1;
constexpr int AuditedLines = 100;

void Generate(TDatabase &db)
{
    QElapsedTimer timer;
    timer.start();
    TTransaction transaction(db);
    TStockHistory::Generate(db);
    db.ExecSQL(QStringLiteral("insert into materialsout (Id, Code, BizDate, TouchanId, SignId, Billman) "
                              "values (:Id, 'AUDIT', '2009-12-03 00:00:00', 1, 1, 'w')"),
               {{QStringLiteral("Id"), AuditedIssue}});
    db.ExecSQL(QStringLiteral("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) "
                              "with recursive x(n) as (select 1 union all select n+1 from x where n<%1) "
                              "select %2+n, :Id, (n*197) % %3 + 1, 10 from x")
                   .arg(AuditedLines)
                   .arg(TStockHistory::IssueLines)
                   .arg(TStockHistory::Materials),
               {{QStringLiteral("Id"), AuditedIssue}});
    transaction.Commit();
    db.Execute(QStringLiteral("analyze"));
    std::fprintf(stderr, "generated %d materials and %d lines in %lld ms\n", TStockHistory::Materials,
                 TStockHistory::ReceiptLines + TStockHistory::IssueLines + AuditedLines,
                 static_cast<long long>(timer.elapsed()));
}

void BM_ToggleIssueAudit(benchmark::State &state)
{
    TOperator auditor;
    auditor.LoginId = QStringLiteral("a");
    CurrentOperator = &auditor;
    TMaterialsOut issues;
    RMaterialOut issue;
    if (!issues.LoadBill(AuditedIssue, issue)) {
        state.SkipWithError("the issue does not load");
        return;
    }
    for (auto _ : state) {
        if (!issues.ToggleAudit(issue)) {
            state.SkipWithError("the audit failed");
            break;
        }
    }
    CurrentOperator = nullptr;
}
BENCHMARK(BM_ToggleIssueAudit)->Unit(benchmark::kMillisecond);

// What the audit runs, written out by hand: the master update, the issue's materials, one grouped
// sum per lines table, one update per material.
void BM_BareGroupedStatements(benchmark::State &state)
{
    const QString sums = QStringLiteral("select d.MaterialId, sum(m.SignId*d.Qty) from %1 d join %2 m on m.Id=d.MastId "
                                        "where m.Checkman is not null and d.MaterialId in (%3) group by d.MaterialId");
    bool audited = false;
    for (auto _ : state) {
        TTransaction transaction(*Database);
        if (audited)
            Database->ExecSQL(QStringLiteral("update materialsout set Checkman=null, CheckTime=null where Id=:Id"),
                              {{QStringLiteral("Id"), AuditedIssue}});
        else
            Database->ExecSQL(QStringLiteral("update materialsout set Checkman='a', CheckTime=:Now where Id=:Id"),
                              {{QStringLiteral("Now"), QDateTime::currentDateTime()}, {QStringLiteral("Id"), AuditedIssue}});
        audited = !audited;
        QSqlQuery lines = Database->Select(QStringLiteral("select distinct MaterialId from materialsoutdl where MastId=:Id"),
                                           {{QStringLiteral("Id"), AuditedIssue}});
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
