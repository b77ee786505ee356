// A list of 1,000,000 rows in a grid: building the grid's model over it, reading the cells of
// one screenful, repainting a screenful after a scroll, and sorting it by a title click; and
// exporting 100,000 rows to each format of the export dialog (goal: under 2 s each).
#include "core/tzrclientdataset.h"
#include "grids/tdataexporter.h"
#include "grids/texporttable.h"
#include "grids/ui/tzrdbgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The number of rows treated as one screenful in the cell, repaint and height calculations.
constexpr int ScreenRows = 40;

class TMaterials : public TZrClientDataSet
{
public:
    explicit TMaterials(int rows)
    {
        TField *id = AddFieldDef(TFieldKind::Integer, "Id", 0, true, "Id");
        TField *code = AddFieldDef(TFieldKind::String, "Code", 20, true, QStringLiteral("物料|编码"));
        TField *name = AddFieldDef(TFieldKind::String, "Name", 40, true, QStringLiteral("物料|名称"));
        TField *qty = AddFieldDef(TFieldKind::Float, "Qty", 0, true, QStringLiteral("数量"));
        TField *price = AddFieldDef(TFieldKind::Float, "Price", 0, true, QStringLiteral("单价"));
        price->SetDisplayFormat("0.00");
        // The rows are appended between DisableControls and EnableControls.
        CreateDataSet();
        DisableControls();
        for (int row = 0; row < rows; ++row) {
            // Codes in no particular order, so that sorting has work to do.
            const int number = int((qint64(row) * 7919) % rows);
            Append();
            id->SetAsInteger(row + 1);
            code->SetAsString(QStringLiteral("M%1").arg(number, 7, 10, QLatin1Char('0')));
            // Names repeat every 5,000 numbers.
            name->SetAsString(QStringLiteral("冷轧钢板 第%1号").arg(number % 5000));
            qty->SetAsFloat(row % 977 * 1.5);
            price->SetAsFloat(row % 89 * 0.25);
            Post();
        }
        EnableControls();
        First();
    }
};

TMaterials &Million()
{
    // Built on first use and shared by every million-row benchmark.
    static TMaterials materials(1000000);
    return materials;
}

TMaterials &HundredThousand()
{
    static TMaterials materials(100000);
    return materials;
}

void BM_ShowMillionRowsInAGrid(benchmark::State &state)
{
    TMaterials &materials = Million();
    for (auto _ : state) {
        TzrDBGrid grid;
        grid.SetDataSet(&materials);
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
}
BENCHMARK(BM_ShowMillionRowsInAGrid)->Unit(benchmark::kMillisecond);

// What a view asks for every cell it paints.
void BM_ScreenfulOfCells(benchmark::State &state)
{
    TzrDBGrid grid;
    grid.SetDataSet(&Million());
    const QAbstractItemModel *model = grid.model();
    const int roles[] = {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::FontRole, Qt::ForegroundRole,
                         Qt::BackgroundRole, Qt::DecorationRole, Qt::CheckStateRole};
    QRandomGenerator random(7);
    for (auto _ : state) {
        // The top row leaves room for all 40 rows below it.
        const int top = random.bounded(model->rowCount() - ScreenRows);
        for (int row = top; row < top + ScreenRows; ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                for (const int role : roles)
                    benchmark::DoNotOptimize(model->data(model->index(row, column), role));
            }
        }
    }
    // Cells per round; each is asked for seven roles.
    state.counters["cells"] = ScreenRows * model->columnCount();
}
BENCHMARK(BM_ScreenfulOfCells)->Unit(benchmark::kMicrosecond);

void BM_ScrollAndRepaint(benchmark::State &state)
{
    TzrDBGrid grid;
    grid.SetDataSet(&Million());
    // Tall enough for 40 default rows plus 40 pixels.
    grid.resize(600, ScreenRows * grid.verticalHeader()->defaultSectionSize() + 40);
    grid.show();
    QPixmap canvas(grid.viewport()->size());
    QRandomGenerator random(11);
    for (auto _ : state) {
        // Jumps to a random position, then renders the viewport into the pixmap.
        grid.verticalScrollBar()->setValue(random.bounded(grid.verticalScrollBar()->maximum()));
        grid.viewport()->render(&canvas);
    }
}
BENCHMARK(BM_ScrollAndRepaint)->Unit(benchmark::kMillisecond);

// One click on a title sorts the million rows by that column: text (pinyin order) or numbers.
void TitleClickSort(benchmark::State &state, const QString &field)
{
    TMaterials &materials = Million();
    TzrDBGrid grid;
    grid.SetDataSet(&materials);
    const int column = grid.FindColumn(field);
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed clicks until the column shows no sort mark, so the timed click always starts
        // from the unsorted list.
        while (grid.Column(column).SortMark != TSortMark::None)
            grid.TitleClick(column);
        state.ResumeTiming();
        grid.TitleClick(column);
    }
    // Leaves the shared million rows unsorted for the next capture.
    materials.SetSort(QString());
}
BENCHMARK_CAPTURE(TitleClickSort, Code, QStringLiteral("Code"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(TitleClickSort, Qty, QStringLiteral("Qty"))->Unit(benchmark::kMillisecond)->Iterations(3);

void Export(benchmark::State &state, TDataExporter::TFormat format)
{
    TzrDBGrid grid;
    grid.SetDataSet(&HundredThousand());
    QTemporaryDir folder;
    // The file suffix comes from the format, and every round overwrites the same file.
    const QString path = folder.filePath(QStringLiteral("rows.") + TDataExporter::Info(format).Suffix);
    for (auto _ : state)
        TDataExporter::Write(format, path, grid.ExportTable());
    // Rows written per round.
    state.counters["rows"] = HundredThousand().RecordCount();
}
BENCHMARK_CAPTURE(Export, Text, TDataExporter::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Csv, TDataExporter::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Html, TDataExporter::WebPage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Xlsx, TDataExporter::Workbook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless QT_QPA_PLATFORM is already set, so the grids can be built
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
