/*
 * Draws prepared report pages with a QPainter, turning millimetre positions and point sizes into
 * device dots from the device's logical resolution. DrawPage hands each item to DrawObject, which
 * chooses the drawing by the object's kind and wraps it in a painter save and restore. PageImage,
 * PdfBytes and Print each set up a device and call DrawPage once per page, with SetPaper setting
 * each page's paper before the device moves on to it. While drawing, Font records every font used
 * in m_fonts; once the PDF's painting ends, TextLayerReplacements turns those fonts into a
 * character map that TPdfToUnicodeFixer applies to the finished PDF bytes.
 */
#include "reports/ui/treportrenderer.h"

#include "core/tglobals.h"
#include "reports/ereporterror.h"
#include "reports/tcode128.h"
#include "reports/tpdftounicodefixer.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>

#include <algorithm>

namespace {

// Positions are in millimetres and line widths and font sizes in points; both are converted
// through the device's dots per inch.
constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72;
// Text keeps this distance from the left and right edges of its box, clear of a frame.
constexpr double TextInsetMm = 0.5;

// An empty or unparsable colour name draws black instead of being skipped.
QColor ColorOf(const QString &name)
{
    const QColor color = QColor::fromString(name);
    return color.isValid() ? color : QColor(Qt::black);
}

// The characters whose glyphs a font shares with a preferred one (tab with space, CJK radicals
// with the ideographs they look like), mapped to the preferred one. A PDF writer that names a
// shared glyph by the lowest character gives the text layer radicals instead of ideographs.
QHash<char32_t, char32_t> SharedGlyphs(const QFont &font)
{
    // Static and keyed by QFont::key(), so each font is scanned once and the map is shared by
    // every renderer; an empty result is cached too.
    static QHash<QString, QHash<char32_t, char32_t>> cache;
    const auto cached = cache.constFind(font.key());
    if (cached != cache.constEnd())
        return *cached;

    // preferred maps a glyph index to the first character, in printable ASCII and then CJK
    // ideographs, that uses it; because ASCII is scanned first, a glyph shared by both keeps its
    // ASCII character.
    const QRawFont raw = QRawFont::fromFont(font);
    QHash<quint32, char32_t> preferred;
    const auto prefer = [&](char32_t first, char32_t last) {
        QString text;
        // Every range scanned lies below 0x10000, so each character fits in one UTF-16 unit and
        // the glyph list lines up index for index with the characters.
        for (char32_t c = first; c <= last; ++c)
            text.append(QChar(char16_t(c)));
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Glyph 0 is the font's missing glyph; counting it would map every unsupported
            // character onto one another.
            if (glyphs.at(i) != 0 && !preferred.contains(glyphs.at(i)))
                preferred.insert(glyphs.at(i), first + char32_t(i));
        }
    };
    prefer(0x20, 0x7e);
    prefer(0x4e00, 0x9fff);

    QHash<char32_t, char32_t> shared;
    const auto replace = [&](char32_t first, char32_t last) {
        QString text;
        for (char32_t c = first; c <= last; ++c)
            text.append(QChar(char16_t(c)));
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const auto target = preferred.constFind(glyphs.at(i));
            if (glyphs.at(i) != 0 && target != preferred.constEnd())
                shared.insert(first + char32_t(i), *target);
        }
    };
    // Control characters and CJK radicals are mapped to the preferred character drawn with the
    // same glyph; for example, if tab 0x09 and space 0x20 share a glyph, shared holds 0x09 to
    // 0x20.
    replace(0x01, 0x1f);
    replace(0x2e80, 0x2fdf);
    cache.insert(font.key(), shared);
    return shared;
}

} // namespace

void TReportRenderer::DrawPage(QPainter &painter, const TPreparedPage &page)
{
    for (const TReportObject &item : page.Items)
        DrawObject(painter, item);
}

void TReportRenderer::DrawObject(QPainter &painter, const TReportObject &object)
{
    // The X resolution scales both axes; at 600 dpi, 600 / 25.4 ≈ 23.62 dots per mm, so an object
    // at Left 10 mm starts at x ≈ 236.2, and 600 / 72 ≈ 8.33 dots per point makes a 0.5 pt line
    // about 4.17 dots wide.
    const double dotsPerMm = painter.device()->logicalDpiX() / MmPerInch;
    const double dotsPerPoint = painter.device()->logicalDpiX() / PointsPerInch;
    const QRectF rect(object.Left * dotsPerMm, object.Top * dotsPerMm, object.Width * dotsPerMm, object.Height * dotsPerMm);
    const QPen pen(ColorOf(object.Color), object.LineWidth * dotsPerPoint);
    // Clip, pen, brush, font and render hints set while drawing one object are undone before the
    // next object.
    painter.save();
    switch (object.Kind) {
    case TReportObject::okText:
        // Fill first, text over it, frame last, so the frame is never covered.
        if (!object.FillColor.isEmpty())
            painter.fillRect(rect, ColorOf(object.FillColor));
        DrawText(painter, object, rect, dotsPerMm);
        DrawFrame(painter, object, rect, dotsPerPoint);
        break;
    case TReportObject::okLine:
        painter.setPen(pen);
        // A zero-height box gives a horizontal line and a zero-width box a vertical one.
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case TReportObject::okRectangle:
        painter.setPen(pen);
        painter.setBrush(object.FillColor.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(ColorOf(object.FillColor)));
        painter.drawRect(rect);
        break;
    case TReportObject::okPicture: {
        const QImage &image = Picture(object.Picture);
        if (!image.isNull()) {
            QRectF target = rect;
            // For example, a 400×200 image in a 50×50 mm box is scaled to 50×25 mm and centred,
            // leaving 12.5 mm above and below.
            if (object.KeepAspectRatio) {
                const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                target = QRectF(QPointF(), size);
                target.moveCenter(rect.center());
            }
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image);
        }
        // The frame is drawn even when the picture bytes do not decode.
        DrawFrame(painter, object, rect, dotsPerPoint);
        break;
    }
    case TReportObject::okBarcode:
        DrawBarcode(painter, object, rect);
        DrawFrame(painter, object, rect, dotsPerPoint);
        break;
    }
    painter.restore();
}

void TReportRenderer::DrawText(QPainter &painter, const TReportObject &object, const QRectF &rect, double dotsPerMm)
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // HAlign and VAlign index these three-entry tables directly, so each must be 0, 1 or 2.
    int flags = int(horizontal[object.HAlign] | vertical[object.VAlign]);
    if (object.WordWrap)
        flags |= Qt::TextWordWrap;
    const QFont font = Font(object);
    // Only the text is inset, by 0.5 mm on each side (about 11.8 dots at 600 dpi); the fill, clip
    // and frame use the full box.
    const QRectF box = rect.adjusted(TextInsetMm * dotsPerMm, 0, -TextInsetMm * dotsPerMm, 0);
    QString text = object.Text;
    // Each line is cut on its own, so a multi-line text keeps its line breaks.
    if (m_elideOverflow && !object.WordWrap) {
        const QFontMetricsF metrics(font, painter.device());
        QStringList lines = text.split(u'\n');
        for (QString &line : lines)
            line = metrics.elidedText(line, Qt::ElideRight, box.width());
        // Measured at the device's size, a cut text may come out a pixel wider when the view is
        // zoomed; from the left edge its start is always in sight.
        if (lines.join(u'\n') != text) {
            text = lines.join(u'\n');
            flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
        }
    }
    // IntersectClip keeps any clip the caller has already set; clipping is switched off again
    // afterwards so the frame DrawObject draws next is not cut at the box.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(ColorOf(object.Color));
    painter.drawText(box, flags, text);
    painter.setClipping(false);
}

void TReportRenderer::DrawBarcode(QPainter &painter, const TReportObject &object, const QRectF &rect)
{
    // Each character of modules is one module, and '1' marks a bar; an empty result draws nothing
    // here, though the caller still draws the frame.
    const QByteArray modules = TCode128::Modules(object.Text);
    if (modules.isEmpty())
        return;
    QRectF bars = rect;
    if (object.ShowText) {
        const QFont font = Font(object);
        painter.setFont(font);
        const double textHeight = QFontMetricsF(font, painter.device()).height();
        // The text strip is taken from the bottom; std::max leaves the bars zero high instead of
        // inverted when the box is shorter than one line of text.
        bars.setBottom(std::max(bars.top(), bars.bottom() - textHeight));
        painter.setPen(ColorOf(object.Color));
        painter.drawText(QRectF(rect.left(), bars.bottom(), rect.width(), rect.bottom() - bars.bottom()),
            Qt::AlignHCenter | Qt::AlignVCenter, object.Text);
    }
    // Modules stretch to fill the box's width; for example, 220 modules across a 44 mm box are 0.2
    // mm each.
    const double module = bars.width() / double(modules.size());
    const QColor color = ColorOf(object.Color);
    // Runs of equal modules are merged so each bar is a single fill; for "1101" the bars start at
    // modules 0 (two wide) and 3 (one wide).
    for (qsizetype i = 0; i < modules.size();) {
        qsizetype end = i;
        while (end < modules.size() && modules.at(end) == modules.at(i))
            ++end;
        if (modules.at(i) == '1')
            painter.fillRect(QRectF(bars.left() + i * module, bars.top(), (end - i) * module, bars.height()), color);
        i = end;
    }
}

void TReportRenderer::DrawFrame(QPainter &painter, const TReportObject &object, const QRectF &rect, double dotsPerPoint)
{
    // Frame is a bit mask of sides; 0 means no side is drawn.
    if (object.Frame == 0)
        return;
    painter.setPen(QPen(ColorOf(object.Color), object.LineWidth * dotsPerPoint));
    if (object.Frame & TReportObject::fsLeft)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (object.Frame & TReportObject::fsTop)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (object.Frame & TReportObject::fsRight)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (object.Frame & TReportObject::fsBottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

QFont TReportRenderer::Font(const TReportObject &object)
{
    QFont font(object.FontFamily);
    font.setPointSizeF(object.FontSize);
    font.setBold(object.Bold);
    font.setItalic(object.Italic);
    font.setUnderline(object.Underline);
    // Shaped text may use glyphs the PDF's text layer cannot name, which drops digits after
    // Latin letters from copied text; report text needs no shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Every font drawn is recorded, and PdfBytes later builds the text-layer replacements from
    // these fonts; the key keeps duplicates out.
    m_fonts.insert(font.key(), font);
    return font;
}

const QImage &TReportRenderer::Picture(const QByteArray &bytes)
{
    // One decoded image per picture lets a PDF embed a logo repeated on every page once.
    auto found = m_pictures.find(bytes);
    // Bytes that fail to decode are cached as a null image, which DrawObject skips.
    if (found == m_pictures.end())
        found = m_pictures.insert(bytes, QImage::fromData(bytes));
    // The reference points into the hash, so it is only valid until the next insert into
    // m_pictures.
    return *found;
}

QImage TReportRenderer::PageImage(const TPreparedPage &page, int dpi)
{
    const double dotsPerMm = dpi / MmPerInch;
    // For example, A4 (210×297 mm) at 96 dpi gives 794×1123 pixels.
    QImage image(qRound(page.Width() * dotsPerMm), qRound(page.Height() * dotsPerMm), QImage::Format_RGB32);
    // At 96 dpi, 96 / 25.4 × 1000 ≈ 3779.5, stored as 3780 dots per metre so the image carries its
    // resolution.
    const int dotsPerMeter = qRound(dpi / MmPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A Format_RGB32 image starts uninitialised, so it is painted white before any object is
    // drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    DrawPage(painter, page);
    return image;
}

void TReportRenderer::SetPaper(QPagedPaintDevice &device, const TPreparedPage &page)
{
    // FuzzyMatch lets a size close to a standard paper be used as that paper.
    device.setPageSize(QPageSize(QSizeF(page.PaperWidth, page.PaperHeight), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    device.setPageOrientation(page.Orientation == TReportPage::poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Zero margins keep the device origin at the paper's corner, as DrawPage expects.
    device.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

QByteArray TReportRenderer::PdfBytes(const TPreparedReport &report, const QString &title)
{
    // Only fonts drawn in this PDF feed its text-layer replacements.
    m_fonts.clear();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in this scope and is gone before the buffer's bytes are read below.
        QPdfWriter writer(&buffer);
        // At 600 dpi one millimetre is about 23.6 dots.
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(AppTitle);
        // The first page's paper must be set before the painter begins; each later page's paper is
        // set before newPage. An empty report still begins and ends painting without drawing a
        // page.
        if (!report.Pages.isEmpty())
            SetPaper(writer, report.Pages.first());
        QPainter painter;
        if (!painter.begin(&writer))
            throw EReportError(QStringLiteral("无法生成 PDF 文件."));
        for (qsizetype i = 0; i < report.Pages.size(); ++i) {
            if (i > 0) {
                SetPaper(writer, report.Pages.at(i));
                writer.newPage();
            }
            DrawPage(painter, report.Pages.at(i));
        }
        painter.end();
    }
    // The raw PDF is rewritten with the character map built from the fonts recorded during
    // painting.
    return TPdfToUnicodeFixer::Fix(buffer.data(), TextLayerReplacements());
}

void TReportRenderer::WritePdf(const TPreparedReport &report, const QString &fileName, const QString &title)
{
    const QByteArray pdf = PdfBytes(report, title);
    // A failed write leaves an earlier file of that name as it was.
    QSaveFile file(fileName);
    // A short write counts as a failure too, and the named file is only replaced when commit
    // succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw EReportError(QStringLiteral("无法写入文件 %1: %2").arg(fileName, file.errorString()));
}

void TReportRenderer::Print(const TPreparedReport &report, QPrinter &printer)
{
    if (report.Pages.isEmpty())
        return;
    const qsizetype count = report.Pages.size();
    qsizetype first = 0;
    qsizetype last = count - 1;
    // fromPage 0 means no range was chosen. For 5 pages and range 4–9, first is 3 and last 4
    // (pages 4 and 5); for range 7–9, both clamp to 4, so only the last page prints.
    if (printer.fromPage() > 0) {
        first = std::min<qsizetype>(printer.fromPage() - 1, count - 1);
        last = std::clamp<qsizetype>(printer.toPage() - 1, first, count - 1);
    }
    // Full page puts the origin at the paper's corner instead of the printable area's.
    printer.setFullPage(true);
    SetPaper(printer, report.Pages.at(first));
    QPainter painter;
    if (!painter.begin(&printer))
        throw EReportError(QStringLiteral("无法开始打印, 请检查打印机."));
    for (qsizetype i = first; i <= last; ++i) {
        if (i > first) {
            SetPaper(printer, report.Pages.at(i));
            printer.newPage();
        }
        DrawPage(painter, report.Pages.at(i));
    }
    painter.end();
}

QHash<char32_t, char32_t> TReportRenderer::TextLayerReplacements() const
{
    // Glyphs that came from the fallback for Chinese text belong to the default family.
    QList<QFont> fonts = m_fonts.values();
    // The default family goes first, so a later font's entry for the same character overwrites it.
    fonts.prepend(QFont(QString::fromLatin1(TReportObject::DefaultFontFamily)));
    QHash<char32_t, char32_t> replacements;
    for (const QFont &font : fonts) {
        const QHash<char32_t, char32_t> shared = SharedGlyphs(font);
        for (auto i = shared.constBegin(); i != shared.constEnd(); ++i)
            replacements.insert(i.key(), i.value());
    }
    return replacements;
}
