/*
 * Builds a fixed delivery note for report tests: a one-row header table, a line table of the
 * requested size with deterministic codes and amounts, the company variables, and a template that
 * places them in every band kind. The constructor registers Header before Lines with Sources.
 * LineCode and LineFund are public, so a test can compute the expected text for any row without
 * reading the tables back. The file-local helpers only fill in TReportObject and TReportBand
 * fields; any field they do not set keeps its type's default.
 */
#include "tdeliverynote.h"

#include <QDate>

namespace {

TReportObject Text(double left, double top, double width, double height, const QString &text)
{
    // The object is a text object unless the caller changes Kind afterwards.
    TReportObject object;
    object.Kind = TReportObject::okText;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Text = text;
    return object;
}

TReportObject Cell(double left, double width, const QString &text, TReportObject::THAlign align = TReportObject::haLeft)
{
    // A framed cell with top 0 and height 7, which fills one 7-high data row.
    TReportObject object = Text(left, 0, width, 7, text);
    object.Frame = TReportObject::fsAll;
    object.HAlign = align;
    return object;
}

// dataSet ties the band to a table by name; the template uses "d1" for the line bands.
TReportBand Band(TReportBand::TKind kind, double height, QList<TReportObject> objects, const QString &dataSet = QString())
{
    TReportBand band;
    band.Kind = kind;
    band.Height = height;
    band.DataSet = dataSet;
    band.Objects = std::move(objects);
    return band;
}

} // namespace

TDeliveryNote::TDeliveryNote(int lines)
    : Header({QStringLiteral("Code"), QStringLiteral("Customer"), QStringLiteral("BizDate")}),
      Lines({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Fund")})
{
    Header.AppendRow({QStringLiteral("MT09120001"), QStringLiteral("上海岚禾机械厂"), QDate(2009, 12, 1)});
    for (int row = 0; row < lines; ++row) {
        // The quantity cycles from 1 to 7, and the price is the amount divided by it, so quantity
        // times price gives Fund back. For row 9: the quantity is 3, Fund is 3 × 5.25 = 15.75, the
        // price is 5.25 and the name is M12.
        const int qty = row % 7 + 1;
        Lines.AppendRow({LineCode(row), QStringLiteral("六角螺栓 M%1").arg(row % 20 + 3), qty, LineFund(row) / qty, LineFund(row)});
    }
    Sources.AddDataSet(&Header);
    Sources.AddDataSet(&Lines);
    Sources.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械"));
    // u_Tel is the only variable that is left empty.
    Sources.AddVariable(QStringLiteral("u_Tel"), QString());
    Sources.AddVariable(QStringLiteral("u_Fax"), QStringLiteral("021-5555"));
    Sources.AddVariable(QStringLiteral("u_Address"), QStringLiteral("上海市"));
    Sources.AddVariable(QStringLiteral("u_Zip"), QStringLiteral("200000"));
    Sources.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("张三"));
}

QString TDeliveryNote::LineCode(int row)
{
    // The row is numbered from 1 and padded to four digits: row 0 gives M0001 and row 41 gives
    // M0042.
    return QStringLiteral("M%1").arg(row + 1, 4, 10, QLatin1Char('0'));
}

double TDeliveryNote::LineFund(int row)
{
    // Uses the same quantity cycle as the constructor, times a unit amount that cycles from 1.25
    // to 5.25. Row 0 gives 1.25 and row 6 gives 7 × 2.25 = 15.75.
    return (row % 7 + 1) * (1.25 + row % 5);
}

TReportTemplate TDeliveryNote::Template()
{
    // Bracketed parts name a variable or a table field, optionally followed by a colon and a
    // display format.
    TReportObject title = Text(0, 0, 190, 12, QStringLiteral("[u_Company] 送货单"));
    title.HAlign = TReportObject::haCenter;
    title.FontSize = 16;
    title.Bold = true;
    // The same SUM expression appears in the page footer, where it is labelled as the page
    // subtotal.
    TReportObject total = Text(110, 0, 80, 8, QStringLiteral("合计: [SUM(d1.Fund):0.00]"));
    total.HAlign = TReportObject::haRight;
    TReportObject barcode;
    barcode.Kind = TReportObject::okBarcode;
    barcode.Left = 120;
    barcode.Top = 2;
    barcode.Width = 70;
    barcode.Height = 15;
    // The barcode takes the header row's Code, centred in its 70-wide box.
    barcode.Text = QStringLiteral("[d0.Code]");
    barcode.HAlign = TReportObject::haCenter;
    TReportObject rule;
    rule.Kind = TReportObject::okLine;
    // Only the kind and the width are set; the rest keeps its defaults.
    rule.Width = 190;

    TReportPage page;
    page.Bands = {
        Band(TReportBand::bkReportTitle, 12, {title}),
        Band(TReportBand::bkPageHeader, 18, {
            Text(0, 0, 95, 8, QStringLiteral("单号: [d0.Code]")),
            Text(95, 0, 95, 8, QStringLiteral("日期: [d0.BizDate:yyyy-mm-dd]")),
            Text(0, 8, 95, 8, QStringLiteral("客户: [d0.Customer]")),
            Text(95, 8, 95, 8, QStringLiteral("电话:[u_Tel]传真:[u_Fax]")),
        }),
        Band(TReportBand::bkDataHeader, 7, {
            Cell(0, 15, QStringLiteral("序号")), Cell(15, 35, QStringLiteral("物料编码")), Cell(50, 60, QStringLiteral("名称")),
            Cell(110, 20, QStringLiteral("数量")), Cell(130, 30, QStringLiteral("单价")), Cell(160, 30, QStringLiteral("金额")),
        }, QStringLiteral("d1")),
        Band(TReportBand::bkData, 7, {
            Cell(0, 15, QStringLiteral("[Line]"), TReportObject::haRight), Cell(15, 35, QStringLiteral("[d1.Code]")),
            Cell(50, 60, QStringLiteral("[d1.Name]")), Cell(110, 20, QStringLiteral("[d1.Qty]"), TReportObject::haRight),
            Cell(130, 30, QStringLiteral("[d1.Price:0.00]"), TReportObject::haRight),
            Cell(160, 30, QStringLiteral("[d1.Fund:0.00]"), TReportObject::haRight),
        }, QStringLiteral("d1")),
        Band(TReportBand::bkDataFooter, 8, {total}, QStringLiteral("d1")),
        Band(TReportBand::bkReportSummary, 20, {Text(0, 2, 80, 8, QStringLiteral("制单: [u_Operator]")), barcode}),
        Band(TReportBand::bkPageFooter, 10, {
            rule,
            Text(0, 1, 95, 8, QStringLiteral("第 [Page] 页 共 [TotalPages] 页")),
            Text(95, 1, 95, 8, QStringLiteral("本页小计: [SUM(d1.Fund):0.00]")),
        }),
    };
    TReportTemplate report;
    // The template holds a single page that carries all the bands.
    report.Pages.append(page);
    return report;
}
