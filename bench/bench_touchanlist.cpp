// The order list of a busy factory: 10,000 production orders over 500 products in twenty classes,
// in every state, in the embedded database. The open list is read through the order set beside
// the same statement run bare and read into nothing (the goal: at most twice the bare
// statement); filtering the loaded list by state and by class must not be felt.
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "production/ttouchanset.h"
#include "support/tbenchdatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int Orders = 10000;
constexpr int Products = 500;

void FillOrders(TDatabase &db)
{
    db.Execute(QStringLiteral(
                   "insert into productclass (Code, Name) "
                   "with recursive x(n) as (select 0 union all select n+1 from x where n<19) "
                   "select printf('%02d', n + 1), '产品类' || (n + 1) from x"));
    db.Execute(QStringLiteral(
                   "insert into Products (Id, ClassId, LookId, Code, Name, S1, S2, F1, F2) "
                   "with recursive x(n) as (select 0 union all select n+1 from x where n<:Last) "
                   "select n+1, printf('%02d', n % 20 + 1), printf('JG%04d', n+1), printf('P%05d', n+1), "
                   "'机柜' || (n+1) || '型', (600 + n % 5 * 100) || '×600', '冷轧钢板', n % 7 + 0.5, n % 3 from x"),
               {{QStringLiteral("Last"), Products - 1}});
    db.Execute(QStringLiteral(
                   "insert into touchans (Id, ProductId, Qty, Notes, TouDate, ComQty, Status) "
                   "with recursive x(n) as (select 0 union all select n+1 from x where n<:Last) "
                   "select n+1, n % :Products + 1, n % 50 + 10, '第' || n || '批', "
                   "printf('2026-%02d-%02d 00:00:00', n % 12 + 1, n % 28 + 1), n % 10, "
                   "case n % 5 when 0 then '' when 1 then '执行' when 2 then '暂停' when 3 then '执行' "
                   "else '完工' end from x"),
               {{QStringLiteral("Last"), Orders - 1}, {QStringLiteral("Products"), Products}});
}

void BM_BareSelectOpenOrders(benchmark::State &state)
{
    const QString statement =
        QStringLiteral("select * from TouchanView where (Status<>:Status or Status is null) order by Id");
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query = Database->Select(statement, {{QStringLiteral("Status"), TTouchanSet::Completed}});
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
BENCHMARK(BM_BareSelectOpenOrders)->Unit(benchmark::kMillisecond);

void BM_OrderListOpen(benchmark::State &state)
{
    TTouchanSet set;
    for (auto _ : state)
        set.OpenByStatus(QString());
    state.counters["rows"] = set.RecordCount();
    if (set.RecordCount() != Orders / 5 * 4)
        state.SkipWithError("wrong number of open orders");
}
BENCHMARK(BM_OrderListOpen)->Unit(benchmark::kMillisecond);

void BM_OrderListByState(benchmark::State &state)
{
    TTouchanSet set;
    for (auto _ : state)
        set.OpenByStatus(TTouchanSet::Running);
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_OrderListByState)->Unit(benchmark::kMillisecond);

// The class tree's choice over the loaded open list, then back to every class.
void BM_OrderListFilterByClass(benchmark::State &state)
{
    TTouchanSet set;
    set.OpenByStatus(QString());
    int rows = 0;
    for (auto _ : state) {
        set.FilterByClass(QStringLiteral("07"));
        rows = set.RecordCount();
        set.FilterByClass(QString());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OrderListFilterByClass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, FillOrders);
}
