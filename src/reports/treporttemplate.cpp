/*
 * Converts templates to and from their stored bytes, a JSON document tagged with a format name and
 * version. Reading goes top down from FromBytes through ReadPage, ReadBand and ReadObject. Each
 * wraps its JSON object in a TReader that carries the dotted path to it, so every bad value raises
 * an EReportError naming where it sits. Missing keys take the struct defaults, while present keys
 * must have the right type and range. Writing mirrors this with WritePage, WriteBand and
 * WriteObject, storing for each object only the properties its kind uses.
 */
#include "reports/treporttemplate.h"

#include "reports/ereporterror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

// Must match the root's format key; any other value marks the bytes as a foreign template rather
// than a damaged one.
const QString FormatName = QStringLiteral("lanhe-report");

// Names of the enumerations in the byte form, in the order of their values.
const QStringList BandKindNames = {QStringLiteral("reportTitle"), QStringLiteral("pageHeader"),
    QStringLiteral("dataHeader"), QStringLiteral("data"), QStringLiteral("dataFooter"),
    QStringLiteral("reportSummary"), QStringLiteral("pageFooter")};
const QStringList ObjectKindNames = {QStringLiteral("text"), QStringLiteral("line"),
    QStringLiteral("rectangle"), QStringLiteral("picture"), QStringLiteral("barcode")};
const QStringList OrientationNames = {QStringLiteral("portrait"), QStringLiteral("landscape")};
const QStringList HAlignNames = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
const QStringList VAlignNames = {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")};
// Frame bits are not consecutive values, so they are paired with their names rather than indexed.
// This order also fixes the order in which sides are written.
const std::array<std::pair<TReportObject::TFrameSide, QLatin1StringView>, 4> FrameSideNames = {{
    {TReportObject::fsLeft, QLatin1StringView("left")},
    {TReportObject::fsTop, QLatin1StringView("top")},
    {TReportObject::fsRight, QLatin1StringView("right")},
    {TReportObject::fsBottom, QLatin1StringView("bottom")},
}};

// Every damaged value ends here, as one message giving the value's path and what is wrong with it.
[[noreturn]] void Broken(const QString &path, const QString &what)
{
    throw EReportError(QStringLiteral("报表模板已损坏: %1 %2.").arg(path, what));
}

// Reads one JSON object, naming the path of a bad value in its error.
class TReader
{
public:
    TReader(const QJsonObject &object, QString path) : m_object(object), m_path(std::move(path)) {}

    // Example: a reader at "pages[0].bands[2]" gives "pages[0].bands[2].height" for "height". The
    // root reader has an empty path, so its keys stand alone.
    QString Path(const QString &key) const { return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key; }

    void Require(const QString &key) const
    {
        if (!Has(key))
            throw EReportError(QStringLiteral("报表模板已损坏: 缺少 %1.").arg(Path(key)));
    }

    bool Has(const QString &key) const { return m_object.contains(key); }

    // A missing key answers the fallback without a range check. A present one must be a finite
    // JSON number no smaller than minimum, which defaults to 0 so that sizes and margins cannot be
    // negative.
    double Number(const QString &key, double fallback, double minimum = 0) const
    {
        if (!Has(key))
            return fallback;
        const QJsonValue value = m_object.value(key);
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            Broken(Path(key), QStringLiteral("应为数字"));
        if (value.toDouble() < minimum)
            Broken(Path(key), QStringLiteral("不能小于 %1").arg(minimum));
        return value.toDouble();
    }

    QString Text(const QString &key, const QString &fallback = QString()) const
    {
        if (!Has(key))
            return fallback;
        const QJsonValue value = m_object.value(key);
        if (!value.isString())
            Broken(Path(key), QStringLiteral("应为文字"));
        return value.toString();
    }

    bool Flag(const QString &key, bool fallback) const
    {
        if (!Has(key))
            return fallback;
        const QJsonValue value = m_object.value(key);
        if (!value.isBool())
            Broken(Path(key), QStringLiteral("应为 true 或 false"));
        return value.toBool();
    }

    template <typename TEnum>
    TEnum Choice(const QString &key, const QStringList &names, TEnum fallback) const
    {
        if (!Has(key))
            return fallback;
        // Text first checks that the value is a string. Its position in the list becomes the
        // enumeration value, so "center" in HAlignNames gives 1, haCenter.
        const int index = names.indexOf(Text(key));
        if (index < 0)
            Broken(Path(key), QStringLiteral("的值 \"%1\" 无效, 可用的值为 %2").arg(Text(key), names.join(QStringLiteral(", "))));
        return TEnum(index);
    }

    QString Color(const QString &key, const QString &fallback, bool emptyAllowed) const
    {
        static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        // The fallback goes through the same check as a stored value. An empty value passes only
        // when emptyAllowed is set.
        const QString value = Text(key, fallback);
        if (!(emptyAllowed && value.isEmpty()) && !pattern.match(value).hasMatch())
            Broken(Path(key), QStringLiteral("应为 #rrggbb 形式的颜色"));
        return value;
    }

    QJsonObject Object(const QString &key) const
    {
        // This one has no fallback: a missing key yields an undefined value, reported as not an
        // object. Callers therefore check Has first when the key is optional.
        const QJsonValue value = m_object.value(key);
        if (!value.isObject())
            Broken(Path(key), QStringLiteral("应为对象"));
        return value.toObject();
    }

    QJsonArray Array(const QString &key) const
    {
        // A missing array reads as empty, so a page without bands or a band without objects is
        // valid.
        if (!Has(key))
            return {};
        const QJsonValue value = m_object.value(key);
        if (!value.isArray())
            Broken(Path(key), QStringLiteral("应为数组"));
        return value.toArray();
    }

    QJsonObject Element(const QJsonArray &array, const QString &key, int index) const
    {
        const QJsonValue value = array.at(index);
        if (!value.isObject())
            Broken(ElementPath(key, index), QStringLiteral("应为对象"));
        return value.toObject();
    }

    QString ElementPath(const QString &key, int index) const
    {
        return QStringLiteral("%1[%2]").arg(Path(key)).arg(index);
    }

private:
    QJsonObject m_object;
    QString m_path;
};

TReportObject ReadObject(const TReader &in)
{
    // kind is the only required key of an object; everything else falls back to the TReportObject
    // defaults.
    in.Require(QStringLiteral("kind"));
    TReportObject object;
    object.Kind = in.Choice(QStringLiteral("kind"), ObjectKindNames, object.Kind);
    object.Name = in.Text(QStringLiteral("name"));
    // Objects may hang over the band's left or top edge; only their size must not be negative.
    object.Left = in.Number(QStringLiteral("left"), 0, -1e6);
    object.Top = in.Number(QStringLiteral("top"), 0, -1e6);
    object.Width = in.Number(QStringLiteral("width"), 0);
    object.Height = in.Number(QStringLiteral("height"), 0);
    object.Text = in.Text(QStringLiteral("text"));
    object.Format = in.Text(QStringLiteral("format"));
    // Inside a present font object, missing flags read as false, the same as the struct defaults.
    // The family and size keep their defaults when absent.
    if (in.Has(QStringLiteral("font"))) {
        const TReader font(in.Object(QStringLiteral("font")), in.Path(QStringLiteral("font")));
        object.FontFamily = font.Text(QStringLiteral("family"), object.FontFamily);
        // A font size must be at least 1 point.
        object.FontSize = font.Number(QStringLiteral("size"), object.FontSize, 1);
        object.Bold = font.Flag(QStringLiteral("bold"), false);
        object.Italic = font.Flag(QStringLiteral("italic"), false);
        object.Underline = font.Flag(QStringLiteral("underline"), false);
    }
    object.HAlign = in.Choice(QStringLiteral("hAlign"), HAlignNames, object.HAlign);
    object.VAlign = in.Choice(QStringLiteral("vAlign"), VAlignNames, object.VAlign);
    object.WordWrap = in.Flag(QStringLiteral("wordWrap"), object.WordWrap);
    object.ShowText = in.Flag(QStringLiteral("showText"), object.ShowText);
    object.Color = in.Color(QStringLiteral("color"), object.Color, false);
    object.FillColor = in.Color(QStringLiteral("fill"), QString(), true);
    const QJsonArray sides = in.Array(QStringLiteral("frame"));
    for (int i = 0; i < sides.size(); ++i) {
        // A non-string entry converts to an empty string and so matches no side. A side listed
        // twice only sets its bit again.
        const auto side = std::find_if(FrameSideNames.begin(), FrameSideNames.end(),
            [&](const auto &entry) { return sides.at(i).toString() == entry.second; });
        if (side == FrameSideNames.end())
            Broken(in.ElementPath(QStringLiteral("frame"), i), QStringLiteral("应为 left, top, right 或 bottom"));
        object.Frame |= side->first;
    }
    object.LineWidth = in.Number(QStringLiteral("lineWidth"), object.LineWidth);
    if (in.Has(QStringLiteral("data"))) {
        // Decoding stops at the first invalid character instead of skipping it, so damaged picture
        // data is reported rather than loaded as a cut image.
        const auto decoded = QByteArray::fromBase64Encoding(in.Text(QStringLiteral("data")).toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            Broken(in.Path(QStringLiteral("data")), QStringLiteral("不是有效的 Base64 数据"));
        object.Picture = *decoded;
    }
    object.KeepAspectRatio = in.Flag(QStringLiteral("keepAspectRatio"), object.KeepAspectRatio);
    return object;
}

TReportBand ReadBand(const TReader &in)
{
    in.Require(QStringLiteral("kind"));
    TReportBand band;
    band.Kind = in.Choice(QStringLiteral("kind"), BandKindNames, band.Kind);
    // Band height falls back to 10 mm and cannot be negative.
    band.Height = in.Number(QStringLiteral("height"), band.Height);
    band.DataSet = in.Text(QStringLiteral("dataSet"));
    band.ReprintOnNewPage = in.Flag(QStringLiteral("reprintOnNewPage"), band.ReprintOnNewPage);
    const QJsonArray objects = in.Array(QStringLiteral("objects"));
    for (int i = 0; i < objects.size(); ++i)
        band.Objects.append(ReadObject(TReader(in.Element(objects, QStringLiteral("objects"), i),
            in.ElementPath(QStringLiteral("objects"), i))));
    return band;
}

TReportPage ReadPage(const TReader &in)
{
    TReportPage page;
    // A page without a name keeps "Page1".
    page.Name = in.Text(QStringLiteral("name"), page.Name);
    page.PaperWidth = in.Number(QStringLiteral("paperWidth"), page.PaperWidth, 1);
    page.PaperHeight = in.Number(QStringLiteral("paperHeight"), page.PaperHeight, 1);
    page.Orientation = in.Choice(QStringLiteral("orientation"), OrientationNames, page.Orientation);
    if (in.Has(QStringLiteral("margins"))) {
        const TReader margins(in.Object(QStringLiteral("margins")), in.Path(QStringLiteral("margins")));
        page.MarginLeft = margins.Number(QStringLiteral("left"), page.MarginLeft);
        page.MarginTop = margins.Number(QStringLiteral("top"), page.MarginTop);
        page.MarginRight = margins.Number(QStringLiteral("right"), page.MarginRight);
        page.MarginBottom = margins.Number(QStringLiteral("bottom"), page.MarginBottom);
    }
    // Checked against the oriented size. Landscape A4 is 297 by 210 mm, so top and bottom margins
    // of 105 each already fill the paper.
    if (page.MarginLeft + page.MarginRight >= page.Width() || page.MarginTop + page.MarginBottom >= page.Height())
        Broken(in.Path(QStringLiteral("margins")), QStringLiteral("占满了整张纸"));
    const QJsonArray bands = in.Array(QStringLiteral("bands"));
    for (int i = 0; i < bands.size(); ++i)
        page.Bands.append(ReadBand(TReader(in.Element(bands, QStringLiteral("bands"), i),
            in.ElementPath(QStringLiteral("bands"), i))));
    return page;
}

QJsonObject WriteObject(const TReportObject &object)
{
    // Geometry, colour and line width are written for every kind, the rest only for the kinds that
    // read them. Unused properties therefore come back as defaults after a save and a load.
    QJsonObject out{
        {QStringLiteral("kind"), ObjectKindNames.at(object.Kind)},
        {QStringLiteral("name"), object.Name},
        {QStringLiteral("left"), object.Left},
        {QStringLiteral("top"), object.Top},
        {QStringLiteral("width"), object.Width},
        {QStringLiteral("height"), object.Height},
        {QStringLiteral("color"), object.Color},
        {QStringLiteral("lineWidth"), object.LineWidth},
    };
    const bool hasText = object.Kind == TReportObject::okText || object.Kind == TReportObject::okBarcode;
    if (hasText) {
        out.insert(QStringLiteral("text"), object.Text);
        out.insert(QStringLiteral("format"), object.Format);
        // Written whole, so a reread object gets its exact font instead of the reader's false
        // defaults.
        out.insert(QStringLiteral("font"), QJsonObject{
            {QStringLiteral("family"), object.FontFamily},
            {QStringLiteral("size"), object.FontSize},
            {QStringLiteral("bold"), object.Bold},
            {QStringLiteral("italic"), object.Italic},
            {QStringLiteral("underline"), object.Underline},
        });
        out.insert(QStringLiteral("hAlign"), HAlignNames.at(object.HAlign));
    }
    // Vertical alignment and word wrap are used by text only; a bar code gets the horizontal
    // alignment alone.
    if (object.Kind == TReportObject::okText) {
        out.insert(QStringLiteral("vAlign"), VAlignNames.at(object.VAlign));
        out.insert(QStringLiteral("wordWrap"), object.WordWrap);
    }
    if (object.Kind == TReportObject::okBarcode)
        out.insert(QStringLiteral("showText"), object.ShowText);
    // Fill is written for text and rectangles even when empty, and an empty fill reads back as
    // none.
    if (object.Kind == TReportObject::okText || object.Kind == TReportObject::okRectangle)
        out.insert(QStringLiteral("fill"), object.FillColor);
    // Text, picture and bar code get their frame sides as a list of names in FrameSideNames order;
    // an empty list reads back as no frame.
    if (object.Kind != TReportObject::okLine && object.Kind != TReportObject::okRectangle) {
        QJsonArray sides;
        for (const auto &[side, name] : FrameSideNames) {
            if (object.Frame & side)
                sides.append(QString(name));
        }
        out.insert(QStringLiteral("frame"), sides);
    }
    if (object.Kind == TReportObject::okPicture) {
        // Base64 keeps the image bytes inside a JSON string.
        out.insert(QStringLiteral("data"), QString::fromLatin1(object.Picture.toBase64()));
        out.insert(QStringLiteral("keepAspectRatio"), object.KeepAspectRatio);
    }
    return out;
}

QJsonObject WriteBand(const TReportBand &band)
{
    QJsonObject out{
        {QStringLiteral("kind"), BandKindNames.at(band.Kind)},
        {QStringLiteral("height"), band.Height},
    };
    // A data set name is written for data bands and their headers and footers; the layout reads it
    // only on those.
    if (band.Kind == TReportBand::bkDataHeader || band.Kind == TReportBand::bkData || band.Kind == TReportBand::bkDataFooter)
        out.insert(QStringLiteral("dataSet"), band.DataSet);
    // Reprinting on a new page applies to data headers only.
    if (band.Kind == TReportBand::bkDataHeader)
        out.insert(QStringLiteral("reprintOnNewPage"), band.ReprintOnNewPage);
    QJsonArray objects;
    for (const TReportObject &object : band.Objects)
        objects.append(WriteObject(object));
    out.insert(QStringLiteral("objects"), objects);
    return out;
}

QJsonObject WritePage(const TReportPage &page)
{
    QJsonArray bands;
    for (const TReportBand &band : page.Bands)
        bands.append(WriteBand(band));
    // Every page property is written, margins included, so reading needs no defaults for a page
    // this code saved.
    return {
        {QStringLiteral("name"), page.Name},
        {QStringLiteral("paperWidth"), page.PaperWidth},
        {QStringLiteral("paperHeight"), page.PaperHeight},
        {QStringLiteral("orientation"), OrientationNames.at(page.Orientation)},
        {QStringLiteral("margins"), QJsonObject{
            {QStringLiteral("left"), page.MarginLeft},
            {QStringLiteral("top"), page.MarginTop},
            {QStringLiteral("right"), page.MarginRight},
            {QStringLiteral("bottom"), page.MarginBottom},
        }},
        {QStringLiteral("bands"), bands},
    };
}

} // namespace

// A template always has at least one page; FromBytes reports a template without pages as damaged.
TReportTemplate TReportTemplate::Empty()
{
    TReportTemplate result;
    result.Pages.append(TReportPage());
    return result;
}

TReportTemplate TReportTemplate::FromBytes(const QByteArray &bytes)
{
    // A row that holds no bytes opens as one empty page, like a new template.
    if (bytes.isEmpty())
        return Empty();
    const EReportError foreign(QStringLiteral("这不是本系统的报表模板, 无法读取."));
    // Templates of other programs (XML and the like) are not damaged ones of ours.
    if (!bytes.trimmed().startsWith('{'))
        throw foreign;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw EReportError(QStringLiteral("报表模板已损坏, 无法读取 (第 %1 个字节处: %2).").arg(error.offset).arg(error.errorString()));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != FormatName)
        throw foreign;
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number of at least 1. A value of 1.5 or 0, a string "2" and a
    // missing key are all reported as damaged.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        Broken(QStringLiteral("version"), QStringLiteral("应为正整数"));
    // A template written by a later program is refused with a request to upgrade, instead of being
    // read in part.
    if (version.toInt() > FormatVersion)
        throw EReportError(QStringLiteral("报表模板的格式版本为 %1, 本程序只能读取版本 %2 及以前的模板, 请升级程序.")
                               .arg(version.toInt()).arg(FormatVersion));

    const TReader in(root, QString());
    TReportTemplate result;
    // Pages get the path "pages[i]" directly because the root reader has an empty path.
    const QJsonArray pages = in.Array(QStringLiteral("pages"));
    for (int i = 0; i < pages.size(); ++i)
        result.Pages.append(ReadPage(TReader(in.Element(pages, QStringLiteral("pages"), i),
            QStringLiteral("pages[%1]").arg(i))));
    if (result.Pages.isEmpty())
        Broken(QStringLiteral("pages"), QStringLiteral("中没有页"));
    return result;
}

QByteArray TReportTemplate::ToBytes() const
{
    QJsonArray pages;
    for (const TReportPage &page : Pages)
        pages.append(WritePage(page));
    const QJsonObject root{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("pages"), pages},
    };
    // The indented output still begins with '{', so FromBytes accepts what is saved here.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
