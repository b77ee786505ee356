/*
 * Tests the byte format of TReportTemplate: ToBytes and FromBytes round-trip a template with every
 * property changed, empty input and omitted keys fall back to defaults, and foreign, truncated or
 * invalid input makes FromBytes throw an EReportError with a message that names the faulty key by
 * its path. EveryProperty builds on the delivery note template with a second page whose objects
 * cover each kind and set each field away from its default; the broken cases are run as one
 * parameterised suite.
 */
#include "tdeliverynote.h"

#include "reports/ereporterror.h"
#include "reports/treporttemplate.h"

#include <gtest/gtest.h>

namespace {

// Every property set away from its default, on every kind of object.
TReportTemplate EveryProperty()
{
    TReportTemplate report = TDeliveryNote::Template();
    TReportPage second;
    second.Name = QStringLiteral("背面");
    second.PaperWidth = 148;
    second.PaperHeight = 210;
    second.Orientation = TReportPage::poLandscape;
    second.MarginLeft = 5.5;
    second.MarginTop = 6;
    second.MarginRight = 7;
    second.MarginBottom = 8;
    TReportBand band;
    band.Kind = TReportBand::bkReportTitle;
    band.Height = 60;
    TReportObject text;
    text.Name = QStringLiteral("备注");
    // A negative left edge and a fractional top must survive saving unchanged.
    text.Left = -1;
    text.Top = 2.25;
    text.Width = 50;
    text.Height = 20;
    text.Text = QStringLiteral("备注:\n[d0.Customer]");
    text.Format = QStringLiteral("#,##0.00");
    text.FontFamily = QStringLiteral("Noto Serif CJK SC");
    text.FontSize = 12.5;
    text.Bold = text.Italic = text.Underline = true;
    text.HAlign = TReportObject::haRight;
    text.VAlign = TReportObject::vaBottom;
    text.WordWrap = true;
    text.Color = QStringLiteral("#102030");
    text.FillColor = QStringLiteral("#ffeedd");
    // Frame sides are bit flags; a combination must save and load as the same set.
    text.Frame = TReportObject::fsLeft | TReportObject::fsBottom;
    text.LineWidth = 1.5;
    TReportObject rectangle;
    rectangle.Kind = TReportObject::okRectangle;
    rectangle.Width = 30;
    rectangle.Height = 10;
    rectangle.FillColor = QStringLiteral("#00ff00");
    TReportObject picture;
    picture.Kind = TReportObject::okPicture;
    picture.Width = 20;
    picture.Height = 20;
    // The explicit length 10 keeps the bytes after the embedded zero, which a plain C string would
    // cut off, so the picture data must survive as binary.
    picture.Picture = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    picture.KeepAspectRatio = false;
    picture.Frame = TReportObject::fsAll;
    TReportObject barcode;
    barcode.Kind = TReportObject::okBarcode;
    barcode.Width = 40;
    barcode.Height = 12;
    barcode.Text = QStringLiteral("[d0.Code]");
    barcode.ShowText = false;
    band.Objects = {text, rectangle, picture, barcode};
    TReportBand header;
    header.Kind = TReportBand::bkDataHeader;
    header.DataSet = QStringLiteral("d1");
    // Turned off here so a band's flag also differs from its default.
    header.ReprintOnNewPage = false;
    second.Bands = {band, header};
    report.Pages.append(second);
    return report;
}

TEST(TReportTemplate, SavedBytesLoadAsTheSameTemplate)
{
    const TReportTemplate report = EveryProperty();
    const QByteArray bytes = report.ToBytes();
    EXPECT_EQ(TReportTemplate::FromBytes(bytes), report);
    // Saving what was loaded changes nothing, so a template does not drift with every save.
    EXPECT_EQ(TReportTemplate::FromBytes(bytes).ToBytes(), bytes);
}

TEST(TReportTemplate, NeverSavedTemplateIsOneEmptyPage)
{
    // Empty bytes do not throw; they give one default page named "Page1", with no bands and width
    // 210.
    const TReportTemplate report = TReportTemplate::FromBytes(QByteArray());
    ASSERT_EQ(report.Pages.size(), 1);
    EXPECT_EQ(report.Pages.first().Name, QStringLiteral("Page1"));
    EXPECT_TRUE(report.Pages.first().Bands.isEmpty());
    EXPECT_EQ(report.Pages.first().Width(), 210);
}

TEST(TReportTemplate, OmittedPropertiesTakeTheirDefaults)
{
    // Only the kinds and one text are given; everything else must equal a default TReportObject
    // and TReportBand inside the Empty() template.
    const TReportTemplate report = TReportTemplate::FromBytes(R"({"format": "lanhe-report", "version": 1,
        "pages": [{"bands": [{"kind": "data", "objects": [{"kind": "text", "text": "x"}]}]}]})");
    TReportObject text;
    text.Text = QStringLiteral("x");
    TReportBand band;
    band.Objects = {text};
    TReportTemplate expected = TReportTemplate::Empty();
    expected.Pages.first().Bands = {band};
    EXPECT_EQ(report, expected);
}

struct TBrokenCase
{
    QByteArray Bytes;
    const char *Message;
};

class TBrokenTemplates : public ::testing::TestWithParam<TBrokenCase>
{
};

TEST_P(TBrokenTemplates, GiveAClearMessage)
{
    // FAIL is reached only when nothing was thrown; any other exception type escapes the catch and
    // fails the test as well.
    try {
        TReportTemplate::FromBytes(GetParam().Bytes);
        FAIL() << "no error";
    } catch (const EReportError &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().Message));
    }
}

// The cases cover foreign XML, JSON that is not an object or lacks the format marker, the delivery
// note cut at 300 bytes with its error position, a newer version, a version given as text, no
// pages, a missing or unknown band kind, a non-numeric width, a negative height, margins of 150 +
// 60 = 210 that use the whole default width of 210, a colour name instead of #rrggbb, and data
// that is not Base64.
INSTANTIATE_TEST_SUITE_P(Bytes, TBrokenTemplates, ::testing::Values(
    TBrokenCase{QByteArray("<?xml version=\"1.0\"?><Report/>"), "这不是本系统的报表模板, 无法读取."},
    TBrokenCase{TDeliveryNote::Template().ToBytes().left(300), "报表模板已损坏, 无法读取 (第 300 个字节处: unterminated object)."},
    TBrokenCase{QByteArray(R"({"pages": []})"), "这不是本系统的报表模板, 无法读取."},
    TBrokenCase{QByteArray(R"([1, 2])"), "这不是本系统的报表模板, 无法读取."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 2, "pages": []})"),
        "报表模板的格式版本为 2, 本程序只能读取版本 1 及以前的模板, 请升级程序."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": "1"})"), "报表模板已损坏: version 应为正整数."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": []})"), "报表模板已损坏: pages 中没有页."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"bands": [{"height": 5}]}]})"),
        "报表模板已损坏: 缺少 pages[0].bands[0].kind."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"bands": [{"kind": "footer"}]}]})"),
        "报表模板已损坏: pages[0].bands[0].kind 的值 \"footer\" 无效, 可用的值为 reportTitle, pageHeader, dataHeader, data, dataFooter, reportSummary, pageFooter."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"bands": [{"kind": "data", "objects": [{"kind": "text", "width": "5mm"}]}]}]})"),
        "报表模板已损坏: pages[0].bands[0].objects[0].width 应为数字."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"bands": [{"kind": "data", "height": -3}]}]})"),
        "报表模板已损坏: pages[0].bands[0].height 不能小于 0."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"margins": {"left": 150, "right": 60}}]})"),
        "报表模板已损坏: pages[0].margins 占满了整张纸."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"bands": [{"kind": "data", "objects": [{"kind": "text", "color": "red"}]}]}]})"),
        "报表模板已损坏: pages[0].bands[0].objects[0].color 应为 #rrggbb 形式的颜色."},
    TBrokenCase{QByteArray(R"({"format": "lanhe-report", "version": 1, "pages": [{"bands": [{"kind": "data", "objects": [{"kind": "picture", "data": "@@@"}]}]}]})"),
        "报表模板已损坏: pages[0].bands[0].objects[0].data 不是有效的 Base64 数据."}));

} // namespace
