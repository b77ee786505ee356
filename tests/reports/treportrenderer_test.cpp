/*
 * Tests TReportRenderer, which draws prepared report pages as images, into PDF files and onto a
 * QPrinter. FullTemplate extends the delivery note template with an in-memory red logo and a
 * landscape back page holding a filled rectangle and a bar code, and the first test checks that
 * saving and reloading that template prepares equal pages that render identical images, sampling
 * pixels at millimetre positions converted at 50 dots per inch. The PDF tests read text, fonts and
 * the title back through TPdfCheck, which runs the pdffonts and pdfinfo command-line tools, and
 * check which rows land on which page, both for a whole file and for a printer limited to a page
 * range.
 */
#include "tdeliverynote.h"
#include "support/tpdfcheck.h"

#include "reports/treportengine.h"
#include "reports/ui/treportrenderer.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both preparations in a test use this one time, so prepared reports can be compared for equality.
const QDateTime Now(QDate(2009, 12, 5), QTime(9, 30, 0));

// A 40×20 image filled with one colour, encoded as PNG bytes, so any pixel sampled inside the
// drawn logo is exactly red.
QByteArray Logo()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The delivery note with a logo, and a landscape second page with shapes and a bar code.
TReportTemplate FullTemplate()
{
    TReportTemplate report = TDeliveryNote::Template();
    TReportObject logo;
    logo.Kind = TReportObject::okPicture;
    logo.Width = 20;
    logo.Height = 10;
    logo.Picture = Logo();
    report.Pages.first().Bands.first().Objects.append(logo);

    TReportPage back;
    back.Name = QStringLiteral("背面");
    back.PaperWidth = 148;
    back.PaperHeight = 210;
    // A 148 × 210 page turned landscape, so its rendered image must come out wider than tall.
    back.Orientation = TReportPage::poLandscape;
    TReportBand band;
    band.Kind = TReportBand::bkReportTitle;
    band.Height = 60;
    TReportObject box;
    box.Kind = TReportObject::okRectangle;
    box.Width = 100;
    box.Height = 40;
    box.FillColor = QStringLiteral("#e0e0ff");
    TReportObject code;
    code.Kind = TReportObject::okBarcode;
    code.Left = 10;
    code.Top = 10;
    code.Width = 80;
    code.Height = 20;
    // Bound to a data field, so the bars come from the data, not from this text.
    code.Text = QStringLiteral("[d0.Code]");
    band.Objects = {box, code};
    back.Bands = {band};
    report.Pages.append(back);
    return report;
}

TEST(TReportRenderer, SavedAndReloadedTemplateRendersTheSamePages)
{
    const TDeliveryNote note(80);
    const TReportTemplate report = FullTemplate();
    const TReportTemplate reloaded = TReportTemplate::FromBytes(report.ToBytes());

    const TPreparedReport before = TReportEngine::Prepare(report, note.Sources, Now);
    const TPreparedReport after = TReportEngine::Prepare(reloaded, note.Sources, Now);
    // Four pages: three for the 80 lines plus the back page.
    ASSERT_EQ(before.Pages.size(), 4);
    EXPECT_EQ(after, before);

    TReportRenderer first;
    TReportRenderer second;
    for (qsizetype i = 0; i < before.Pages.size(); ++i) {
        // At 50 dots per inch a millimetre is 50 / 25.4 pixels, so 15 mm is 29.5 → 30 pixels after
        // qRound.
        const QImage image = first.PageImage(before.Pages.at(i), 50);
        EXPECT_EQ(second.PageImage(after.Pages.at(i), 50), image) << "page " << i + 1;
    }
    // The pages are drawn, not blank: the logo sits in the corner, the back page lies across.
    const QImage front = first.PageImage(before.Pages.first(), 50);
    EXPECT_EQ(front.pixelColor(qRound(15 * 50 / 25.4), qRound(12 * 50 / 25.4)), QColor(Qt::red));
    const QImage back = first.PageImage(before.Pages.last(), 50);
    EXPECT_GT(back.width(), back.height());
    // The bar code starts with a bar at the band's corner plus its offset, 20 mm in.
    EXPECT_EQ(back.pixelColor(qRound(20.5 * 50 / 25.4), qRound(25 * 50 / 25.4)), QColor(Qt::black));
    // At 15 mm, left of the first bar but inside the rectangle, the pixel shows the rectangle's
    // fill colour.
    EXPECT_EQ(back.pixelColor(qRound(15 * 50 / 25.4), qRound(25 * 50 / 25.4)), QColor(0xe0, 0xe0, 0xff));
}

TEST(TReportRenderer, MultiPageDeliveryNoteReadsBackFromThePdf)
{
    const TDeliveryNote note(80);
    const TPreparedReport report = TReportEngine::Prepare(TDeliveryNote::Template(), note.Sources, Now);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("送货单.pdf"));
    TReportRenderer().WritePdf(report, file, QStringLiteral("送货单 MT09120001"));

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An empty string means TPdfCheck found no problem in the file's cross-reference data.
    EXPECT_EQ(TPdfCheck::XrefProblems(written.readAll()), QString());

    const QStringList pages = TPdfCheck::PageTexts(file);
    ASSERT_EQ(pages.size(), 3);
    // Page p holds rows firstRow[p] up to but not including firstRow[p + 1]: 0–31, 32–65 and
    // 66–79, so the last entry is 80.
    const int firstRow[] = {0, 32, 66, 80};
    double total = 0;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        const QString text = pages.at(page);
        EXPECT_EQ(text.contains(QStringLiteral("岚禾机械 送货单")), page == 0);
        EXPECT_TRUE(text.contains(QStringLiteral("第 %1 页 共 3 页").arg(page + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("单号: MT09120001")));
        EXPECT_TRUE(text.contains(QStringLiteral("客户: 上海岚禾机械厂")));
        EXPECT_TRUE(text.contains(QStringLiteral("日期: 2009-12-01")));
        // The empty telephone prints as a space.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("电话: +传真:021-5555"))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("序号 +物料编码 +名称 +数量 +单价 +金额"))));
        double pageSum = 0;
        for (int row = firstRow[page]; row < firstRow[page + 1]; ++row) {
            // Columns are matched with " +", one or more spaces. The unit price is derived as fund
            // / quantity, and the size cycles as row % 20 + 3, so row 0 reads "1 … M3 … 1".
            const QString line = QStringLiteral("%1 +%2 +六角螺栓 M%3 +%4 +%5 +%6")
                                     .arg(row + 1)
                                     .arg(TDeliveryNote::LineCode(row))
                                     .arg(row % 20 + 3)
                                     .arg(row % 7 + 1)
                                     .arg(QString::number(TDeliveryNote::LineFund(row) / (row % 7 + 1), 'f', 2))
                                     .arg(QString::number(TDeliveryNote::LineFund(row), 'f', 2));
            EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString();
            pageSum += TDeliveryNote::LineFund(row);
        }
        total += pageSum;
        // Every page prints its own subtotal, while the running total and the signature line
        // appear only on the last page.
        EXPECT_TRUE(text.contains(QStringLiteral("本页小计: ") + QString::number(pageSum, 'f', 2)));
        EXPECT_EQ(text.contains(QStringLiteral("合计: ") + QString::number(total, 'f', 2)), page == 2);
        EXPECT_EQ(text.contains(QStringLiteral("制单: 张三")), page == 2);
    }
    // The last line of page 1 (row 31) must not be repeated at the top of page 2.
    EXPECT_FALSE(pages.at(1).contains(TDeliveryNote::LineCode(31) + QLatin1Char(' ')));

    // The Chinese font travels inside the file.
    const QStringList fonts = TPdfCheck::Run(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n')).mid(2);
    bool embeddedCjk = false;
    for (const QString &line : fonts) {
        // Fields are counted from the end because font types can contain spaces; the last five
        // fields are emb, sub, uni and the two-part object id, so size − 5 is the embedded flag.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (line.contains(QStringLiteral("CJK")) && fields.size() >= 5 && fields.at(fields.size() - 5) == QStringLiteral("yes"))
            embeddedCjk = true;
        // Every font must be embedded; lines too short to have that field, such as the final empty
        // line, default to "yes" and pass.
        EXPECT_EQ(fields.value(fields.size() - 5, QStringLiteral("yes")), QStringLiteral("yes")) << line.toStdString();
    }
    EXPECT_TRUE(embeddedCjk);
    EXPECT_TRUE(TPdfCheck::Run(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("送货单 MT09120001")));
}

TEST(TReportRenderer, PrinterGetsThePagesOfItsRange)
{
    const TDeliveryNote note(80);
    const TPreparedReport report = TReportEngine::Prepare(TDeliveryNote::Template(), note.Sources, Now);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    // Pages 2 to 3 only: the output has two pages starting with rows 32 and 66, and row 0 from
    // page 1 is absent.
    printer.setFromTo(2, 3);
    TReportRenderer().Print(report, printer);

    const QStringList pages = TPdfCheck::PageTexts(printer.outputFileName());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(TDeliveryNote::LineCode(32)));
    EXPECT_TRUE(pages.at(1).contains(TDeliveryNote::LineCode(66)));
    EXPECT_FALSE(pages.join(QString()).contains(TDeliveryNote::LineCode(0)));
}

} // namespace
