/*
 * Tests the report engine on the delivery note template and data. It covers page breaks with
 * repeated headers, page subtotals, the page footer's limit, a note with no lines and a band
 * taller than the page. It also covers bracketed expressions in a text, evaluated through a
 * one-page template, and the errors for bad expressions, bands that do not fit together and an
 * unprintable barcode. Each preparation uses the fixed Now, so date and time fields give the same
 * text. Texts keeps only the text items of a page.
 */
#include "tdeliverynote.h"

#include "reports/ereporterror.h"
#include "reports/treportengine.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Fixed clock for [Date] and [Time], which print 2009-12-05 and 09:30.
const QDateTime Now(QDate(2009, 12, 5), QTime(9, 30, 0));

QStringList Texts(const TPreparedPage &page)
{
    QStringList texts;
    for (const TReportObject &item : page.Items) {
        if (item.Kind == TReportObject::okText)
            texts.append(item.Text);
    }
    return texts;
}

QString Money(double value)
{
    // Two decimals, as the sums print: 15.5 gives "15.50".
    return QString::number(value, 'f', 2);
}

TEST(TReportEngine, DeliveryNoteBreaksAcrossPagesRepeatingItsHeaders)
{
    // Eighty lines give three pages.
    const TDeliveryNote note(80);
    const TPreparedReport report = TReportEngine::Prepare(TDeliveryNote::Template(), note.Sources, Now);
    ASSERT_EQ(report.Pages.size(), 3);

    // Rows per page follow from the band heights: 32 under the title, then 34, then the rest.
    const int firstRow[] = {0, 32, 66, 80};
    double total = 0;
    for (int page = 0; page < 3; ++page) {
        const QStringList texts = Texts(report.Pages.at(page));
        SCOPED_TRACE(page + 1);
        // The title prints only on the first page, while the header texts repeat on every page.
        EXPECT_EQ(texts.contains(QStringLiteral("岚禾机械 送货单")), page == 0);
        EXPECT_TRUE(texts.contains(QStringLiteral("单号: MT09120001")));
        EXPECT_TRUE(texts.contains(QStringLiteral("客户: 上海岚禾机械厂")));
        EXPECT_TRUE(texts.contains(QStringLiteral("日期: 2009-12-01")));
        EXPECT_TRUE(texts.contains(QStringLiteral("物料编码")));
        EXPECT_TRUE(texts.contains(QStringLiteral("第 %1 页 共 3 页").arg(page + 1)));
        double pageSum = 0;
        for (int row = 0; row < 80; ++row) {
            const bool here = row >= firstRow[page] && row < firstRow[page + 1];
            EXPECT_EQ(texts.contains(TDeliveryNote::LineCode(row)), here) << row;
            if (here)
                pageSum += TDeliveryNote::LineFund(row);
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("本页小计: ") + Money(pageSum)));
        // The grand total and the operator print only on the last page.
        EXPECT_EQ(texts.contains(QStringLiteral("合计: ") + Money(total + pageSum)), page == 2);
        EXPECT_EQ(texts.contains(QStringLiteral("制单: 张三")), page == 2);
        total += pageSum;
    }
    // Line numbers run on across pages.
    EXPECT_TRUE(Texts(report.Pages.at(1)).contains(QStringLiteral("33")));
}

TEST(TReportEngine, BandsStayAboveThePageFooter)
{
    const TDeliveryNote note(80);
    const TPreparedReport report = TReportEngine::Prepare(TDeliveryNote::Template(), note.Sources, Now);
    // The footer's band starts 10 mm above the bottom margin.
    const double footerTop = 297 - 10 - 10;
    for (const TPreparedPage &page : report.Pages) {
        for (const TReportObject &item : page.Items) {
            if (item.Text.startsWith(QStringLiteral("第 "))) {
                EXPECT_DOUBLE_EQ(item.Top, footerTop + 1);
            } else if (item.Top < footerTop) {
                // Whatever starts above the footer must end at or above its top, within a
                // tolerance for rounding.
                EXPECT_LE(item.Top + item.Height, footerTop + 1e-9) << item.Text.toStdString();
            }
        }
    }
}

TEST(TReportEngine, DocumentWithoutLinesPrintsItsHeaderAndZeroTotal)
{
    // Without lines the note still fills one page.
    const TDeliveryNote note(0);
    const TPreparedReport report = TReportEngine::Prepare(TDeliveryNote::Template(), note.Sources, Now);
    ASSERT_EQ(report.Pages.size(), 1);
    const QStringList texts = Texts(report.Pages.first());
    EXPECT_TRUE(texts.contains(QStringLiteral("物料编码")));
    EXPECT_TRUE(texts.contains(QStringLiteral("合计: 0.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("第 1 页 共 1 页")));
}

TEST(TReportEngine, BandTallerThanThePageGetsAPageOfItsOwn)
{
    const TDeliveryNote note(3);
    TReportTemplate report = TDeliveryNote::Template();
    for (TReportBand &band : report.Pages.first().Bands) {
        // 400 mm is taller than the 297 mm page.
        if (band.Kind == TReportBand::bkData)
            band.Height = 400;
    }
    // The column header stays with the first row; the footer and summary follow the last row.
    EXPECT_EQ(TReportEngine::Prepare(report, note.Sources, Now).Pages.size(), 4);
}

// Prints `text` in the title of a one-page template over the delivery note's data.
QString Evaluate(const QString &text, const QString &format = QString())
{
    const TDeliveryNote note(3);
    TReportObject object;
    object.Text = text;
    object.Format = format;
    TReportBand title;
    title.Kind = TReportBand::bkReportTitle;
    title.Objects = {object};
    TReportTemplate report = TReportTemplate::Empty();
    report.Pages.first().Bands = {title};
    // The title's only object gives the first item.
    return TReportEngine::Prepare(report, note.Sources, Now).Pages.first().Items.first().Text;
}

struct TTextCase
{
    const char *Text;
    const char *Format;
    const char *Expected;
};

class TReportTexts : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(TReportTexts, Evaluate)
{
    EXPECT_EQ(Evaluate(QString::fromUtf8(GetParam().Text), QString::fromUtf8(GetParam().Format)), QString::fromUtf8(GetParam().Expected));
}

// The cases cover variables and the user data set u, names in any letter case, the object's format
// against an expression's own format, sums and counts over d1, date and time from Now, page
// numbers, "[[" as a literal bracket with spaces inside brackets ignored, and [Line] outside a
// data band.
INSTANTIATE_TEST_SUITE_P(Expressions, TReportTexts, ::testing::Values(
    TTextCase{"电话:[u_Tel]!", "", "电话: !"},                   // an empty variable is a space
    TTextCase{"[u.u_Company]", "", "岚禾机械"},                  // the user data set reads the variables
    TTextCase{"[u.Unknown]", "", "Unknown"},                    // and gives a name it does not know back
    TTextCase{"[D0.code]/[d1.NAME]", "", "MT09120001/六角螺栓 M3"}, // names ignore letter case; d1 at its first row
    TTextCase{"[d0.BizDate]", "", "2009-12-01"},
    TTextCase{"[d0.BizDate:yyyy年m月d日]", "", "2009年12月1日"},
    TTextCase{"[d1.Fund]", "0.00", "1.25"},                     // the object's format
    TTextCase{"[d1.Qty]*[d1.Fund:0.000]", "0.00", "1.00*1.250"}, // an expression's own format wins
    TTextCase{"[SUM(d1.Fund)]", "", "15.5"},                    // 1×1.25 + 2×2.25 + 3×3.25
    TTextCase{"[Count(d1)] 行", "", "3 行"},
    TTextCase{"[Date] [Time:hh:nn]", "", "2009-12-05 09:30"},
    TTextCase{"[Page]/[TotalPages]", "", "1/1"},
    TTextCase{"[[d0.Code] [ d0.Code ]", "", "[d0.Code] MT09120001"},
    TTextCase{"[Line]", "", "0"}));                            // no row outside a data band

struct TErrorCase
{
    const char *Text;
    const char *Names;
};

class TReportTextErrors : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(TReportTextErrors, NameTheTextAndTheCause)
{
    try {
        Evaluate(QString::fromUtf8(GetParam().Text));
        FAIL() << "no error";
    } catch (const EReportError &error) {
        // The message must quote the whole text as well as the cause.
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(GetParam().Text))) << error.what();
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(GetParam().Names))) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Expressions, TReportTextErrors, ::testing::Values(
    TErrorCase{"[d2.Code]", "没有名为 d2 的数据集"},
    TErrorCase{"[d0.Price]", "数据集 d0 中没有字段 Price"},
    TErrorCase{"[u_Boss]", "没有名为 u_Boss 的变量"},
    TErrorCase{"单号 [d0.Code", "缺少 \"]\""},
    TErrorCase{"[]", "没有内容"},
    TErrorCase{"[SUM(Fund)]", "数据集.字段"},
    TErrorCase{"[COUNT(d7)]", "d7"}));

TEST(TReportEngine, BandsThatDoNotFitTogetherAreNamed)
{
    const TDeliveryNote note(1);
    // Returns the engine's message for the changed template, or an empty string when preparation
    // succeeds.
    const auto errorOf = [&](const std::function<void(TReportPage &)> &change) {
        TReportTemplate report = TDeliveryNote::Template();
        change(report.Pages.first());
        try {
            TReportEngine::Prepare(report, note.Sources, Now);
        } catch (const EReportError &error) {
            return error.Message();
        }
        return QString();
    };
    // The first band of the kind; the delivery note has each kind used here.
    const auto bandOf = [](TReportPage &page, TReportBand::TKind kind) -> TReportBand & {
        return *std::find_if(page.Bands.begin(), page.Bands.end(), [&](const TReportBand &band) { return band.Kind == kind; });
    };
    // A second copy of the page header.
    EXPECT_EQ(errorOf([&](TReportPage &page) { page.Bands.append(bandOf(page, TReportBand::bkPageHeader)); }),
        QStringLiteral("报表页 Page1 有误: 有两个页眉区."));
    // The data header is bound to d0, which has no data band in this template.
    EXPECT_EQ(errorOf([&](TReportPage &page) { bandOf(page, TReportBand::bkDataHeader).DataSet = QStringLiteral("d0"); }),
        QStringLiteral("报表页 Page1 有误: 数据头区 绑定的数据集 \"d0\" 没有数据区."));
    EXPECT_EQ(errorOf([&](TReportPage &page) {
        // Every band bound to d1 now names d5, which the sources lack.
        for (TReportBand &band : page.Bands)
            band.DataSet.replace(QStringLiteral("d1"), QStringLiteral("d5"));
    }), QStringLiteral("报表页 Page1 有误: 数据区绑定的数据集 \"d5\" 不存在."));
}

TEST(TReportEngine, UnprintableBarcodeIsReportedBeforeDrawing)
{
    TDeliveryNote note(1);
    // The header keeps its columns but holds one row whose code is Chinese text, which the
    // template's barcode cannot print, so Prepare throws.
    note.Header = TReportTable({QStringLiteral("Code"), QStringLiteral("Customer"), QStringLiteral("BizDate")});
    note.Header.AppendRow({QStringLiteral("送货单1")});
    EXPECT_THROW(TReportEngine::Prepare(TDeliveryNote::Template(), note.Sources, Now), EReportError);
}

} // namespace
