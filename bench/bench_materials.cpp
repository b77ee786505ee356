// The materials of a large factory, 100,000 of them in the embedded database: opening them into
// the materials set, the quick filter and the criteria filter over the loaded rows, each beside
// the bare statement that reads the same rows (the goal: at most twice the bare statement).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tmaterialset.h"
#include "support/tbenchdatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

// Upper end of the recursive count, so the generated Ids run 1 … Rows with no gaps and every Id is
// also the row's position in the id order the bare statements use.
constexpr int Rows = 100000;

// Classes 01 … 20 with two levels below; names and sizes of fasteners.
void FillMaterials(TDatabase &db)
{
    // One generating statement writes every row. Worked for n = 8: ClassId '0901' (8 % 20 + 1 = 9,
    // 8 % 7 = 1), Code 'A000008', Name the third case (8 % 3 = 2) followed by 8, S1 'M8×8', Price
    // 0.8.
    db.Execute(QStringLiteral(
        "insert into Materials (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, Price, F2, F3, F4, F5, Notes, Stock) "
        "with recursive x(n) as (select 1 union all select n+1 from x where n<%1) "
        "select n, printf('%02d%02d', n % 20 + 1, n % 7), printf('LS%d', n % 5000), printf('A%06d', n), "
        "case n % 3 when 0 then '六角螺栓' when 1 then '平垫圈' else '弹簧垫圈' end || (n % 977), "
        "printf('M%d×%d', n % 31, n % 90), 'GB' || (n % 400), '东明', '500只/盒', '只', (n % 500) / 10.0, "
        "(n % 700) / 10.0, n % 100, n % 1000, n % 7, '', n % 1000 from x")
                   .arg(Rows));
}

// Fetches every column of every row through DoNotOptimize, so a bare statement pays for the same
// reading and value conversion the materials set does.
void ReadAll(QSqlQuery &query, benchmark::State &state)
{
    int rows = 0;
    // The column count is taken once from the record, not on each row.
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(query.value(column));
        ++rows;
    }
    // Written on every iteration, so it keeps the row count of the last pass; the rows do not
    // change between passes.
    state.counters["rows"] = rows;
}

// Baseline for BM_MaterialsOpen: all columns in the same id order.
void BM_BareSelectAll(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery query = Database->Select(QStringLiteral("select * from Materials order by Id"));
        ReadAll(query, state);
    }
}
BENCHMARK(BM_BareSelectAll)->Unit(benchmark::kMillisecond);

void BM_MaterialsOpen(benchmark::State &state)
{
    TMaterialSet set;
    for (auto _ : state)
        set.Open();
    // Read after the loop, so it reports the rows the last Open left in the set.
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_MaterialsOpen)->Unit(benchmark::kMillisecond);

void BM_BareSelectQuickFilter(benchmark::State &state)
{
    for (auto _ : state) {
        // Bare form of the quick filter: a ClassId prefix and one keyword, bound once as :k and
        // matched against eight columns.
        QSqlQuery query = Database->Select(
            QStringLiteral("select * from Materials where (ClassId like :c) and (Code like :k or Name like :k or "
                           "LookId like :k or S1 like :k or S2 like :k or S3 like :k or S4 like :k or S5 like :k) "
                           "order by Id"),
            {{QStringLiteral("c"), QStringLiteral("01%")}, {QStringLiteral("k"), QStringLiteral("%螺%")}});
        ReadAll(query, state);
    }
}
BENCHMARK(BM_BareSelectQuickFilter)->Unit(benchmark::kMillisecond);

void BM_MaterialsQuickFilter(benchmark::State &state)
{
    TMaterialSet set;
    set.Open();
    for (auto _ : state) {
        set.QuickFilter(QStringLiteral("01"), QStringLiteral("螺"));
        benchmark::DoNotOptimize(set.RecordCount());
        // Clearing inside the timed loop makes each round filter the full set again, so the time
        // covers both applying and clearing.
        set.QuickFilter(QString(), QString());
    }
    // Applied again after the loop so the counter reports the filtered rows, not the full set.
    set.QuickFilter(QStringLiteral("01"), QStringLiteral("螺"));
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_MaterialsQuickFilter)->Unit(benchmark::kMillisecond);

void BM_BareSelectCriteria(benchmark::State &state)
{
    for (auto _ : state) {
        // Bare form of the criteria filter: three LIKE conditions joined by and.
        QSqlQuery query = Database->Select(
            QStringLiteral("select * from Materials where ClassId like :c and Name like :n and S1 like :s order by Id"),
            {{QStringLiteral("c"), QStringLiteral("01%")},
             {QStringLiteral("n"), QStringLiteral("%垫圈%")},
             {QStringLiteral("s"), QStringLiteral("%M1%")}});
        ReadAll(query, state);
    }
}
BENCHMARK(BM_BareSelectCriteria)->Unit(benchmark::kMillisecond);

void BM_MaterialsCriteriaFilter(benchmark::State &state)
{
    TMaterialSet set;
    set.Open();
    // The criteria are set once outside the loop; only switching the filter on and off is timed.
    set.Filters().ClassIdFld()->SetAsString(QStringLiteral("01"));
    set.Filters().NameFld()->SetAsString(QStringLiteral("垫圈"));
    set.Filters().S1Fld()->SetAsString(QStringLiteral("M1"));
    for (auto _ : state) {
        set.SetFiltered(true);
        benchmark::DoNotOptimize(set.RecordCount());
        set.SetFiltered(false);
    }
    set.SetFiltered(true);
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_MaterialsCriteriaFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, FillMaterials);
}
