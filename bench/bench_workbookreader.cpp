// Reading a sheet of 10,000 materials by 15 columns, the size of a new factory's list, from each
// kind of file the import takes. Reading, previewing and storing together have 2 s; reading
// should take a small part of that.
#include "core/eerror.h"
#include "core/tworkbook.h"
#include "support/tmaterialworkbooks.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void ReadFirstSheet(benchmark::State &state, const char *name)
{
    const QString path = TMaterialWorkbooks::Path(name);
    if (!QFile::exists(path)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    qsizetype rows = 0;
    try {
        for (auto _ : state) {
            const auto book = TWorkbook::Open(path);
            const TSheetTable table = book->ReadSheet(book->SheetNames().constFirst());
            rows = table.Rows.size();
            benchmark::DoNotOptimize(table.Rows.constLast().constLast());
        }
    } catch (const EError &error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["rows"] = double(rows);
    if (rows != TMaterialWorkbooks::Rows)
        state.SkipWithError("wrong number of rows");
}

void BM_ReadXls(benchmark::State &state)
{
    ReadFirstSheet(state, "materials.xls");
}
BENCHMARK(BM_ReadXls)->Unit(benchmark::kMillisecond);

void BM_ReadXlsx(benchmark::State &state)
{
    ReadFirstSheet(state, "materials.xlsx");
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);

void BM_ReadCsv(benchmark::State &state)
{
    ReadFirstSheet(state, "materials.csv");
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
