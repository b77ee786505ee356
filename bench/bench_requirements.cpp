// The material requirement list of a busy factory: 10,000 running orders (and 2,000 paused or
// completed ones) over 2,000 products with 100,000 bill-of-materials lines naming 20,000
// materials, in the embedded database. Measured beside the floor of having the database do the
// work: summing the same join per material, rows read and nothing else (the goal: the list in
// no more than that, under 200 ms).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "production/tmrlset.h"
#include "production/ttouchanset.h"
#include "support/tbenchdatabase.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int Products = 2000;
constexpr int Materials = 20000;
constexpr int BomLines = 100000;
constexpr int RunningOrders = 10000;
constexpr int OtherOrders = 2000;

// `count` rows into `target`, each made by `select` from its number n (0, 1, …) in x.
void Fill(TDatabase &db, const QString &target, const QString &select, int count, TDBParameters params = {})
{
    params.append({QStringLiteral("Last"), count - 1});
    db.Execute(QStringLiteral("insert into %1 with recursive x(n) as (select 0 union all select n+1 from x where n<:Last) %2")
                   .arg(target, select),
               params);
}

// Lines name materials spread over the whole table, quantities are fractions whose sums depend
// on the order they are added in, and some transit quantities are empty.
void CreateData(TDatabase &db)
{
    TTransaction transaction(db);
    Fill(db, QStringLiteral("Products (Id, ClassId, Code, Name)"), QStringLiteral("select n+1, '01', 'P'||(n+1), '产品' from x"),
         Products);
    Fill(db, QStringLiteral("Materials (Id, ClassId, Code, Name, S1, S5, Stock, Apps)"),
         QStringLiteral("select n+1, '01', 'M'||(n+1), '物料', '规格'||(n%50), '只', (n*37)%5000, "
                        "case when n%7=0 then null else (n%3)*10.5 end from x"),
         Materials);
    Fill(db, QStringLiteral("productbom (Id, ProductId, MaterialId, Qty)"),
         QStringLiteral("select n+1, n/50+1, (n*7919)%:Materials+1, ((n*13)%97+1)/8.0 from x"), BomLines,
         {{QStringLiteral("Materials"), Materials}});
    Fill(db, QStringLiteral("touchans (Id, ProductId, Qty, Status)"),
         QStringLiteral("select n+1, (n*101)%:Products+1, (n%50+1)/3.0, "
                        "case when n<:Running then :Status when n%2=0 then '暂停' else '完工' end from x"),
         RunningOrders + OtherOrders,
         {{QStringLiteral("Products"), Products}, {QStringLiteral("Running"), RunningOrders},
          {QStringLiteral("Status"), TTouchanSet::Running}});
    transaction.Commit();
}

void BM_Requirements(benchmark::State &state)
{
    TMRLSet set;
    for (auto _ : state)
        set.Load();
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_Requirements)->Unit(benchmark::kMillisecond);

void BM_GroupByFloor(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = Database->Select(
            QStringLiteral("select b.MaterialId, sum(coalesce(b.Qty,0)*coalesce(t.Qty,0)) from touchans t "
                           "join productbom b on b.ProductId=t.ProductId where t.Status=:Status group by b.MaterialId"),
            {{QStringLiteral("Status"), TTouchanSet::Running}});
        double sum = 0;
        for (rows = 0; query.next(); ++rows)
            sum += query.value(1).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GroupByFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, CreateData);
}
