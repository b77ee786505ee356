/*
 * Lays a prepared report out on a grid and writes it with TXlsxBook. ColumnEdges collects the left
 * edges of every non-blank text once for the whole report, so every page uses the same columns,
 * and ColumnOf maps a text to the last edge at or left of it. Write sets the column widths from
 * the gaps between edges, then walks each page top to bottom, groups texts into rows and writes
 * each cell as a number when ParseNumber accepts its text, otherwise as text.
 */
#include "reports/treportxlsxwriter.h"

#include "core/txlsxbook.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

// Printed texts of one line of a band share their top exactly; a millimetre forgives templates
// whose boxes were placed by hand.
constexpr double RowToleranceMm = 1;
constexpr double ColumnToleranceMm = 1;
// A sheet column's width is counted in characters of the default font, about 2 mm each.
constexpr double MmPerCharacter = 2;
// Beyond 15 significant digits a spreadsheet number changes its value.
constexpr int MostDigits = 15;

bool IsCell(const TReportObject &object)
{
    // Only text objects with visible text become cells, so blank texts open no rows and add no
    // column edges.
    return object.Kind == TReportObject::okText && !object.Text.trimmed().isEmpty();
}

// The left edges that start a column, in order.
std::vector<double> ColumnEdges(const TPreparedReport &report)
{
    std::vector<double> lefts;
    for (const TPreparedPage &page : report.Pages) {
        for (const TReportObject &object : page.Items) {
            if (IsCell(object))
                lefts.push_back(object.Left);
        }
    }
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> edges;
    for (const double left : lefts) {
        // Each left is compared with the last edge kept, not with the previous left: lefts 10,
        // 10.6 and 11.4 give edges 10 and 11.4, because 11.4 lies 1.4 from 10.
        if (edges.empty() || left - edges.back() > ColumnToleranceMm)
            edges.push_back(left);
    }
    return edges;
}

int ColumnOf(const std::vector<double> &edges, double left)
{
    // upper_bound finds the first edge to the right of `left` (the 1e-9 absorbs rounding), and the
    // edge before it names the column: edges {10, 40, 80} with left 40.5 give column 1. A left
    // before the first edge goes to column 0.
    const auto after = std::upper_bound(edges.begin(), edges.end(), left + 1e-9);
    return int(std::max<qsizetype>(0, (after - edges.begin()) - 1));
}

} // namespace

bool TReportXlsxWriter::ParseNumber(const QString &text, double &value, QString &numberFormat)
{
    // Accepts an optional sign, then digits grouped by commas in threes or plain digits, optional
    // decimals after a point, and an optional percent sign; "1,23" and "1 234" do not match.
    static const QRegularExpression number(QStringLiteral(R"(^([-+]?)(\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d+))?(%?)$)"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const QString whole = match.captured(2);
    const QString decimals = match.captured(3);
    // "007" is a code, not seven.
    if (whole.size() > 1 && whole.startsWith(u'0'))
        return false;
    QString digits = QString(whole).remove(u',') + decimals;
    // Leading zeros do not count toward the 15 digits: "0.000123" counts 3 digits, not 7.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > MostDigits)
        return false;
    const bool percent = !match.captured(4).isEmpty();
    // For example, "-1,234.50" reads 1234.5, is negated to -1234.5 and gets "#,##0.00"; "12.5%"
    // gives 0.125 with "0.0%".
    value = (QString(whole).remove(u',') + (decimals.isEmpty() ? QString() : u'.' + decimals)).toDouble();
    if (match.captured(1) == u"-")
        value = -value;
    if (percent)
        value /= 100;
    numberFormat = whole.contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (!decimals.isEmpty())
        numberFormat += u'.' + QString(decimals.size(), u'0');
    if (percent)
        numberFormat += u'%';
    return true;
}

void TReportXlsxWriter::Write(const QString &path, const TPreparedReport &report)
{
    const std::vector<double> edges = ColumnEdges(report);
    TXlsxBook book(path, false);

    // A column runs to where the next one begins; the last to the right edge of its widest text.
    double right = edges.empty() ? 0 : edges.back();
    for (const TPreparedPage &page : report.Pages) {
        for (const TReportObject &object : page.Items) {
            if (IsCell(object) && ColumnOf(edges, object.Left) == int(edges.size()) - 1)
                right = std::max(right, object.Left + object.Width);
        }
    }
    for (size_t column = 0; column < edges.size(); ++column) {
        const double end = column + 1 < edges.size() ? edges[column + 1] : right;
        // Widths are in characters at 2 mm each, with a floor of 2: edges 10 and 40 give 15. A
        // last column whose texts all end at its own edge would give 0 and gets 2.
        book.SetColumn(int(column), int(column), std::max(2.0, (end - edges[column]) / MmPerCharacter));
    }

    // One format object per format string, added to the book the first time a cell needs it.
    QHash<QString, lxw_format *> numberFormats;
    // Rows continue from page to page with no gap; the -1 turns into 0 at the first text.
    int row = -1;
    for (const TPreparedPage &page : report.Pages) {
        std::vector<const TReportObject *> cells;
        for (const TReportObject &object : page.Items) {
            if (IsCell(object))
                cells.push_back(&object);
        }
        // With texts sorted by top and then left, one pass splits them into rows: a new row starts
        // when a text's top lies more than 1 mm below the first top of the current row.
        std::stable_sort(cells.begin(), cells.end(), [](const TReportObject *a, const TReportObject *b) {
            return a->Top < b->Top || (a->Top == b->Top && a->Left < b->Left);
        });
        double rowTop = 0;
        // Texts that land in one cell (overlapping boxes) are joined in their order from the left.
        QHash<int, QString> line;
        const auto flush = [&] {
            std::vector<int> columns(line.keyBegin(), line.keyEnd());
            // QHash order is unspecified, so the cells are written in ascending column order.
            std::sort(columns.begin(), columns.end());
            for (const int column : columns) {
                const QString &text = line[column];
                double value = 0;
                QString numberFormat;
                if (ParseNumber(text, value, numberFormat)) {
                    lxw_format *&format = numberFormats[numberFormat];
                    if (!format)
                        format = book.AddNumberFormat(numberFormat);
                    book.WriteNumber(row, column, value, format);
                } else {
                    book.WriteText(row, column, text);
                }
            }
            line.clear();
        };
        for (const TReportObject *cell : cells) {
            if (line.isEmpty() || cell->Top - rowTop > RowToleranceMm) {
                flush();
                ++row;
                rowTop = cell->Top;
            }
            QString &text = line[ColumnOf(edges, cell->Left)];
            text = text.isEmpty() ? cell->Text : text + u' ' + cell->Text;
        }
        flush();
    }
    book.Close();
}
