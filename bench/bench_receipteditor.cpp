// A material receipt of 200 lines in its editor window (offscreen), as a delivery of many small
// parts has it: opening it (the document loaded into the header boxes and the lines grid, the
// events it posts handled), editing every quantity in the lines as the grid does (the footer sums
// follow each one), and saving the edited receipt (200 line updates in one transaction). SQLite
// file in a temporary folder; the table holds 50 other receipts of 20 lines besides.
#include "core/tglobals.h"
#include "documents/tmaterialsin.h"
#include "documents/ui/tmaterialsinbillfrm.h"
#include "support/tbenchdatabase.h"
#include "users/toperator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 200;
constexpr int OtherReceipts = 50;
constexpr int OtherLines = 20;

// Writes the receipts through the operations the editor saves with; answers the big one's Id.
int CreateReceipts(TDatabase &db)
{
    db.Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, Price) "
                              "with recursive x(n) as (select 1 union all select n+1 from x where n<:Rows) "
                              "select n, '01', printf('M%04d', n), '六角螺栓 ' || n, printf('M%d×%d', 4 + n % 12, 10 + n % 90), "
                              "'只', n / 100.0 from x"),
               {{QStringLiteral("Rows"), Lines}});
    TMaterialsIn receipts;
    const auto save = [&receipts](int lines) {
        RMaterialIn receipt = receipts.NewBill();
        for (int id = 1; id <= lines; ++id) {
            RMaterialIndl line;
            line.MaterialId = id;
            line.Qty = 100.0;
            line.Price = id / 100.0;
            receipt.Lines << line;
        }
        QString reason;
        if (!receipts.SaveBill(receipt, reason))
            qFatal("the receipt is not saved: %s", qPrintable(reason));
        return receipt.Id;
    };
    for (int i = 0; i < OtherReceipts / 2; ++i)
        save(OtherLines);
    const int id = save(Lines);
    for (int i = 0; i < OtherReceipts / 2; ++i)
        save(OtherLines);
    return id;
}

int ReceiptId = 0;

void EditEveryQuantity(TMaterialsinBillFrm &form, double qty)
{
    TBillLineSet &lines = *form.Lines();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        lines.Edit();
        lines.QtyFld()->SetAsFloat(qty);
        lines.Post();
    }
}

void BM_OpenReceipt(benchmark::State &state)
{
    TMaterialsinBillFrm form;
    form.show();
    for (auto _ : state) {
        if (!form.OpenBill(ReceiptId)) {
            state.SkipWithError("the receipt does not open");
            break;
        }
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_OpenReceipt)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EditEveryQuantity(benchmark::State &state)
{
    TMaterialsinBillFrm form;
    form.show();
    form.OpenBill(ReceiptId);
    double qty = 1;
    for (auto _ : state) {
        EditEveryQuantity(form, ++qty);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_EditEveryQuantity)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveEditedReceipt(benchmark::State &state)
{
    TMaterialsinBillFrm form;
    form.show();
    form.OpenBill(ReceiptId);
    double qty = 1;
    for (auto _ : state) {
        state.PauseTiming();
        EditEveryQuantity(form, ++qty);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!form.SaveClick()) {
            state.SkipWithError("the receipt is not saved");
            break;
        }
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_SaveEditedReceipt)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase database;
    // The writer of the receipts, holding the receipt right (9).
    TOperator writer;
    writer.LoginId = QStringLiteral("writer");
    writer.Rights = QStringLiteral(",9,");
    CurrentOperator = &writer;
    const TRightsCheck *previousRights = TRightsCheck::SetCurrent(&writer);
    ReceiptId = CreateReceipts(database.Db());
    benchmark::RunSpecifiedBenchmarks();
    TRightsCheck::SetCurrent(previousRights);
    CurrentOperator = nullptr;
    benchmark::Shutdown();
    return 0;
}
