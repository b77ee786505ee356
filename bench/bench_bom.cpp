// A bill of materials of 500 lines, as a product assembled from many small parts has it: opening
// it, editing every quantity in memory, and saving it (500 updates), and saving 500 new lines
// (one key read, 500 inserts). SQLite file in a temporary folder; the table holds the lines of
// 200 other products besides.
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/rmaterial.h"
#include "masterdata/tproductbomset.h"
#include "support/tbenchdatabase.h"

#include <benchmark/benchmark.h>

namespace {

// The product whose bill holds Lines lines.
constexpr int Lines = 500;
constexpr int OtherProducts = 200;
constexpr int BomProduct = 1;
// Products 1 to 202 are inserted but lines go only to products 1 to 201, so product 202 starts
// with an empty bill.
constexpr int EmptyProduct = OtherProducts + 2;

void CreateData(TDatabase &db)
{
    TTransaction transaction(db);
    for (int id = 1; id <= EmptyProduct; ++id)
        db.Execute(QStringLiteral("insert into Products(Id, ClassId, Code, Name) values(:Id, '01', :Code, '产品')"),
                   {{QStringLiteral("Id"), id}, {QStringLiteral("Code"), QStringLiteral("P%1").arg(id, 4, 10, QLatin1Char('0'))}});
    // Each material's price is its id / 100, so material 250 costs 2.5.
    for (int id = 1; id <= Lines; ++id)
        db.Execute(QStringLiteral("insert into Materials(Id, ClassId, Code, Name, S1, S5, Price) "
                                  "values(:Id, '01', :Code, '螺丝', 'M6×20', '个', :Price)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("Code"), QStringLiteral("M%1").arg(id, 4, 10, QLatin1Char('0'))},
                    {QStringLiteral("Price"), id / 100.0}});
    // One key counter across all products: 500 lines for product 1 plus 20 for each of the 200
    // others gives keys 1 to 4,500.
    int key = 0;
    for (int product = 1; product <= OtherProducts + 1; ++product) {
        for (int material = 1; material <= (product == BomProduct ? Lines : 20); ++material)
            db.Execute(QStringLiteral("insert into productbom(Id, ProductId, MaterialId, Qty) values(:Id, :ProductId, :MaterialId, 1)"),
                       {{QStringLiteral("Id"), ++key}, {QStringLiteral("ProductId"), product}, {QStringLiteral("MaterialId"), material}});
    }
    // Everything is committed at once, so the data appears in a single write.
    transaction.Commit();
}

// Edits and posts every row in memory only; nothing reaches the table until SaveRows.
void EditEveryQuantity(TProductBomSet &bom, double qty)
{
    for (bom.First(); !bom.Eof(); bom.Next()) {
        bom.Edit();
        bom.QtyFld()->SetAsFloat(qty);
        bom.Post();
    }
}

void BM_OpenBom(benchmark::State &state)
{
    TProductBomSet bom;
    // Reopens the same 500-line bill each round.
    for (auto _ : state)
        bom.OpenBom(BomProduct);
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_OpenBom)->Unit(benchmark::kMillisecond);

void BM_EditEveryQuantity(benchmark::State &state)
{
    TProductBomSet bom;
    bom.OpenBom(BomProduct);
    double qty = 1;
    for (auto _ : state)
        EditEveryQuantity(bom, ++qty);
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_EditEveryQuantity)->Unit(benchmark::kMillisecond);

void BM_SaveEditedBom(benchmark::State &state)
{
    TProductBomSet bom;
    bom.OpenBom(BomProduct);
    double qty = 1;
    for (auto _ : state) {
        // The in-memory editing is left out of the timing; only SaveRows is measured.
        state.PauseTiming();
        EditEveryQuantity(bom, ++qty);
        state.ResumeTiming();
        // A failed save marks the benchmark as errored instead of reporting a time.
        if (!bom.SaveRows())
            state.SkipWithError("SaveRows failed");
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_SaveEditedBom)->Unit(benchmark::kMillisecond);

void BM_SaveNewBom(benchmark::State &state)
{
    TProductBomSet bom;
    RMaterial material;
    material.Code = QStringLiteral("M0001");
    material.Price = 0.5;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the lines the previous round saved, so each round inserts 500 new lines into an
        // empty bill.
        Database->Execute(QStringLiteral("delete from productbom where ProductId=:ProductId"),
                          {{QStringLiteral("ProductId"), EmptyProduct}});
        bom.OpenBom(EmptyProduct);
        for (int id = 1; id <= Lines; ++id) {
            material.Id = id;
            // All 500 lines reuse one material record, changing only its Id.
            bom.AddBomLine(material);
        }
        state.ResumeTiming();
        if (!bom.SaveRows())
            state.SkipWithError("SaveRows failed");
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_SaveNewBom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The shared bench database runs the benchmarks after CreateData has filled it.
    return TBenchDatabase::RunBenchmarks(argc, argv, CreateData);
}
