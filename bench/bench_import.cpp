// A new factory's materials list of 10,000 rows imported: the preview built from the sheet and
// the previewed rows stored in one transaction (the goal: under 2 s for reading, previewing and
// storing together).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tgoodsimport.h"
#include "masterdata/tmaterialset.h"
#include "support/tbenchdatabase.h"
#include "users/toperator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;

// The sheet as a clerk types it: numbers for codes and prices, a text class code.
TSheetTable MaterialsSheet()
{
    TSheetTable sheet;
    sheet.Titles = {"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "价格", "出库价", "库存下限",
                    "库存上限", "其他", "备注", "分类编码(Id号)"};
    for (int n = 1; n <= Rows; ++n) {
        sheet.Rows << QVariantList{QStringLiteral("LS%1").arg(n % 5000),
                                   double(100000 + n),
                                   QStringLiteral("六角螺栓%1").arg(n % 977),
                                   QStringLiteral("M%1×%2").arg(n % 31).arg(n % 90),
                                   QStringLiteral("GB/T %1").arg(n % 400),
                                   QStringLiteral("东明"),
                                   QStringLiteral("500只/盒"),
                                   QStringLiteral("只"),
                                   (n % 500) / 10.0,
                                   (n % 700) / 10.0,
                                   double(n % 100),
                                   double(n % 1000),
                                   double(n % 7),
                                   QVariant(),
                                   QStringLiteral("%1%2").arg(n % 20 + 1, 2, 10, QLatin1Char('0')).arg(n % 7, 2, 10,
                                                                                                       QLatin1Char('0'))};
    }
    return sheet;
}

void BM_PreviewMaterials(benchmark::State &state)
{
    const TSheetTable sheet = MaterialsSheet();
    TMaterialSet set;
    TGoodsImport import(set);
    const QStringList sources = import.Match(sheet.Titles);
    for (auto _ : state)
        import.LoadPreview(sheet, sources);
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_PreviewMaterials)->Unit(benchmark::kMillisecond);

void BM_PreviewAndStoreMaterials(benchmark::State &state)
{
    TOperator clerk;
    clerk.LoginId = QStringLiteral("sa");
    CurrentOperator = &clerk;
    const TSheetTable sheet = MaterialsSheet();
    TMaterialSet set;
    TGoodsImport import(set);
    const QStringList sources = import.Match(sheet.Titles);
    for (auto _ : state) {
        import.LoadPreview(sheet, sources);
        import.Store();
        state.PauseTiming();
        Database->Execute(QStringLiteral("delete from Materials"));
        state.ResumeTiming();
    }
    state.counters["rows"] = set.RecordCount();
    CurrentOperator = nullptr;
}
BENCHMARK(BM_PreviewAndStoreMaterials)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, [](TDatabase &) {});
}
