// A new factory's materials list of 10,000 rows imported: the preview built from the sheet, the
// previewed rows stored in one transaction, and the whole import from each kind of file, read,
// previewed and stored (the goal: under 2 s for the whole import).
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tworkbook.h"
#include "masterdata/tgoodsimport.h"
#include "masterdata/tmaterialset.h"
#include "support/tbenchdatabase.h"
#include "support/tmaterialworkbooks.h"
#include "users/toperator.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

void BM_PreviewMaterials(benchmark::State &state)
{
    const TSheetTable sheet = TMaterialWorkbooks::Sheet();
    TMaterialSet set;
    TGoodsImport import(set);
    const QStringList sources = import.Match(sheet.Titles);
    for (auto _ : state)
        import.LoadPreview(sheet, sources);
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_PreviewMaterials)->Unit(benchmark::kMillisecond);

// Reads the sheet (from the file, when one is named), previews and stores it; the stored rows
// are removed again outside the timing.
void Import(benchmark::State &state, const char *file)
{
    const QString path = file ? TMaterialWorkbooks::Path(file) : QString();
    if (file && !QFile::exists(path)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    TOperator clerk;
    clerk.LoginId = QStringLiteral("sa");
    CurrentOperator = &clerk;
    const TSheetTable inMemory = file ? TSheetTable() : TMaterialWorkbooks::Sheet();
    TMaterialSet set;
    TGoodsImport import(set);
    try {
        for (auto _ : state) {
            TSheetTable read;
            if (file) {
                const auto book = TWorkbook::Open(path);
                read = book->ReadSheet(book->SheetNames().constFirst());
            }
            const TSheetTable &sheet = file ? read : inMemory;
            import.LoadPreview(sheet, import.Match(sheet.Titles));
            import.Store();
            state.PauseTiming();
            Database->Execute(QStringLiteral("delete from Materials"));
            state.ResumeTiming();
        }
    } catch (const EError &error) {
        state.SkipWithError(error.what());
    }
    state.counters["rows"] = set.RecordCount();
    CurrentOperator = nullptr;
}

void BM_PreviewAndStoreMaterials(benchmark::State &state)
{
    Import(state, nullptr);
}
BENCHMARK(BM_PreviewAndStoreMaterials)->Unit(benchmark::kMillisecond);

void BM_ImportXls(benchmark::State &state)
{
    Import(state, "materials.xls");
}
BENCHMARK(BM_ImportXls)->Unit(benchmark::kMillisecond);

void BM_ImportXlsx(benchmark::State &state)
{
    Import(state, "materials.xlsx");
}
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond);

void BM_ImportCsv(benchmark::State &state)
{
    Import(state, "materials.csv");
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, [](TDatabase &) {});
}
