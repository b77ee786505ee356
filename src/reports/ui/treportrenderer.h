#pragma once

#include "reports/tpreparedreport.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Draws prepared report pages: on any painter (the preview, the designer), as pictures, into a
// PDF with its fonts embedded, and on a printer. Sizes follow the resolution of the device
// painted on, so a page looks the same on paper, in a PDF and on screen.
class TReportRenderer
{
public:
    // The painter's device origin is the paper's top left corner.
    void DrawPage(QPainter &painter, const TPreparedPage &page);
    // Draws `object` as it sits on a page, its text printed as it is.
    void DrawObject(QPainter &painter, const TReportObject &object);
    // A text too wide for its box is cut short with "…" and starts at the box's left edge, so
    // that its start stays in sight inside the box whatever its alignment; printing clips it at
    // the box as it falls. The designer
    // shows templates, whose expressions run longer than the values they print.
    void SetElideOverflow(bool elide) { m_elideOverflow = elide; }

    // A white picture of the page at `dpi` dots per inch.
    QImage PageImage(const TPreparedPage &page, int dpi);

    // Throw EReportError when the PDF cannot be written.
    QByteArray PdfBytes(const TPreparedReport &report, const QString &title);
    void WritePdf(const TPreparedReport &report, const QString &fileName, const QString &title);

    // Prints the pages the printer's range asks for (all when it asks for none); the printer's
    // own copies setting repeats them. Throws EReportError when the printer cannot start.
    void Print(const TPreparedReport &report, QPrinter &printer);

private:
    static void SetPaper(QPagedPaintDevice &device, const TPreparedPage &page);
    QFont Font(const TReportObject &object);
    const QImage &Picture(const QByteArray &bytes);
    void DrawFrame(QPainter &painter, const TReportObject &object, const QRectF &rect, double dotsPerPoint);
    void DrawText(QPainter &painter, const TReportObject &object, const QRectF &rect, double dotsPerMm);
    void DrawBarcode(QPainter &painter, const TReportObject &object, const QRectF &rect);
    QHash<char32_t, char32_t> TextLayerReplacements() const;

    bool m_elideOverflow = false;
    QHash<QByteArray, QImage> m_pictures;
    // The fonts drawn with since the last PDF began, by QFont::key().
    QHash<QString, QFont> m_fonts;
};
