#pragma once

#include <QByteArray>
#include <QString>

// One thing drawn on a band. Positions are millimetres from the band's top left corner (on a
// prepared page: from the paper's corner); font sizes and line widths are points. One record
// serves every kind so the designer can change a kind's properties through one panel and copy
// objects for undo; each kind reads the properties that concern it.
struct TReportObject
{
    enum TKind { okText, okLine, okRectangle, okPicture, okBarcode };
    enum THAlign { haLeft, haCenter, haRight };
    enum TVAlign { vaTop, vaCenter, vaBottom };
    enum TFrameSide { fsLeft = 1, fsTop = 2, fsRight = 4, fsBottom = 8, fsAll = 15 };

    // Draws Chinese text everywhere and is embedded in PDFs.
    static constexpr const char *DefaultFontFamily = "Noto Sans CJK SC";

    TKind Kind = okText;
    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    // A line runs from the top left to the bottom right corner: a horizontal line has height 0.
    double Height = 0;

    // Text and bar code: literal text with [expressions]; a bar code encodes the result.
    QString Text;
    // Display format for the values of the expressions that carry none of their own.
    QString Format;
    QString FontFamily = QString::fromLatin1(DefaultFontFamily);
    double FontSize = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    THAlign HAlign = haLeft;
    TVAlign VAlign = vaCenter;
    bool WordWrap = false;
    // Bar code: print the encoded text under the bars.
    bool ShowText = true;

    // "#rrggbb": text, lines, outlines and bars.
    QString Color = QStringLiteral("#000000");
    // "#rrggbb", or empty for none: the background of texts and rectangles.
    QString FillColor;
    // TFrameSide bits: the sides of a text, picture or bar code drawn as lines.
    int Frame = 0;
    double LineWidth = 0.5;

    // Picture: the bytes of a PNG, JPEG or BMP file.
    QByteArray Picture;
    bool KeepAspectRatio = true;

    bool operator==(const TReportObject &other) const = default;
};
