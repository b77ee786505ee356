/*
 * Tests the export dialog and the writers behind it. On its first page fields are chosen; on its
 * second, a format and file are chosen, and it writes tab- or comma-separated GBK text or a web
 * page. Helpers read a written file back as raw bytes, as decoded text, or as fields parsed the
 * way a spreadsheet reads them. The fixture fills a goods-line set with two rows. Each test drives
 * the dialog through SetSelectedFields, NextClick and the file and format controls, with answers
 * queued on the prompter standing in for the operator's replies. The last test goes through the
 * grid's export action, driving the modal dialog with a steps helper.
 */
#include "core/tzrclientdataset.h"
#include "grids/tdataexporter.h"
#include "grids/texporttable.h"
#include "grids/tgridtestsupport.h"
#include "grids/tseparatedtextwriter.h"
#include "grids/ui/tdataexporterfrm.h"
#include "grids/ui/tzrdbgrid.h"
#include "support/tmodalsteps.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An empty array when the file cannot be opened, so a missing file compares equal to an empty one.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GBK by default, the encoding the exporter writes; GB18030 is passed where the text holds
// characters outside GBK.
QString Decoded(const QString &path, const char *encoding = "GBK")
{
    QStringDecoder decoder(encoding);
    return decoder.decode(Bytes(path));
}

// Fields as a spreadsheet program reads a separated file (RFC 4180): a field in double quotes
// may hold the separator, line breaks and doubled quotes.
QList<QStringList> ParseSeparated(const QString &text, QChar separator)
{
    // Example: the text "a""b",c followed by CRLF gives one row with the fields a"b and c.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and the scan skips its second
            // half.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                // A lone quote ends the quoted part, but later characters still join the same
                // field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A last row without a closing CRLF is not returned; every line the writers produce ends with
    // one.
    return rows;
}

// Materials with two fields of one caption and a photo no text file can carry.
class TMaterialCards : public TZrClientDataSet
{
public:
    TMaterialCards()
    {
        // Name and EnName share the caption 名称, so the dialog must tell them apart by field index,
        // not by caption.
        AddFieldDef(TFieldKind::String, "Code", 20, true, QStringLiteral("编码"));
        AddFieldDef(TFieldKind::String, "Name", 40, true, QStringLiteral("名称"));
        // The Blob field is the one the dialog's list leaves out.
        AddFieldDef(TFieldKind::Blob, "Photo", 0, true, QStringLiteral("照片"));
        AddFieldDef(TFieldKind::String, "EnName", 40, false, QStringLiteral("名称"));
        CreateDataSet();
    }
};

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

class TDataExporterFrmTest : public TGridTest
{
protected:
    TDataExporterFrmTest()
    {
        // Quantities 1.5 and 2 check that the exported text keeps the decimal and drops none for a
        // whole number.
        Lines.Add("A1", QStringLiteral("螺丝"), 1.5, 0.05);
        Lines.Add("B2", QStringLiteral("螺母"), 2, 0.03);
    }

    // The operator's way through the two pages; the format is chosen after the name is typed.
    void Fill(TDataExporterFrm &dialog, const QString &captions, TDataExporter::TFormat format, const QString &file)
    {
        dialog.SetSelectedFields(captions);
        // Moves to the second page, where the file edit and format box are used.
        dialog.NextClick();
        dialog.FileEdit()->setText(file);
        // Setting the format after the name lets the dialog rewrite the typed name's extension,
        // which the test then checks.
        dialog.FormatBox()->setCurrentIndex(format);
    }

    QString File(const QString &name) const { return Folder.filePath(name); }

    QTemporaryDir Folder;
    TGoodsLines Lines;
};

TEST_F(TDataExporterFrmTest, SeparatedFormatsWriteTheChosenFieldsInOrderUnderTheirOwnExtension)
{
    struct TCase
    {
        TDataExporter::TFormat format;
        QString typed;
        QString written;
        QChar separator;
    };
    const TCase cases[] = {
        {TDataExporter::Text, "lines", "lines.txt", u'\t'},
        // The spreadsheet choice is the same tab-separated text, named .xls.
        {TDataExporter::Excel, "lines.txt", "lines.xls", u'\t'},
        {TDataExporter::Csv, "lines.txt", "lines.csv", u','},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        // Each case starts with no recorded prompts and one yes queued for the "open now?"
        // question.
        Prompter.Texts.clear();
        Prompter.Answers << true;
        TDataExporterFrm dialog(&Lines);
        Fill(dialog, QStringLiteral("名称\n编码\n数量"), c.format, File(c.typed));
        // "lines" gets .txt added; "lines.txt" with the spreadsheet or CSV choice has its
        // extension replaced.
        EXPECT_EQ(dialog.FileEdit()->text(), File(c.written));
        // On the second page the forward button reads 确定.
        EXPECT_EQ(dialog.NextButton()->text(), QStringLiteral("确定(&N)"));
        dialog.NextClick();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Captions come first, then each row in the chosen field order; every line ends with a
        // separator before CRLF.
        EXPECT_EQ(Decoded(File(c.written)),
                  QStringLiteral("名称|编码|数量|\r\n螺丝|A1|1.5|\r\n螺母|B2|2|\r\n").replace(u'|', c.separator));
        EXPECT_EQ(Prompter.Texts, QStringList{QStringLiteral("\r\n数据导出成功,共 2条记录,是否现在就打开?    ")});
        // The yes answer opens the written file through the session's dialogs.
        EXPECT_EQ(Session.Dialogs.Calls.last(), "OpenFile " + File(c.written));
    }
    // The .txt and .xls files are byte for byte the same.
    EXPECT_EQ(Bytes(File("lines.xls")), Bytes(File("lines.txt")));
}

TEST_F(TDataExporterFrmTest, SeparatorsQuotesAndLineBreaksAreQuotedAndGbkGapsFallBackToGb18030)
{
    Lines.DeleteAll();
    // The code holds a quote, a comma, CRLF and a tab, so it needs quoting under either separator.
    const QString awkward = QStringLiteral("他说 \"好\", 然后\r\n换\t行");
    // The emoji and 𠀀 are the characters GBK lacks.
    Lines.Add(awkward, QStringLiteral("😀𠀀 螺丝"), 1, 0);
    // The writer is given a table of two columns directly, without the dialog.
    const TExportTable table(&Lines, {{QStringLiteral("编码"), Lines.CodeFld}, {QStringLiteral("名称"), Lines.NameFld}});
    for (const QChar separator : {QChar(u','), QChar(u'\t')}) {
        const QString path = File(separator == u',' ? "a.csv" : "a.txt");
        TSeparatedTextWriter::Write(path, table, separator);
        // GB18030 decodes the whole file, both the GBK bytes and the fallback ones.
        const QList<QStringList> rows = ParseSeparated(Decoded(path, "GB18030"), separator);
        // Each line ends with the separator: the reader sees one empty field more.
        EXPECT_EQ(rows, QList<QStringList>({{QStringLiteral("编码"), QStringLiteral("名称"), ""},
                                            {awkward, QStringLiteral("😀𠀀 螺丝"), ""}}));
    }
    // Every character GBK knows keeps its GBK bytes.
    QStringEncoder gbk("GBK");
    EXPECT_TRUE(Bytes(File("a.csv")).contains(QByteArray(gbk.encode(QStringLiteral(" 螺丝,")))));
    // The file starts with the header's GBK bytes, so nothing comes before it.
    EXPECT_TRUE(Bytes(File("a.csv")).startsWith(QByteArray(gbk.encode(QStringLiteral("编码,名称,\r\n")))));
}

TEST_F(TDataExporterFrmTest, ChoosingAndGivingBackMoveEntriesToTheEndOfTheOtherList)
{
    TMaterialCards cards;
    TDataExporterFrm dialog(&cards);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("导出..."));
    // Three entries: the photo is left out, while both 名称 fields are listed.
    EXPECT_EQ(Texts(dialog.AvailableList()), QStringList({"编码", "名称", "名称"})) << "no photo, hidden fields too";
    EXPECT_FALSE(dialog.PriorButton()->isEnabled());
    EXPECT_FALSE(dialog.ChooseButton()->isEnabled());

    // Of two fields with one caption the first is chosen.
    dialog.SetSelectedFields(QStringLiteral("名称"));
    EXPECT_EQ(Texts(dialog.AvailableList()), QStringList({"编码", "名称"}));
    // The remaining 名称 entry carries 3, the index of EnName, so Name (index 1) was the one chosen.
    EXPECT_EQ(dialog.AvailableList()->item(1)->data(Qt::UserRole).toInt(), 3);

    dialog.AvailableList()->setCurrentRow(0);
    // Choose moves the current available entry, 编码, to the end of the chosen list.
    QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.SelectedFields(), QStringLiteral("名称\n编码"));
    // Row 0 now holds 名称, so Choose stays enabled.
    EXPECT_EQ(dialog.AvailableList()->currentRow(), 0) << "the selection stays at its place";
    EXPECT_TRUE(dialog.ChooseButton()->isEnabled());

    // Row 1 is 编码; moving it up puts it first, and the selection follows it.
    dialog.ChosenList()->setCurrentRow(1);
    QTest::mouseClick(dialog.UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.SelectedFields(), QStringLiteral("编码\n名称"));
    EXPECT_EQ(dialog.ChosenList()->currentRow(), 0);
    QTest::mouseClick(dialog.UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.SelectedFields(), QStringLiteral("编码\n名称")) << "nothing above the top";

    // Given back, an entry goes to the end, not to its former place.
    QTest::mouseClick(dialog.GiveBackButton(), Qt::LeftButton);
    // 编码, the current chosen entry, lands after 名称 in the available list.
    EXPECT_EQ(Texts(dialog.AvailableList()), QStringList({"名称", "编码"}));
    EXPECT_EQ(dialog.ChosenList()->currentRow(), 0) << "the selection stays at its place";
    QTest::mouseClick(dialog.GiveBackButton(), Qt::LeftButton);
    // With the chosen list empty, Give Back is disabled.
    EXPECT_FALSE(dialog.GiveBackButton()->isEnabled());
    EXPECT_TRUE(dialog.SelectedFields().isEmpty());
}

TEST_F(TDataExporterFrmTest, OkChecksColumnsFormatFileAndOverwritingInThatOrder)
{
    QFile old(File("old.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    TDataExporterFrm dialog(&Lines);
    // Next on the first page moves on without any check; each Ok on the second page then stops at
    // the first missing item.
    dialog.NextClick();
    // No field chosen yet: the first message.
    dialog.NextClick();
    dialog.SetSelectedFields(QStringLiteral("编码"));
    // No format chosen yet: the second message.
    dialog.NextClick();
    dialog.FormatBox()->setCurrentIndex(TDataExporter::Csv);
    // A name of blanks counts as no file: the third message.
    dialog.FileEdit()->setText("   ");
    dialog.NextClick();
    EXPECT_EQ(Prompter.Texts, QStringList({QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."),
                                           QStringLiteral("必须指定要导出的格式."),
                                           QStringLiteral("必须指定要导出的文件位置.")}));

    // The name checked for an existing file is the trimmed one that would be written.
    dialog.FileEdit()->setText("  " + File("old.csv") + " ");
    Prompter.Texts.clear();
    // No to overwriting keeps the old file and leaves the dialog open.
    Prompter.Answers << false;
    dialog.NextClick();
    EXPECT_EQ(Prompter.Texts, QStringList{QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?")});
    EXPECT_EQ(Bytes(File("old.csv")), "old");
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";

    // Yes to overwriting, then no to opening the written file.
    Prompter.Answers << true << false;
    dialog.NextClick();
    // The trimmed name was written, so the old contents are gone.
    EXPECT_EQ(Decoded(File("old.csv")), QStringLiteral("编码,\r\nA1,\r\nB2,\r\n"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Back on page 1 the other button reads "下一步(&N)" again.
    TDataExporterFrm again(&Lines);
    again.NextClick();
    again.PriorClick();
    EXPECT_EQ(again.Page(), 0);
    EXPECT_FALSE(again.PriorButton()->isEnabled());
    EXPECT_EQ(again.NextButton()->text(), QStringLiteral("下一步(&N)"));
}

TEST_F(TDataExporterFrmTest, AnEmptySetGivesOnlyTheHeaderAndReportsNoRows)
{
    Lines.DeleteAll();
    struct TCase
    {
        TDataExporter::TFormat format;
        QString file;
        QString content;
    };
    // The web page gives each caption cell a trailing &nbsp; and writes no data rows.
    const TCase cases[] = {
        {TDataExporter::Csv, "empty.csv", QStringLiteral("编码,\r\n")},
        {TDataExporter::WebPage, "empty.html",
         QStringLiteral("<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n<table>\r\n"
                        "<tr>\r\n<td nowrap>编码&nbsp;</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n")},
    };
    for (const TCase &c : cases) {
        Prompter.Texts.clear();
        // The question is declined, so no file is opened.
        Prompter.Answers << false;
        TDataExporterFrm dialog(&Lines);
        Fill(dialog, QStringLiteral("编码"), c.format, File(c.file));
        dialog.NextClick();
        EXPECT_EQ(Decoded(File(c.file)), c.content);
        EXPECT_EQ(Prompter.Texts, QStringList{QStringLiteral("\r\n数据导出成功,共 0条记录,是否现在就打开?    ")});
    }
}

// Through the grid's menu: the rows go out as the grid shows them, sorted and filtered; a file
// that cannot be written leaves the old one and a grid that still follows its rows.
TEST_F(TDataExporterFrmTest, TheGridsExportWritesTheShownRowsAndSurvivesAnUnwritableFile)
{
    TStandardGridDialogs standard;
    // The filter Qty > 1.5 keeps B2 (2) and C3 (3) and drops A1 (1.5); sorting on Code DESC puts
    // C3 before B2.
    Lines.Add("C3", QStringLiteral("垫片"), 3, 0.01);
    Lines.SetSort("Code DESC");
    Lines.SetFilter("Qty > 1.5");
    Lines.SetFiltered(true);
    Lines.First();
    TzrDBGrid grid;
    grid.SetDataSet(&Lines);

    // Its temporary file would need a name longer than any the file system allows.
    const QString blocked = File(QString(251, u'x') + ".csv");
    QFile old(blocked);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // The step runs while the dialog is modal: the first Ok fails and is reported, and the second,
    // with another name, writes.
    TModalSteps<TDataExporterFrm> steps({[&](TDataExporterFrm &dialog) {
        Fill(dialog, QStringLiteral("编码\n名称"), TDataExporter::Csv, blocked);
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        ASSERT_FALSE(Prompter.Texts.isEmpty());
        EXPECT_TRUE(Prompter.Texts.last().contains(QStringLiteral("不能写入文件"))) << Prompter.Texts.last().toStdString();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";

        dialog.FileEdit()->setText(File("shown.csv"));
        Prompter.Answers << true;
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    }});
    grid.ActionExport()->trigger();
    EXPECT_EQ(steps.Shown(), 1);
    // The failed write leaves the old file as it was.
    EXPECT_EQ(Bytes(blocked), "old");
    EXPECT_EQ(Decoded(File("shown.csv")), QStringLiteral("编码,名称,\r\nC3,垫片,\r\nB2,螺母,\r\n"));
    EXPECT_EQ(Prompter.Texts.last(), QStringLiteral("\r\n数据导出成功,共 2条记录,是否现在就打开?    "));
    // The standard dialogs record the file opened after the yes answer.
    EXPECT_EQ(standard.Opened, QStringList{File("shown.csv")});

    // After the export the set's controls are not left disabled, and the first shown row is
    // current again.
    EXPECT_FALSE(Lines.ControlsDisabled());
    EXPECT_EQ(Lines.CurrentRow(), 0);
    Lines.Next();
    // Moving the set moves the grid's current row too.
    EXPECT_EQ(grid.currentIndex().row(), 1) << "the grid still follows its rows";
}

} // namespace
