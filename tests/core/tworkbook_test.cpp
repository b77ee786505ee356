/*
 * Checks TWorkbook, which opens .xlsx, .xls and .csv files and reads a named sheet into a
 * TSheetTable of titles and rows of typed cells. Cells are compared through Describe, which turns
 * each one into a type tag and a value, so a wrong type fails as surely as a wrong value. One
 * parameterised suite runs the same expectations against an .xlsx built by libxlsxwriter with
 * shared texts, one with inline texts, and a stored .xls. Further tests build packages from raw
 * zip parts to cover other writers, read CSV in several encodings, and check the message for each
 * file that cannot be read. Failures are caught as EError and compared by message.
 */
#include "core/eerror.h"
#include "core/tworkbook.h"
#include "support/txlsxsheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <functional>

namespace {

// A cell as its type and value, so that a number read as text, or a date as a number, fails.
QString Describe(const QVariant &value)
{
    // An invalid QVariant, an empty cell, shows as "-". Any type not listed shows as "?" plus its
    // type name, so an unexpected type fails visibly.
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("-");
    case QMetaType::Double:
        // Seventeen significant digits print every double exactly; 0.1 + 0.7 shows as
        // 0.79999999999999993, where a shorter form would print 0.8.
        return QStringLiteral("n:") + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QString:
        return QStringLiteral("t:") + value.toString();
    case QMetaType::QDate:
        return QStringLiteral("d:") + value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return QStringLiteral("dt:") + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return QStringLiteral("?") + QString::fromLatin1(value.typeName());
    }
}

QList<QStringList> Describe(const TSheetTable &table)
{
    QList<QStringList> rows;
    for (const QVariantList &row : table.Rows) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << Describe(cell);
        rows << cells;
    }
    return rows;
}

// Returns the EError message, or an empty string if the action did not throw. Any other exception
// type propagates and fails the test.
QString FailureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EError &error) {
        return error.Message();
    }
    return QString();
}

QString TestData(const QString &name)
{
    // The name is appended without a separator, so the macro's value must already end with one.
    return QStringLiteral(LANHE_TEST_DATA) + name;
}

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // An ASSERT here returns only from this helper; the calling test goes on and fails later on
    // the missing file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void WriteZip(const QString &path, const QList<std::pair<const char *, QByteArray>> &parts)
{
    // APPEND_STATUS_CREATE starts a new archive. Each part is deflated with zeroed file info, and
    // only the opening of each entry is checked.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto &[name, content] : parts) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0), ZIP_OK);
        zipWriteInFileInZip(zip, content.constData(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// The sheets "材料", "格式" and "空表", as tests/data/workbooks/values.xls holds them (made by
// scripts/gen-test-workbooks.py).
const QStringList SheetNames{QStringLiteral("材料"), QStringLiteral("格式"), QStringLiteral("空表")};

// Titles: an empty one and a repeated one, and a column titled by nobody. Records: a code that
// looks like a number, a whole number, rich text, a sum that is not quite 0.3, a date and a date
// with a time; gaps in the middle and at the end of rows, an empty record between others, and a
// formatted but empty cell after the last record, which is none.
const QStringList MaterialTitles{"货号", "F2", "品名", "货号4", "日期", "时间", "F7"};
// Expected rows of "材料" as written in WriteValuesXlsx. The titles above follow from these cells:
// the missing title in column 2 becomes "F2", the second "货号" in column 4 becomes "货号4", and
// column 7, which has no title but holds 7 in the last record, becomes "F7". The blank formatted
// cell below the last record yields no row.
const QList<QStringList> MaterialRows{
    {"t:0101", "n:1001", "t:红色螺丝", "n:0.79999999999999993", "d:2024-03-05", "dt:2024-03-05 14:30:15", "-"},
    {"t:A-2", "-", "t:垫片", "-", "-", "-", "-"},
    {"-", "-", "-", "-", "-", "-", "-"},
    {"t: 12 ", "n:2.5", "-", "-", "-", "-", "n:7"},
};

// One number under each number format: dates are told by the format alone.
struct TFormatCase
{
    const char *code; // a built-in format when `index` is set
    // Zero means `code` is applied as a custom format; any other value selects that built-in
    // format, and `code` is only its label.
    int index;
    double value;
    // The Describe form expected for the value cell.
    const char *cell;
};

// For example, 45356.75 under a date-only format reads as the date 2024-03-05 with the fraction
// dropped, while 0.5 under "hh:mm" becomes a date-time on day zero, 1899-12-30.
const TFormatCase FormatCases[] = {
    {"General", 0, 1001, "n:1001"},
    {"0.00", 0, 0.1 + 0.7, "n:0.79999999999999993"},
    {"0.0 \"days\"", 0, 2.5, "n:2.5"},
    {"[Red]0.00", 0, -3, "n:-3"},
    {"yyyy-mm-dd", 0, 45356, "d:2024-03-05"},
    {"yyyy\"年\"m\"月\"d\"日\"", 0, 45356, "d:2024-03-05"},
    {"m/d/yyyy", 0, 45356.75, "d:2024-03-05"},
    {"yyyy-mm-dd hh:mm:ss", 0, 45356 + (14 * 3600 + 30 * 60 + 15) / 86400.0, "dt:2024-03-05 14:30:15"},
    {"hh:mm", 0, 0.5, "dt:1899-12-30 12:00:00"},
    // Excel's day 60 is 1900-02-29, which never was.
    {"yyyy-mm-dd", 0, 59, "d:1900-02-28"},
    {"yyyy-mm-dd", 0, 61, "d:1900-03-01"},
    {"M/D/YY", 14, 45356, "d:2024-03-05"},
    {"M/D/YY h:mm", 22, 45356.5, "dt:2024-03-05 12:00:00"},
};

// `inlineStrings` writes the workbook as libxlsxwriter does for large tables, every text in its
// cell instead of in the shared texts.
void WriteValuesXlsx(const QString &path, bool inlineStrings)
{
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    ASSERT_NE(book, nullptr);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *moment = workbook_add_format(book);
    format_set_num_format(moment, "yyyy-mm-dd hh:mm:ss");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);

    lxw_worksheet *sheet = workbook_add_worksheet(book, "材料");
    // A nullptr leaves B1 empty. Column G gets no title at all because the loop stops at six
    // columns.
    const char *titles[] = {"货号", nullptr, "品名", "货号", "日期", "时间"};
    for (lxw_col_t column = 0; column < 6; ++column) {
        if (titles[column])
            worksheet_write_string(sheet, 0, column, titles[column], nullptr);
    }
    worksheet_write_string(sheet, 1, 0, "0101", nullptr);
    worksheet_write_number(sheet, 1, 1, 1001, nullptr);
    // A rich text of two runs, the second bold, which the reader must join into plain text.
    lxw_rich_string_tuple red{nullptr, const_cast<char *>("红色")};
    lxw_rich_string_tuple screw{bold, const_cast<char *>("螺丝")};
    lxw_rich_string_tuple *rich[] = {&red, &screw, nullptr};
    worksheet_write_rich_string(sheet, 1, 2, rich, nullptr);
    worksheet_write_number(sheet, 1, 3, 0.1 + 0.7, nullptr);
    lxw_datetime day{2024, 3, 5, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 4, &day, date);
    lxw_datetime time{2024, 3, 5, 14, 30, 15};
    worksheet_write_datetime(sheet, 1, 5, &time, moment);
    worksheet_write_string(sheet, 2, 0, "A-2", nullptr);
    worksheet_write_string(sheet, 2, 2, "垫片", nullptr);
    // Row 4 of the sheet stays unwritten and so becomes the empty record. The spaces around 12
    // must survive as text.
    worksheet_write_string(sheet, 4, 0, " 12 ", nullptr);
    worksheet_write_number(sheet, 4, 1, 2.5, nullptr);
    worksheet_write_number(sheet, 4, 6, 7, nullptr);
    worksheet_write_blank(sheet, 6, 2, date);

    lxw_worksheet *formats = workbook_add_worksheet(book, "格式");
    worksheet_write_string(formats, 0, 0, "格式", nullptr);
    worksheet_write_string(formats, 0, 1, "值", nullptr);
    lxw_row_t row = 1;
    for (const TFormatCase &c : FormatCases) {
        lxw_format *format = workbook_add_format(book);
        if (c.index)
            format_set_num_format_index(format, uint8_t(c.index));
        else
            format_set_num_format(format, c.code);
        // Column A holds the format's label as text and column B the value under that format; the
        // test below reads column B.
        worksheet_write_string(formats, row, 0, c.code, nullptr);
        worksheet_write_number(formats, row, 1, c.value, format);
        ++row;
    }
    workbook_add_worksheet(book, "空表");
    // The file is written only on close, so a failure here means there is no workbook to read.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

enum class TSource { XlsxSharedStrings, XlsxInlineStrings, Xls };

class TWorkbookSourceTest : public testing::TestWithParam<TSource>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The .xls variant comes from a stored file, since libxlsxwriter writes only .xlsx.
        if (GetParam() == TSource::Xls) {
            m_path = TestData(QStringLiteral("workbooks/values.xls"));
        } else {
            m_path = m_folder.filePath(QStringLiteral("values.xlsx"));
            const bool inlineStrings = GetParam() == TSource::XlsxInlineStrings;
            WriteValuesXlsx(m_path, inlineStrings);
            // Confirms the writer option took effect: the shared-texts part is empty exactly for
            // the inline variant.
            ASSERT_EQ(TXlsxSheet::Entry(m_path, "xl/sharedStrings.xml").isEmpty(), inlineStrings);
        }
    }

    QTemporaryDir m_folder;
    QString m_path;
};

TEST_P(TWorkbookSourceTest, ListsSheetsInTheirOrder)
{
    EXPECT_EQ(TWorkbook::Open(m_path)->SheetNames(), SheetNames);
}

TEST_P(TWorkbookSourceTest, ReadsTitlesAndCellsByType)
{
    const TSheetTable table = TWorkbook::Open(m_path)->ReadSheet(QStringLiteral("材料"));
    EXPECT_EQ(table.Titles, MaterialTitles);
    EXPECT_EQ(Describe(table), MaterialRows);
}

TEST_P(TWorkbookSourceTest, TellsDatesByTheirNumberFormat)
{
    const TSheetTable table = TWorkbook::Open(m_path)->ReadSheet(QStringLiteral("格式"));
    const QList<QStringList> rows = Describe(table);
    // Asserting the count keeps the index into FormatCases in range below.
    ASSERT_EQ(rows.size(), qsizetype(std::size(FormatCases)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(FormatCases[i].code);
        // value(1) yields an empty string for a row shorter than two cells, so a short row fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(rows.at(i).value(1), QString::fromUtf8(FormatCases[i].cell));
    }
}

TEST_P(TWorkbookSourceTest, AnEmptySheetHasNoTitlesAndNoRows)
{
    const TSheetTable table = TWorkbook::Open(m_path)->ReadSheet(QStringLiteral("空表"));
    EXPECT_TRUE(table.Titles.isEmpty());
    EXPECT_TRUE(table.Rows.isEmpty());
}

TEST_P(TWorkbookSourceTest, ASheetItDoesNotHoldIsAnError)
{
    const auto book = TWorkbook::Open(m_path);
    EXPECT_EQ(FailureOf([&] { book->ReadSheet(QStringLiteral("Sheet1")); }),
        QStringLiteral("无法读取文件 %1: 工作簿中没有工作表 \"Sheet1\".").arg(QDir::toNativeSeparators(m_path)));
}

INSTANTIATE_TEST_SUITE_P(Formats, TWorkbookSourceTest,
    testing::Values(TSource::XlsxSharedStrings, TSource::XlsxInlineStrings, TSource::Xls),
    [](const testing::TestParamInfo<TSource> &info) {
        // Names each instance by its source, for example
        // Formats/TWorkbookSourceTest.ListsSheetsInTheirOrder/Xls.
        switch (info.param) {
        case TSource::XlsxSharedStrings:
            return "XlsxSharedStrings";
        case TSource::XlsxInlineStrings:
            return "XlsxInlineStrings";
        case TSource::Xls:
            return "Xls";
        }
        return "";
    });

// What other writers put in a workbook and libxlsxwriter does not: parts found only through
// their relationships (an absolute target, a chart sheet among the sheets), the 1904 date
// system, cells and rows without references, phonetic guides, escaped control characters,
// formula results, booleans, errors, and numbers to the last of their 17 digits.
TEST(TWorkbookTest, ReadsWorkbooksOfOtherWriters)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.xlsx"));
    // The relationship-type prefix; chopped(1) drops its trailing slash to form the namespace of
    // r:id.
    const QByteArray relationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The root relationships point to book/main.xml instead of xl/workbook.xml. From there, the
    // sheet data is reached by the absolute target "/sheets/data.xml", the shared texts by
    // "../strings.xml" and the styles by a target relative to book/.
    WriteZip(path, {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + relationship + "officeDocument\" Target=\"book/main.xml\"/>"
                        "</Relationships>"},
        {"book/main.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"" + relationship.chopped(1) + "\"><workbookPr date1904=\"1\"/><sheets>"
                          "<sheet name=\"图表\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"数据\" sheetId=\"2\" r:id=\"rId2\"/>"
                          "</sheets></workbook>"},
        {"book/_rels/main.xml.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                     "<Relationship Id=\"rId1\" Type=\"" + relationship + "chartsheet\" Target=\"charts/c1.xml\"/>"
                                     "<Relationship Id=\"rId2\" Type=\"" + relationship + "worksheet\" Target=\"/sheets/data.xml\"/>"
                                     "<Relationship Id=\"rId3\" Type=\"" + relationship + "sharedStrings\" Target=\"../strings.xml\"/>"
                                     "<Relationship Id=\"rId4\" Type=\"" + relationship + "styles\" Target=\"styles.xml\"/>"
                                     "</Relationships>"},
        {"strings.xml", "<sst><si><t>货号</t></si><si><r><t>东</t></r><r><t>京</t></r><rPh><t>とうきょう</t></rPh></si>"
                        "<si><t>A_x000D_B</t></si></sst>"},
        {"book/styles.xml", "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy/m/d\"/></numFmts>"
                            "<cellStyleXfs><xf numFmtId=\"164\"/></cellStyleXfs>"
                            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
        {"sheets/data.xml", "<worksheet><sheetData>"
                            "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>名称</t></is></c><c><v>1</v></c></row>"
                            "<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c s=\"1\"><v>0</v></c></row>"
                            "<row r=\"4\"><c r=\"B4\" t=\"str\"><f>A1&amp;\"1\"</f><v>货号1</v></c><c r=\"D4\" t=\"b\"><v>1</v></c>"
                            "<c r=\"E4\" t=\"e\"><v>#N/A</v></c><c r=\"F4\"><f>1+1</f></c><c r=\"G4\"><v>0.30000000000000004</v></c></row>"
                            "</sheetData></worksheet>"},
    });

    const auto book = TWorkbook::Open(path);
    // The chart sheet "图表" is left out; only worksheets are listed.
    ASSERT_EQ(book->SheetNames(), QStringList{QStringLiteral("数据")});
    const TSheetTable table = book->ReadSheet(QStringLiteral("数据"));
    // The title cell holding the number 1 becomes the text "1". Columns 4 to 7 have no title cell,
    // only row 4 values, so they are named F4 to F7.
    EXPECT_EQ(table.Titles, (QStringList{"货号", "名称", "1", "F4", "F5", "F6", "F7"}));
    // Row 2: the runs join to 东京 and the phonetic guide is dropped; _x000D_ becomes a carriage
    // return; style 1 with format 164 in the 1904 system turns 0 into 1904-01-01. Row 3 is absent
    // from the XML and comes back empty. Row 4: the text formula gives its cached result, the
    // boolean reads as the number 1, the error as text, and the formula without a cached value as
    // empty.
    const QList<QStringList> rows{
        {"t:东京", "t:A\rB", "d:1904-01-01", "-", "-", "-", "-"},
        {"-", "-", "-", "-", "-", "-", "-"},
        {"-", "t:货号1", "-", "n:1", "t:#N/A", "-", "n:0.30000000000000004"},
    };
    EXPECT_EQ(Describe(table), rows);
}

struct TCsvCase
{
    const char *name;
    QByteArray content;
    QStringList titles;
    QList<QStringList> rows;
};

TEST(TWorkbookTest, ReadsCommaSeparatedTextAsTexts)
{
    // GBK bytes are produced at run time, since the source literals are UTF-8.
    const QByteArray gbk = QStringEncoder("GBK").encode(QStringLiteral("货号,品名\r\n0101,螺丝\r\n"));
    const TCsvCase cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF货号,品名\r\n0101,螺丝\r\n", {"货号", "品名"}, {{"t:0101", "t:螺丝"}}},
        {"UTF-8 without one, no line break at the end", "货号,品名\n1001,垫片", {"货号", "品名"}, {{"t:1001", "t:垫片"}}},
        {"GBK", gbk, {"货号", "品名"}, {{"t:0101", "t:螺丝"}}},
        {"quoted commas, quotes and line breaks, an empty record",
            "货号,说明\r\n\"A,1\",\"他说\"\"好\"\"\"\r\n\"B\",\"两\r\n行\"\r\n,\r\nC,\"\"\r\n",
            {"货号", "说明"}, {{"t:A,1", "t:他说\"好\""}, {"t:B", "t:两\r\n行"}, {"-", "-"}, {"t:C", "-"}}},
        {"empty and repeated titles, a record wider than them", ",货号,货号\r\n1,2,3,4\r\n",
            {"F1", "货号", "货号3", "F4"}, {{"t:1", "t:2", "t:3", "t:4"}}},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("材料清单.csv"));
    // Every case rewrites the same path, so the one sheet is always named after the file's base
    // name. CSV cells stay text, so 0101 keeps its leading zero, and empty fields, quoted or not,
    // read as empty.
    for (const TCsvCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.content);
        const auto book = TWorkbook::Open(path);
        ASSERT_EQ(book->SheetNames(), QStringList{QStringLiteral("材料清单")});
        const TSheetTable table = book->ReadSheet(QStringLiteral("材料清单"));
        EXPECT_EQ(table.Titles, c.titles);
        EXPECT_EQ(Describe(table), c.rows);
    }
}

struct TBrokenCase
{
    const char *name;
    QString path;
    const char *reason;
    // The sheet to read when the file opens and its damage shows only there.
    const char *sheet;
};

TEST(TWorkbookTest, NamesTheFileItCannotRead)
{
    QTemporaryDir folder;
    const auto file = [&](const char *name) { return folder.filePath(QString::fromUtf8(name)); };

    WriteFile(file("empty.xlsx"), QByteArray());
    // Bytes computed from their index, so the file is the same on every run and forms no workbook.
    QByteArray noise(4096, 0);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    WriteFile(file("noise.xls"), noise);
    WriteFile(file("notes.txt"), "货号,品名\r\n");
    WriteValuesXlsx(file("whole.xlsx"), false);
    QFile whole(file("whole.xlsx"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The first half of a valid .xlsx, which loses the zip's central directory at its end.
    WriteFile(file("truncated.xlsx"), whole.read(whole.size() / 2));
    WriteZip(file("document.xlsx"), {{"word/document.xml", "<document/>"}});
    // This package has no _rels/.rels, yet it opens through xl/workbook.xml. Its sheet XML stops
    // inside a cell, which shows only when the sheet is read.
    WriteZip(file("cut-sheet.xlsx"), {
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"Sheet1\" r:id=\"rId1\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
                                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"/>"
                                       "</Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>"},
    });

    // Reasons shared by several of the cases below.
    const char *broken = "文件已损坏或不是有效的 Excel 工作簿.";
    const char *password = "工作簿设有打开密码. 请在 Excel 中取消密码并保存后再导入.";
    const TBrokenCase cases[] = {
        {"missing", file("missing.xls"), "文件不存在.", nullptr},
        {"empty", file("empty.xlsx"), "文件是空的.", nullptr},
        {"random bytes named .xls", file("noise.xls"), broken, nullptr},
        {"text that is no CSV file", file("notes.txt"), broken, nullptr},
        {"a truncated .xlsx", file("truncated.xlsx"), broken, nullptr},
        {"a zip file that is no workbook", file("document.xlsx"), broken, nullptr},
        {"a sheet cut short", file("cut-sheet.xlsx"), broken, "Sheet1"},
        {"an .xls with a password", TestData(QStringLiteral("workbooks/encrypted.xls")), password, nullptr},
        {"an .xlsx with a password", TestData(QStringLiteral("workbooks/encrypted.xlsx")), password, nullptr},
    };
    for (const TBrokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Opening, and reading the sheet where one is named, must throw. The message is the file
        // in native separators followed by the reason; if nothing throws, FailureOf returns an
        // empty string and the comparison fails.
        EXPECT_EQ(FailureOf([&] {
            const auto book = TWorkbook::Open(c.path);
            if (c.sheet)
                book->ReadSheet(QString::fromUtf8(c.sheet));
        }),
            QStringLiteral("无法读取文件 %1: %2").arg(QDir::toNativeSeparators(c.path), QString::fromUtf8(c.reason)));
    }
}

} // namespace
