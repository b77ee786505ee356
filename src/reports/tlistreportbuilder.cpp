/*
 * Lays out one report page from a title, optional title and summary lines and the added tables.
 * Build makes the page header (company, title, print date, title lines) and asks TableBands for
 * each table's caption, row and total bands, in the order the tables were added. It then appends
 * the summary band when there are summary lines, and the page footer last. Column widths come from
 * ContentWidth and the weights, so every table spans the same width between the margins.
 */
#include "reports/tlistreportbuilder.h"

namespace {

// Height of each cell, title line and summary line; the band heights below are built from it.
constexpr double RowHeight = 7;
// The row-number column keeps this fixed width, and the weighted columns share what is left.
constexpr double LineNumberWidth = 12;
constexpr const char *HeaderFill = "#eef2f7";

TReportObject Text(double left, double top, double width, double height, const QString &text)
{
    TReportObject object;
    object.Kind = TReportObject::okText;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Text = text;
    return object;
}

// Cells are framed, and TableBands relies on that to fill only the caption cells and leave the
// unframed heading unfilled.
TReportObject Cell(double left, double top, double width, const QString &text, TReportObject::THAlign align)
{
    TReportObject cell = Text(left, top, width, RowHeight, text);
    cell.Frame = TReportObject::fsAll;
    cell.HAlign = align;
    cell.FontSize = 9;
    return cell;
}

TReportObject Rule(double top, double width)
{
    TReportObject rule;
    rule.Kind = TReportObject::okLine;
    rule.Top = top;
    rule.Width = width;
    return rule;
}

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

// Field("Code", "d0.Code", 24) gives the text "[d0.Code]".
TListReportBuilder::TColumn TListReportBuilder::Field(const QString &caption, const QString &field, double weight,
                                                     TReportObject::THAlign align)
{
    return {caption, QStringLiteral("[%1]").arg(field), weight, align};
}

// Number("Qty", "d0.Qty", 12, "0.00") gives "[d0.Qty:0.00]"; with no format it gives "[d0.Qty]".
TListReportBuilder::TColumn TListReportBuilder::Number(const QString &caption, const QString &field, double weight,
                                                      const QString &format)
{
    const QString text = format.isEmpty() ? QStringLiteral("[%1]").arg(field) : QStringLiteral("[%1:%2]").arg(field, format);
    return {caption, text, weight, TReportObject::haRight};
}

TListReportBuilder::TListReportBuilder(const QString &title, TReportPage::TOrientation orientation) : m_title(title)
{
    m_page.Orientation = orientation;
}

void TListReportBuilder::AddTable(const TTable &table)
{
    m_tables.append(table);
}

double TListReportBuilder::ContentWidth() const
{
    return m_page.Width() - m_page.MarginLeft - m_page.MarginRight;
}

TReportTemplate TListReportBuilder::Build() const
{
    const double width = ContentWidth();
    TReportObject company = Text(0, 0, width, 9, QStringLiteral("[u_Company]"));
    company.HAlign = TReportObject::haCenter;
    company.FontSize = 15;
    company.Bold = true;
    TReportObject title = Text(0, 9, width, 7, m_title);
    title.HAlign = TReportObject::haCenter;
    title.FontSize = 12;
    TReportObject printed = Text(width - 60, 9, 60, 7, QStringLiteral("打印日期: [Date]"));
    printed.HAlign = TReportObject::haRight;
    printed.FontSize = 9;

    TReportObject pageNumber = Text(0, 1, width, 6, QStringLiteral("第 [Page] 页 共 [TotalPages] 页"));
    pageNumber.HAlign = TReportObject::haCenter;
    pageNumber.FontSize = 9;
    TReportObject operatorName = Text(0, 1, 80, 6, QStringLiteral("制表: [u_Operator]"));
    operatorName.FontSize = 9;

    const auto lines = [width](const QStringList &texts, double top) {
        QList<TReportObject> objects;
        for (int i = 0; i < texts.size(); ++i) {
            TReportObject line = Text(0, top + i * RowHeight, width, RowHeight, texts[i]);
            line.FontSize = 10;
            objects.append(line);
        }
        return objects;
    };

    // Bands are added to a copy, so Build leaves the builder unchanged and can be called again.
    TReportPage page = m_page;
    // The company name takes 0 to 9 and the title row takes 9 to 16, so the header is 19 high
    // before any title lines. Title lines start at 19 and add 1 plus one row each, so two lines
    // give 19 + 1 + 14 = 34.
    const double headerHeight = 19 + (m_titleLines.isEmpty() ? 0 : 1 + m_titleLines.size() * RowHeight);
    page.Bands += Band(TReportBand::bkPageHeader, headerHeight, QList<TReportObject>{company, title, printed} + lines(m_titleLines, 19));
    for (const TTable &table : m_tables)
        page.Bands += TableBands(table);
    // The summary band is skipped when it has no lines. Its lines start 2 down, so three lines
    // need a band 4 + 21 = 25 high, leaving 2 below the last line.
    if (!m_summaryLines.isEmpty())
        page.Bands += Band(TReportBand::bkReportSummary, 4 + m_summaryLines.size() * RowHeight, lines(m_summaryLines, 2));
    page.Bands += Band(TReportBand::bkPageFooter, 8, {Rule(0, width), operatorName, pageNumber});
    TReportTemplate report;
    report.Pages.append(page);
    return report;
}

QList<TReportBand> TListReportBuilder::TableBands(const TTable &table) const
{
    double weights = 0;
    for (const TColumn &column : table.Columns)
        weights += column.Weight;
    // Each unit of weight is worth `share` of the width left after the row-number column. With a
    // content width of 190, weights 24 and 12 give (190 - 12) / 36 ≈ 4.94, so the columns are
    // about 118.7 and 59.3 wide. When the weights total 0 or less, every column gets zero width.
    const double share = weights > 0 ? (ContentWidth() - LineNumberWidth) / weights : 0;

    // With a heading, the captions move down one row plus a gap of 1, so the header band is 15
    // high instead of 7.
    const double captionTop = table.Heading.isEmpty() ? 0 : RowHeight + 1;
    QList<TReportObject> header;
    if (!table.Heading.isEmpty()) {
        TReportObject heading = Text(0, 0, ContentWidth(), RowHeight, table.Heading);
        heading.Bold = true;
        header.append(heading);
    }
    QList<TReportObject> row;
    header.append(Cell(0, captionTop, LineNumberWidth, QStringLiteral("序号"), TReportObject::haCenter));
    row.append(Cell(0, 0, LineNumberWidth, QStringLiteral("[Line]"), TReportObject::haCenter));
    double left = LineNumberWidth;
    for (const TColumn &column : table.Columns) {
        const double columnWidth = column.Weight * share;
        TReportObject caption = Cell(left, captionTop, columnWidth, column.Caption, TReportObject::haCenter);
        caption.Bold = true;
        header.append(caption);
        row.append(Cell(left, 0, columnWidth, column.Text, column.Align));
        // A caption and its row cell use the same left and width, so each value lines up under its
        // caption.
        left += columnWidth;
    }
    for (int i = 0; i < header.size(); ++i) {
        if (header[i].Frame)
            header[i].FillColor = QString::fromLatin1(HeaderFill);
    }

    // The total line sits 1 below the top of a footer band 3 taller than a row, leaving 2 below
    // it.
    TReportObject total = Text(0, 1, ContentWidth(), RowHeight, table.TotalLine);
    total.Bold = true;
    total.FontSize = 9;
    return {Band(TReportBand::bkDataHeader, captionTop + RowHeight, header, table.DataSet),
            Band(TReportBand::bkData, RowHeight, row, table.DataSet),
            Band(TReportBand::bkDataFooter, RowHeight + 3, {total}, table.DataSet)};
}
