// The products window over a factory's catalogue: 20,000 products in 5 classes, each with a bill
// of materials of 10 lines (100,000 lines) drawn from 3,000 materials. Opening the window (the
// grid holding every product, the class tree built, the first BOM shown and painted); holding
// the down arrow over 1,000 products, each move left to settle as the running loop lets it
// between two repeats of the key; and one move until the BOM frame shows the new product. The
// moves count the BOM statements the frame ran (the goal: one per settled selection).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/tclassset.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tclasstree.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tprodetailsfra.h"
#include "masterdata/ui/tproductbomgrid.h"
#include "masterdata/ui/tproductgrid.h"
#include "masterdata/ui/tproductsinfofrm.h"
#include "support/tbenchdatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

constexpr int Products = 20000;
constexpr int LinesPerProduct = 10;
constexpr int Materials = 3000;
constexpr int HeldMoves = 1000;
// Far more loop passes than a move needs: a selection that never settles ends the benchmark.
constexpr int SettlePasses = 10000;

// The catalogue, made in one transaction by statements that generate the rows.
class TProductsCatalogue
{
public:
    TProductsCatalogue()
    {
        TDatabase &db = m_database.Db();
        TTransaction transaction(db);
        for (const auto &[code, name] : {std::pair{"01", "钢材"}, {"02", "紧固件"}, {"03", "电气件"}, {"04", "包装材料"}})
            db.Execute(QStringLiteral("insert into materialclass (Code, Name) values (:Code, :Name)"),
                       {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}});
        for (const auto &[code, name] :
             {std::pair{"01", "机柜"}, {"02", "支架"}, {"03", "配电箱"}, {"04", "操作台"}, {"05", "线槽"}})
            db.Execute(QStringLiteral("insert into productclass (Code, Name) values (:Code, :Name)"),
                       {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}});
        db.Execute(QStringLiteral(
                       "insert into Materials (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, Price, Stock) "
                       "with recursive x(n) as (select 1 union all select n+1 from x where n<:Rows) "
                       "select n, printf('%02d', n % 4 + 1), printf('WL%d', n), printf('M%05d', n), "
                       "case n % 4 when 0 then '冷轧钢板' when 1 then '六角螺栓' when 2 then '接线端子' "
                       "else '包装纸箱' end || ' ' || (n % 97), "
                       "case n % 4 when 0 then printf('%.1fmm×1250×2500', 0.5 + n % 30 / 10.0) "
                       "when 1 then printf('M%d×%d 8.8级', 4 + n % 12, 10 + n % 90) "
                       "when 2 then printf('%d.5mm² 铜', 1 + n % 16) else printf('%d×%d×%d 五层', 300 + n % 7 * 100, "
                       "300 + n % 5 * 100, 400 + n % 9 * 100) end, "
                       "case n % 4 when 0 then 'SPCC' when 1 then 'GB/T 5783' when 2 then 'UT-2.5' else '' end, "
                       "case n % 3 when 0 then '宝钢' when 1 then '东明' else '华丰' end, '', "
                       "case n % 4 when 0 then '张' when 1 then '只' when 2 then '只' else '个' end, "
                       "(n % 2000) / 7.0, n % 500 from x"),
                   {{QStringLiteral("Rows"), Materials}});
        db.Execute(QStringLiteral(
                       "insert into Products (Id, ClassId, LookId, Code, Name, S1, S5) "
                       "with recursive x(n) as (select 1 union all select n+1 from x where n<:Rows) "
                       "select n, printf('%02d', n % 5 + 1), printf('CP%d', n), printf('P%05d', n), "
                       "case n % 5 when 0 then '机柜' when 1 then '支架' when 2 then '配电箱' when 3 then '操作台' "
                       "else '线槽' end || ' ' || (n % 400), printf('%d×%d×%d', 300 + n % 9 * 100, 300 + n % 7 * 100, "
                       "500 + n % 16 * 100), case n % 5 when 4 then '米' else '台' end from x"),
                   {{QStringLiteral("Rows"), Products}});
        db.Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty, Notes) "
                                  "with recursive x(n) as (select 1 union all select n+1 from x where n<:Rows) "
                                  "select n, (n - 1) / :Lines + 1, (n * 7919) % :Materials + 1, 1 + n % 48 / 4.0, "
                                  "case n % 10 when 0 then '侧板、顶板' when 3 then '前门' else '' end from x"),
                   {{QStringLiteral("Rows"), Products * LinesPerProduct},
                    {QStringLiteral("Lines"), LinesPerProduct},
                    {QStringLiteral("Materials"), Materials}});
        transaction.Commit();
    }

private:
    TBenchDatabase m_database;
};

// The BOM statements the frame ran: each one reloads the lines.
class TBomStatements
{
public:
    explicit TBomStatements(TProductsInfoFrm &form)
    {
        QObject::connect(form.Detail()->Grid()->BomSet(), &TDataSet::RowsReset, &m_receiver, [this] { ++m_count; });
    }

    int Take() { return std::exchange(m_count, 0); }

private:
    QObject m_receiver;
    int m_count = 0;
};

// Runs the loop until the BOM frame shows the product the grid is on, then once more for the
// repaint that follows; false when it never does.
bool Settle(TProductsInfoFrm &form)
{
    const TProductSet *products = form.Grid()->ProductSet();
    for (int pass = 0; pass < SettlePasses; ++pass) {
        const bool shown = form.Detail()->ProductId() == products->IdFld()->AsInteger();
        QCoreApplication::processEvents();
        if (shown)
            return true;
    }
    return false;
}

void Press(TProductsInfoFrm &form, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Grid(), &press);
}

void GoToRow(TProductsInfoFrm &form, int row)
{
    TProductGrid *grid = form.Grid();
    grid->setCurrentIndex(grid->model()->index(row, grid->currentIndex().column()));
}

std::unique_ptr<TProductsInfoFrm> OpenWindow()
{
    std::unique_ptr<TProductsInfoFrm> form(TProductsInfoFrm::Open());
    QCoreApplication::processEvents();
    return form;
}

void BM_OpenProductsWindow(benchmark::State &state)
{
    int products = 0;
    int classes = 0;
    int lines = 0;
    for (auto _ : state) {
        std::unique_ptr<TProductsInfoFrm> form = OpenWindow();
        state.PauseTiming();
        products = form->Grid()->RowCount();
        classes = form->Pane()->Tree()->ClassSet()->RecordCount();
        lines = form->Detail()->Grid()->BomSet()->RecordCount();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["products"] = products;
    state.counters["classes"] = classes;
    state.counters["bom_lines"] = lines;
}
BENCHMARK(BM_OpenProductsWindow)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HoldDownArrowOver1000Products(benchmark::State &state)
{
    std::unique_ptr<TProductsInfoFrm> form = OpenWindow();
    TBomStatements statements(*form);
    int boms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GoToRow(*form, 0);
        Settle(*form);
        statements.Take();
        state.ResumeTiming();
        for (int move = 0; move < HeldMoves; ++move) {
            Press(*form, Qt::Key_Down);
            if (!Settle(*form)) {
                state.SkipWithError("the BOM frame never showed the current product");
                return;
            }
        }
        boms += statements.Take();
    }
    const double moves = double(state.iterations()) * HeldMoves;
    state.SetItemsProcessed(int64_t(moves));
    state.counters["last_row"] = form->Grid()->currentIndex().row();
    state.counters["boms_per_move"] = boms / moves;
    state.counters["per_move"] = benchmark::Counter(HeldMoves, benchmark::Counter::kIsIterationInvariantRate
                                                                   | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HoldDownArrowOver1000Products)->UseRealTime()->Unit(benchmark::kMillisecond);

// Down and up in turn, so every round moves between the same two products.
void BM_SettledMove(benchmark::State &state)
{
    std::unique_ptr<TProductsInfoFrm> form = OpenWindow();
    TBomStatements statements(*form);
    GoToRow(*form, Products / 2);
    Settle(*form);
    statements.Take();
    bool down = true;
    for (auto _ : state) {
        Press(*form, down ? Qt::Key_Down : Qt::Key_Up);
        if (!Settle(*form)) {
            state.SkipWithError("the BOM frame never showed the current product");
            return;
        }
        down = !down;
    }
    state.counters["boms_per_move"] = double(statements.Take()) / double(state.iterations());
}
BENCHMARK(BM_SettledMove)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TProductsCatalogue catalogue;
        benchmark::RunSpecifiedBenchmarks();
    }
    return 0;
}
