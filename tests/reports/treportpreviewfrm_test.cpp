/*
 * Tests the preview window TReportPreviewFrm on an 80-line delivery note prepared at a fixed time,
 * which lays out as three pages. The fixture prepares the report once and opens the preview on it;
 * tests then page through it with the actions and the page spin box at several zooms, and export
 * it to PDF, to one JPEG or PNG per page, and to an xlsx sheet, reading each file back through
 * TPdfCheck, QImage and TXlsxSheet. Two static helpers are also tested directly:
 * TReportXlsxWriter::ParseNumber, which decides which shown texts become numeric cells, and
 * PictureFileNames.
 */
#include "tdeliverynote.h"
#include "support/tpdfcheck.h"

#include "support/txlsxsheet.h"

#include "reports/treportengine.h"
#include "reports/treportxlsxwriter.h"
#include "reports/ui/treportpreviewfrm.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TReportPreviewFrmTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: Report needs Note.Sources and Preview needs Report,
    // so these three must keep this order.
    TDeliveryNote Note{80};
    TPreparedReport Report = TReportEngine::Prepare(TDeliveryNote::Template(), Note.Sources, QDateTime(QDate(2009, 12, 5), QTime(9, 30)));
    TReportPreviewFrm Preview{Report, "送货单"};
};

TEST_F(TReportPreviewFrmTest, PagesThroughTheReportAtAnyZoom)
{
    Preview.resize(900, 700);
    Preview.show();
    ASSERT_EQ(Preview.PageCount(), 3);
    EXPECT_EQ(Preview.windowTitle(), "打印预览 - 送货单");
    EXPECT_EQ(Preview.CurrentPage(), 0);
    // The spin box counts from 1 while CurrentPage counts from 0: index 1 shows 2, and setting 2
    // goes back to index 1.
    auto *page = Preview.findChild<QSpinBox *>("sePage");
    // Each pass also zooms by 1.5, to 1.5 and then 3, and must stay on the same page.
    for (const int zoom : {1, 2}) {
        Preview.SetZoom(zoom);
        EXPECT_DOUBLE_EQ(Preview.Zoom(), zoom);
        Preview.findChild<QAction *>("actNext")->trigger();
        EXPECT_EQ(Preview.CurrentPage(), 1);
        EXPECT_EQ(page->value(), 2);
        Preview.findChild<QAction *>("actLast")->trigger();
        EXPECT_EQ(Preview.CurrentPage(), 2);
        page->setValue(2);
        EXPECT_EQ(Preview.CurrentPage(), 1);
        // Zooming keeps the page in sight.
        Preview.SetZoom(zoom * 1.5);
        EXPECT_EQ(Preview.CurrentPage(), 1);
        Preview.findChild<QAction *>("actFirst")->trigger();
        EXPECT_EQ(Preview.CurrentPage(), 0);
    }
}

TEST_F(TReportPreviewFrmTest, ExportsAPdfAndAPicturePerPage)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("送货单.pdf");
    Preview.ExportPdf(pdf);
    const QStringList texts = TPdfCheck::PageTexts(pdf);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts.first().contains("岚禾机械 送货单"));
    EXPECT_TRUE(texts.last().contains("第 3 页 共 3 页"));

    // A4 at 150 dots per inch, in either kind of picture.
    struct TPictures
    {
        const char *name;
        QStringList (TReportPreviewFrm::*write)(const QString &);
        const char *format;
    };
    // Each kind pairs the file name, the export member function and the image format its content
    // must have.
    for (const TPictures &kind : {TPictures{"送货单.jpg", &TReportPreviewFrm::ExportJpeg, "jpeg"},
             TPictures{"送货单.png", &TReportPreviewFrm::ExportPng, "png"}}) {
        const QString name = folder.filePath(kind.name);
        const QStringList pictures = (Preview.*kind.write)(name);
        // The "jpg" argument only applies when a name has no suffix (see the last test), so each
        // kind expects its own suffix, numbered _1 to _3.
        EXPECT_EQ(pictures, TReportPreviewFrm::PictureFileNames(name, 3, "jpg"));
        for (const QString &file : pictures) {
            const QImage image(file);
            ASSERT_FALSE(image.isNull()) << file.toStdString();
            // A4 is 210 × 297 mm; at 150 dots per inch, 210 / 25.4 × 150 ≈ 1240.2 → 1240 and 297 /
            // 25.4 × 150 ≈ 1753.9 → 1754.
            EXPECT_EQ(image.size(), QSize(1240, 1754));
            // imageFormat reads the file's content, so this checks the encoding and not only the
            // suffix.
            EXPECT_EQ(QImageReader::imageFormat(file), kind.format);
        }
    }
}

TEST_F(TReportPreviewFrmTest, ExportsTheTextsAsASpreadsheetRowByRowAndColumnByColumn)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("送货单.xlsx");
    Preview.ExportXlsx(file);
    const TXlsxSheet sheet(file);
    const QList<QStringList> values = sheet.Values();
    // More than 80 rows, because the title, page headers and footers take rows besides the 80
    // lines.
    ASSERT_GT(values.size(), 80);

    // The header: the texts side by side on paper are side by side in the sheet, and the table's
    // columns have columns of their own (A, B, C, E, F, G: the date's left edge makes D).
    EXPECT_EQ(values.at(0).value(0), "岚禾机械 送货单");
    EXPECT_EQ(values.at(1).mid(0, 4), QStringList({"单号: MT09120001", "", "", "日期: 2009-12-01"}));
    EXPECT_EQ(values.at(3), QStringList({"序号", "物料编码", "名称", "", "数量", "单价", "金额"}));

    // Every line once, in order, down the three pages, with its figures as numbers.
    int line = 0;
    int pageFooters = 0;
    double total = 0;
    for (const QList<TXlsxSheet::TCell> &row : sheet.Rows()) {
        if (row.value(0).Value.startsWith("第 ")) {
            ++pageFooters;
            EXPECT_EQ(row.value(0).Value, QStringLiteral("第 %1 页 共 3 页").arg(pageFooters));
            EXPECT_FALSE(row.value(0).Number);
        }
        // Only rows whose second cell is the next expected line code count, which skips headers; a
        // missing, repeated or misplaced line stops all later matches, and the count at the end
        // falls short of 80.
        if (row.size() < 7 || row.at(1).Value != TDeliveryNote::LineCode(line))
            continue;
        SCOPED_TRACE(line);
        EXPECT_FALSE(row.at(1).Number);
        EXPECT_TRUE(row.at(0).Number);
        EXPECT_EQ(row.at(0).Value.toInt(), line + 1);
        EXPECT_EQ(row.at(0).Format, "0");
        EXPECT_TRUE(row.at(4).Number);
        EXPECT_EQ(row.at(4).Value.toInt(), line % 7 + 1);
        for (const int amount : {5, 6}) {
            EXPECT_TRUE(row.at(amount).Number);
            EXPECT_EQ(row.at(amount).Format, "0.00");
        }
        EXPECT_DOUBLE_EQ(row.at(6).Value.toDouble(), TDeliveryNote::LineFund(line));
        total += row.at(6).Value.toDouble();
        ++line;
    }
    EXPECT_EQ(line, 80);
    EXPECT_EQ(pageFooters, 3);
    // The total's label makes it a text; it stays as shown.
    const auto summary = std::find_if(values.begin(), values.end(), [](const QStringList &row) {
        return row.value(4).startsWith("合计: ");
    });
    ASSERT_NE(summary, values.end());
    EXPECT_EQ(summary->value(4), QStringLiteral("合计: %1").arg(total, 0, 'f', 2));
}

TEST(TReportXlsxWriter, ShownNumbersBecomeNumbersWithTheirFormat)
{
    struct TCase
    {
        const char *shown;
        bool number;
        double value;
        const char *format;
    };
    // Worked: "1,234.50" has thousands groups and two decimals, giving 1234.5 with "#,##0.00";
    // "12.5%" gives 0.125 with "0.0%"; " 0.05 " is read despite its spaces.
    const TCase cases[] = {
        {"1,234.50", true, 1234.5, "#,##0.00"},
        {"-3", true, -3, "0"},
        {" 0.05 ", true, 0.05, "0.00"},
        {"12.5%", true, 0.125, "0.0%"},
        {"1,234,567", true, 1234567, "#,##0"},
        {"0", true, 0, "0"},
        // Codes and texts that only look like figures stay as typed.
        {"0012", false, 0, ""},
        {"M0001", false, 0, ""},
        {"1,23", false, 0, ""},
        {"1.2.3", false, 0, ""},
        {"合计: 12.00", false, 0, ""},
        {"1234567890123456", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const TCase &c : cases) {
        double value = 0;
        QString format;
        // Value and format are only checked for accepted texts; after a rejection their contents
        // are not compared.
        EXPECT_EQ(TReportXlsxWriter::ParseNumber(c.shown, value, format), c.number) << c.shown;
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.shown;
            EXPECT_EQ(format, c.format) << c.shown;
        }
    }
}

TEST(TReportPreviewFrm, PictureFilesAreNumberedWhenThereAreSeveral)
{
    // One page keeps the name unchanged; several pages insert _1, _2 before the suffix, and the
    // given extension is only added when the name has none: the dot in the folder "a.b" is not a
    // suffix.
    EXPECT_EQ(TReportPreviewFrm::PictureFileNames("/tmp/单.jpg", 1, "jpg"), QStringList({"/tmp/单.jpg"}));
    EXPECT_EQ(TReportPreviewFrm::PictureFileNames("/tmp/单.png", 2, "jpg"), QStringList({"/tmp/单_1.png", "/tmp/单_2.png"}));
    EXPECT_EQ(TReportPreviewFrm::PictureFileNames("/tmp/a.b/单", 2, "png"), QStringList({"/tmp/a.b/单_1.png", "/tmp/a.b/单_2.png"}));
}

} // namespace
