/*
 * Tests the grids' direct export commands to a workbook and a web page, and the writers they use.
 * The fixture loads two goods lines, one holding characters that markup must escape. It gives Qty
 * a display format of 0.00, gives Name a caption with a bar and angle brackets, and hides grid
 * column 3. The tests therefore check that only shown columns go out, in the header's visual
 * order, with values written as 1.5 and 2 regardless of that format. Workbooks are read back
 * through a sheet reader and web pages are decoded from GBK; further tests cover empty and closed
 * sets, characters XML cannot hold, the card grid's question and files that cannot be written.
 */
#include "core/eerror.h"
#include "grids/texporttable.h"
#include "grids/tgridtestsupport.h"
#include "grids/thtmltablewriter.h"
#include "grids/txlsxwriter.h"
#include "grids/ui/tzrdbgrid.h"
#include "grids/ui/tzrgridcx.h"
#include "support/txlsxsheet.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// The text of every cell of the first sheet, row by row; the grid writes every cell as text.
QList<QStringList> SheetCells(const QString &path)
{
    const TXlsxSheet sheet(path);
    for (const QList<TXlsxSheet::TCell> &row : sheet.Rows())
        for (const TXlsxSheet::TCell &cell : row)
            EXPECT_TRUE(!cell.Number || cell.Value.isEmpty()) << "every cell holds text";
    return sheet.Values();
}

QString ReadGbk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder gbk("GBK");
    return gbk.decode(file.readAll());
}

class TExportTest : public TGridTest
{
protected:
    TExportTest()
    {
        Lines.Add("A1", QStringLiteral("螺丝"), 1.5, 0);
        // This line holds <, >, &, quotes and an emoji, each of which the web page must escape.
        Lines.Add("<b>", QStringLiteral("R&D \"x\" 😀"), 2, 3);
        // Row 1 is current, which the workbook test checks afterwards.
        Lines.Last();
        Lines.QtyFld->SetDisplayFormat("0.00");
        Lines.NameFld->SetCaption(QStringLiteral("名称|<全>"));
        Grid.SetDataSet(&Lines);
        // Column 3, the price, is hidden, so no export writes it.
        Grid.SetColumnVisible(3, false);
    }

    QString File(const QString &name) const { return Folder.filePath(name); }

    QTemporaryDir Folder;
    TGoodsLines Lines;
    TzrDBGrid Grid;
};

TEST_F(TExportTest, TheWorkbookHoldsTheShownColumnsAsText)
{
    // Dragging Name in front of Code makes it the first column of the workbook.
    Grid.horizontalHeader()->moveSection(1, 0);
    QCoreApplication::processEvents();
    // The name the save dialog answers.
    Session.Dialogs.FileName = File("lines.xlsx");
    Grid.ActionExport2Excel()->trigger();
    EXPECT_EQ(SheetCells(File("lines.xlsx")),
              QList<QStringList>({{QStringLiteral("名称|<全>"), QStringLiteral("编码"), QStringLiteral("数量")},
                                  {QStringLiteral("螺丝"), "A1", "1.5"},
                                  {QStringLiteral("R&D \"x\" 😀"), "<b>", "2"}}));
    EXPECT_TRUE(TXlsxSheet::Entry(File("lines.xlsx"), "xl/styles.xml").contains("formatCode=\"@\"")) << "the text format";
    EXPECT_EQ(Lines.CurrentRow(), 1) << "the current row stays";
    EXPECT_EQ(Prompter.Texts, QStringList{QStringLiteral("\r\n导出成功,是否现在就打开?    ")});
    // With no answer queued, the question is taken as yes, as the OpenFile call shows.
    EXPECT_EQ(Session.Dialogs.Calls.last(), "OpenFile " + File("lines.xlsx"));
}

TEST_F(TExportTest, TheWebPageEscapesCaptionsAndValuesInGbk)
{
    Session.Dialogs.FileName = File("lines.html");
    Prompter.Answers << false;
    Grid.ActionExport2Html()->trigger();
    const QString expected = QStringLiteral(
        "<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n<table>\r\n"
        "<tr>\r\n<td nowrap>编码&nbsp;</td>\r\n<td nowrap>名称|&lt;全&gt;&nbsp;</td>\r\n<td nowrap>数量&nbsp;</td>\r\n</tr>\r\n"
        "<tr>\r\n<td nowrap>A1&nbsp;</td>\r\n<td nowrap>螺丝&nbsp;</td>\r\n<td nowrap>1.5&nbsp;</td>\r\n</tr>\r\n"
        "<tr>\r\n<td nowrap>&lt;b&gt;&nbsp;</td>\r\n<td nowrap>R&amp;D &quot;x&quot; &#128512;&nbsp;</td>\r\n"
        "<td nowrap>2&nbsp;</td>\r\n</tr>\r\n"
        "</table>\r\n</body>\r\n</html>\r\n");
    EXPECT_EQ(ReadGbk(File("lines.html")), expected);
    EXPECT_EQ(Prompter.Texts, QStringList{QStringLiteral("\r\n导出成功,是否现在就打开?    ")});
    EXPECT_FALSE(Session.Dialogs.Calls.last().startsWith("OpenFile")) << "Cancel leaves the file closed";
}

TEST_F(TExportTest, AnEmptyOpenDataSetGivesOnlyTheHeaderRow)
{
    Lines.DeleteAll();
    // The table is taken from the grid, so it has the shown columns only.
    const TExportTable table = Grid.ExportTable();
    TXlsxWriter::Write(File("empty.xlsx"), table);
    THtmlTableWriter::Write(File("empty.html"), table);
    EXPECT_EQ(SheetCells(File("empty.xlsx")),
              QList<QStringList>({{QStringLiteral("编码"), QStringLiteral("名称|<全>"), QStringLiteral("数量")}}));
    // Only the header row is written.
    EXPECT_EQ(ReadGbk(File("empty.html")).count(QStringLiteral("<tr>")), 1);

    Lines.Close();
    // A closed set gives the same page as an empty open one.
    THtmlTableWriter::Write(File("closed.html"), Grid.ExportTable());
    EXPECT_EQ(ReadGbk(File("closed.html")), ReadGbk(File("empty.html")));
}

// Characters XML cannot hold, pasted into a caption or a value, are dropped; the rest of the
// text and the workbook stay.
TEST_F(TExportTest, CharactersXmlCannotHoldAreDroppedFromTheWorkbook)
{
    const QChar loneHigh(char16_t(0xD800));
    const QChar loneLow(char16_t(0xDC00));
    // 32766 characters plus the emoji's two UTF-16 units make 32768. Cutting at 32767 leaves half
    // of the pair, which is dropped, so only the filler remains.
    const QString filler(32766, QLatin1Char('a'));
    Lines.DeleteAll();
    // NUL, 0x01 and 0x1F are dropped, as are U+FFFE, U+FFFF and the lone high surrogate, leaving
    // ABC and xyz.
    Lines.Add(QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B\x01" "C\x1F"), QStringLiteral("x\uFFFEy\uFFFFz") + loneHigh, 1, 0);
    // Tab and line feed are kept and the lone low surrogate is dropped; 0x0B and 0x0C are both
    // dropped, leaving an empty cell.
    Lines.Add(loneLow + QStringLiteral("\t列1\n列2 😀"), QStringLiteral("\x0B\x0C"), 2, 0);
    Lines.Add("C", filler + QStringLiteral("😀"), 3, 0); // the cut at the largest cell splits the pair
    // Captions are cleaned the same way: 0x07 and U+FFFF go.
    const TExportTable table(&Lines, {{QStringLiteral("编\x07码"), Lines.CodeFld}, {QStringLiteral("名称\uFFFF"), Lines.NameFld}});

    TXlsxWriter::Write(File("hostile.xlsx"), table);
    EXPECT_EQ(SheetCells(File("hostile.xlsx")),
              QList<QStringList>({{QStringLiteral("编码"), QStringLiteral("名称")},
                                  {"ABC", "xyz"},
                                  {QStringLiteral("\t列1\n列2 😀"), ""},
                                  {"C", filler}}));
}

TEST_F(TExportTest, TheCardGridCountsTheRowsInItsQuestion)
{
    TzrGridcx cards;
    cards.SetDataSet(&Lines);
    Session.Dialogs.FileName = File("cards.html");
    cards.ActionExport2Html()->trigger();
    // Unlike the table grid's question, the card grid's question includes the row count.
    EXPECT_EQ(Prompter.Texts, QStringList{QStringLiteral("\r\n导出成功, 共 2 条记录,是否现在就打开?    ")});
}

TEST_F(TExportTest, AFileThatCannotBeWrittenIsReported)
{
    const QString missing = File("no/such/folder/x.xlsx");
    // A folder that does not exist makes the write throw and leaves no file.
    EXPECT_THROW(TXlsxWriter::Write(missing, Grid.ExportTable()), EError);
    EXPECT_FALSE(QFile::exists(missing));
    // A folder stands where the page would go.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("taken.html"));
    try {
        THtmlTableWriter::Write(File("taken.html"), Grid.ExportTable());
        ADD_FAILURE() << "a folder was written as a file";
    } catch (const EError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("不能写入文件 ") + File("taken.html"))) << error.Message().toStdString();
    }
    // The failed write leaves the folder in place.
    EXPECT_TRUE(QFileInfo(File("taken.html")).isDir());

    // Through the command the operator sees the message and no question.
    Session.Dialogs.FileName = missing;
    Grid.ActionExport2Excel()->trigger();
    // Exactly one prompt: the error, with no "open now?" question after it.
    ASSERT_EQ(Prompter.Texts.size(), 1);
    EXPECT_TRUE(Prompter.Texts.first().startsWith(QStringLiteral("不能写入文件 ") + missing)) << Prompter.Texts.first().toStdString();
}

} // namespace
