// Reading a sheet of 10,000 materials by 15 columns, the size of a new factory's list, from each
// kind of file the import takes. Reading, previewing and storing together have 2 s; reading
// should take a small part of that.
#include "core/eerror.h"
#include "core/tworkbook.h"
#include "core/txlsxbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;
constexpr int Columns = 15;

// The material titles, and each row: texts where the material list has texts, numbers where it
// has numbers, and the class code as text.
const QStringList Titles{"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "价格", "出库价",
    "库存下限", "库存上限", "其他", "备注", "分类编码(Id号)"};

QVariant Cell(int row, int column)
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
        return row % 3 ? QVariant() : QVariant(QStringLiteral("进口材料,注意防潮"));
    case 14:
        return QStringLiteral("01%1").arg(row % 40, 2, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("规格%1-%2").arg(column).arg(row % 50);
    }
}

class TFiles
{
public:
    TFiles()
    {
        WriteXlsx();
        WriteCsv();
        WriteXls();
    }

    QString Path(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

private:
    void WriteXlsx()
    {
        // Shared texts, as Excel saves a workbook.
        TXlsxBook book(Path("materials.xlsx"), false);
        for (int column = 0; column < Columns; ++column)
            book.WriteText(0, column, Titles.at(column));
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                const QVariant cell = Cell(row, column);
                if (cell.metaType().id() == QMetaType::Double)
                    book.WriteNumber(row + 1, column, cell.toDouble());
                else if (cell.isValid())
                    book.WriteText(row + 1, column, cell.toString());
            }
        }
        book.Close();
    }

    void WriteCsv()
    {
        QString text = Titles.join(u',') + QStringLiteral("\r\n");
        for (int row = 0; row < Rows; ++row) {
            QStringList cells;
            for (int column = 0; column < Columns; ++column) {
                const QString cell = Cell(row, column).toString();
                cells << (cell.contains(u',') ? u'"' + cell + u'"' : cell);
            }
            text += cells.join(u',') + QStringLiteral("\r\n");
        }
        QFile file(Path("materials.csv"));
        if (file.open(QIODevice::WriteOnly))
            file.write("\xEF\xBB\xBF" + text.toUtf8());
    }

    // No library here writes Excel 97-2003 from C++; Debian's python3-xlwt does, from the rows
    // handed over as tab-separated text.
    void WriteXls()
    {
        QString rows;
        for (int row = 0; row < Rows; ++row) {
            QStringList cells;
            for (int column = 0; column < Columns; ++column) {
                const QVariant cell = Cell(row, column);
                cells << (cell.metaType().id() == QMetaType::Double ? QStringLiteral("#") : QString()) + cell.toString();
            }
            rows += cells.join(u'\t') + u'\n';
        }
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
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), Path("materials.xls"), Titles.join(u',')});
        python.write(rows.toUtf8());
        python.closeWriteChannel();
        python.waitForFinished(120000);
    }

    QTemporaryDir m_folder;
};

const TFiles &Files()
{
    static const TFiles files;
    return files;
}

void ReadFirstSheet(benchmark::State &state, const char *name)
{
    const QString path = Files().Path(name);
    if (!QFile::exists(path)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    qsizetype rows = 0;
    try {
        for (auto _ : state) {
            const auto book = TWorkbook::Open(path);
            const TSheetTable table = book->ReadSheet(book->SheetNames().constFirst());
            rows = table.Rows.size();
            benchmark::DoNotOptimize(table.Rows.constLast().constLast());
        }
    } catch (const EError &error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["rows"] = double(rows);
    if (rows != Rows)
        state.SkipWithError("wrong number of rows");
}

void BM_ReadXls(benchmark::State &state)
{
    ReadFirstSheet(state, "materials.xls");
}
BENCHMARK(BM_ReadXls)->Unit(benchmark::kMillisecond);

void BM_ReadXlsx(benchmark::State &state)
{
    ReadFirstSheet(state, "materials.xlsx");
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);

void BM_ReadCsv(benchmark::State &state)
{
    ReadFirstSheet(state, "materials.csv");
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
