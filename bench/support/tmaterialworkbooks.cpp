/*
 * Produces a fixed 10,000-by-15 material sheet from Cell and writes it as .xlsx, .csv and .xls
 * into one temporary folder. The files are written once per process, in the constructor of the
 * Files singleton, on the first call to Path. Sheet, the three writers and the readers being
 * measured all start from the same Cell values, so what a reader gives back can be compared with
 * Sheet.
 */
#include "support/tmaterialworkbooks.h"

#include "core/txlsxbook.h"

#include <QFile>
#include <QProcess>

const QStringList &TMaterialWorkbooks::Titles()
{
    static const QStringList titles{"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "价格", "出库价",
        "库存下限", "库存上限", "其他", "备注", "分类编码(Id号)"};
    return titles;
}

// Each value depends only on its row and column, so every call and every file agrees. For example,
// row 7 gives "LG7" in column 0, "M000007" in column 1 and 7 * 1.25 + 0.01 = 8.76 in columns 8 and
// 9.
QVariant TMaterialWorkbooks::Cell(int row, int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("LG%1").arg(row);
    case 1:
        return QStringLiteral("M%1").arg(row, 6, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("冷轧钢板 第%1号").arg(row % 500);
    case 8:
    case 9:
        return row % 97 * 1.25 + 0.01;
    case 10:
    case 11:
    case 12:
        return double(row % 1000);
    case 13:
        // Two rows in three get no remark; the invalid QVariant becomes an absent cell in the
        // .xlsx and an empty field in the .csv and .xls.
        return row % 3 ? QVariant() : QVariant(QStringLiteral("进口材料,注意防潮"));
    case 14:
        // Class codes are text from "0100" to "0139", so their leading zero survives every file
        // kind.
        return QStringLiteral("01%1").arg(row % 40, 2, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("规格%1-%2").arg(column).arg(row % 50);
    }
}

TSheetTable TMaterialWorkbooks::Sheet()
{
    TSheetTable sheet;
    sheet.Titles = Titles();
    for (int row = 0; row < Rows; ++row) {
        QVariantList cells;
        for (int column = 0; column < Columns; ++column)
            cells << Cell(row, column);
        sheet.Rows << cells;
    }
    return sheet;
}

TMaterialWorkbooks::TMaterialWorkbooks()
{
    WriteXlsx();
    WriteCsv();
    WriteXls();
}

const TMaterialWorkbooks &TMaterialWorkbooks::Files()
{
    // Function-local static: the files are written on the first call only, and the temporary
    // folder goes when the program ends.
    static const TMaterialWorkbooks files;
    return files;
}

QString TMaterialWorkbooks::Path(const char *name)
{
    return Files().FilePath(name);
}

void TMaterialWorkbooks::WriteXlsx() const
{
    // Shared texts, as Excel saves a workbook.
    TXlsxBook book(FilePath("materials.xlsx"), false);
    for (int column = 0; column < Columns; ++column)
        book.WriteText(0, column, Titles().at(column));
    // Data rows start at sheet row 1 because row 0 holds the titles.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QVariant cell = Cell(row, column);
            // Numbers become numeric cells and other valid values become text; an invalid value
            // writes no cell at all.
            if (cell.metaType().id() == QMetaType::Double)
                book.WriteNumber(row + 1, column, cell.toDouble());
            else if (cell.isValid())
                book.WriteText(row + 1, column, cell.toString());
        }
    }
    book.Close();
}

void TMaterialWorkbooks::WriteCsv() const
{
    QString text = Titles().join(u',') + QStringLiteral("\r\n");
    for (int row = 0; row < Rows; ++row) {
        QStringList cells;
        for (int column = 0; column < Columns; ++column) {
            const QString cell = Cell(row, column).toString();
            // A value holding a comma is put in double quotes so it stays one field.
            cells << (cell.contains(u',') ? u'"' + cell + u'"' : cell);
        }
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    QFile file(FilePath("materials.csv"));
    // When the file cannot be opened, nothing is written and no error is raised; the benchmark
    // then finds the file missing and skips.
    if (file.open(QIODevice::WriteOnly))
        file.write("\xEF\xBB\xBF" + text.toUtf8());
}

// No library here writes Excel 97-2003 from C++; Debian's python3-xlwt does, from the rows
// handed over as tab-separated text.
void TMaterialWorkbooks::WriteXls() const
{
    QString rows;
    for (int row = 0; row < Rows; ++row) {
        QStringList cells;
        for (int column = 0; column < Columns; ++column) {
            const QVariant cell = Cell(row, column);
            // A leading "#" marks a number, so the script writes it as a numeric cell; other texts
            // are passed as they are, and an empty one becomes no cell.
            cells << (cell.metaType().id() == QMetaType::Double ? QStringLiteral("#") : QString()) + cell.toString();
        }
        rows += cells.join(u'\t') + u'\n';
    }
    // The script takes the output path and the comma-joined titles as arguments and reads the rows
    // from standard input, one line per row, with cells split on tabs.
    const char *script = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("材料")
for column, title in enumerate(sys.argv[2].split(",")):
    sheet.write(0, column, title)
for row, line in enumerate(sys.stdin.read().splitlines(), start=1):
    for column, cell in enumerate(line.split("\t")):
        if cell.startswith("#"):
            sheet.write(row, column, float(cell[1:]))
        elif cell:
            sheet.write(row, column, cell)
book.save(sys.argv[1])
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), FilePath("materials.xls"), Titles().join(u',')});
    python.write(rows.toUtf8());
    python.closeWriteChannel();
    // Waits up to two minutes. If Python or xlwt fails, no .xls is left behind, and Path's callers
    // check for that.
    python.waitForFinished(120000);
}
