// Printing a long list: 2,000 rows of materials laid out on about 50 A4 pages, written to a PDF,
// and the first page drawn for the preview.
#include "reports/treportengine.h"
#include "reports/treportsources.h"
#include "reports/treporttable.h"
#include "reports/treporttemplate.h"
#include "reports/ui/treportpreviewfrm.h"
#include "reports/ui/treportrenderer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 2000;

// Every cell is a framed 9-point text box 5.5 high; Top is left unset here, so callers place any
// cell that must not sit at the band's top.
TReportObject Cell(double left, double width, const QString &text)
{
    TReportObject cell;
    cell.Left = left;
    cell.Width = width;
    cell.Height = 5.5;
    cell.Text = text;
    cell.FontSize = 9;
    cell.Frame = TReportObject::fsAll;
    return cell;
}

// The four columns are 30 + 80 + 40 + 40 = 190 wide, the same width as the title, so headings and
// data cells line up under it.
TReportTemplate ListTemplate()
{
    TReportBand header;
    header.Kind = TReportBand::bkPageHeader;
    header.Height = 14;
    TReportObject title = Cell(0, 190, QStringLiteral("[u_Company] 原料清单"));
    title.Frame = 0;
    title.FontSize = 14;
    title.Height = 8;
    header.Objects = {title, Cell(0, 30, QStringLiteral("编码")), Cell(30, 80, QStringLiteral("名称")),
        Cell(110, 40, QStringLiteral("规格")), Cell(150, 40, QStringLiteral("库存"))};
    // Index 0 is the title, which stays at the band's top; the headings start at 8.5, just below
    // the 8-high title and inside the 14-high band.
    for (int i = 1; i < header.Objects.size(); ++i)
        header.Objects[i].Top = 8.5;
    TReportBand data;
    data.Kind = TReportBand::bkData;
    data.DataSet = QStringLiteral("d0");
    data.Height = 5.5;
    // The brackets name fields of the data set d0, the one registered in Sources; text after the
    // colon is the number format for Stock.
    data.Objects = {Cell(0, 30, QStringLiteral("[d0.Code]")), Cell(30, 80, QStringLiteral("[d0.Name]")),
        Cell(110, 40, QStringLiteral("[d0.Spec]")), Cell(150, 40, QStringLiteral("[d0.Stock:#,##0.00]"))};
    // Index 3 is the Stock cell.
    data.Objects[3].HAlign = TReportObject::haRight;
    TReportBand footer;
    footer.Kind = TReportBand::bkPageFooter;
    footer.Height = 8;
    footer.Objects = {Cell(0, 190, QStringLiteral("第 [Page] 页 共 [TotalPages] 页  库存小计: [SUM(d0.Stock):#,##0.00]"))};
    footer.Objects[0].Frame = 0;
    // Pages.first() needs the empty template to hold at least one page.
    TReportTemplate report = TReportTemplate::Empty();
    report.Pages.first().Bands = {header, data, footer};
    return report;
}

struct TList
{
    // The column names must follow the order of each AppendRow's values: row 41, for example,
    // gives code 10100041, spec 2×6mm and stock 506.145.
    TList() : Materials({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Spec"), QStringLiteral("Stock")})
    {
        for (int row = 0; row < Rows; ++row) {
            Materials.AppendRow({QStringLiteral("%1").arg(10100000 + row), QStringLiteral("冷轧钢板 第%1号").arg(row),
                QStringLiteral("%1×%2mm").arg(row % 40 + 1).arg(row % 9 + 1), row * 12.345});
        }
        // Sources is handed the address of Materials, so the table must stay alive and in place as
        // long as Sources is used.
        Sources.AddDataSet(&Materials);
        Sources.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械"));
    }

    TReportTable Materials;
    TReportSources Sources;
    TReportTemplate Template = ListTemplate();
};

void BM_ListToPdf(benchmark::State &state)
{
    // The data and template are built once, outside the timed loop, so each iteration measures
    // only preparing and rendering.
    const TList list;
    qsizetype pages = 0;
    for (auto _ : state) {
        const TPreparedReport report = TReportEngine::Prepare(list.Template, list.Sources);
        // Only the last iteration's page count reaches the counter.
        pages = report.Pages.size();
        benchmark::DoNotOptimize(TReportRenderer().PdfBytes(report, QStringLiteral("原料清单")));
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ListToPdf)->Unit(benchmark::kMillisecond);

// Opening the preview: the report is prepared whole (the page count shows on every page), then
// the preview window opens and draws what it shows of the first page.
void BM_ListFirstPreviewPage(benchmark::State &state)
{
    const TList list;
    for (auto _ : state) {
        const TPreparedReport report = TReportEngine::Prepare(list.Template, list.Sources);
        TReportPreviewFrm preview(report, QStringLiteral("原料清单"));
        // A fixed size makes every iteration draw the same area; grab() forces the paint to happen
        // before the iteration ends.
        preview.resize(1000, 800);
        preview.show();
        benchmark::DoNotOptimize(preview.grab());
    }
}
BENCHMARK(BM_ListFirstPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A platform the caller already set is kept; otherwise offscreen lets the preview run without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
