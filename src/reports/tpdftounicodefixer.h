#pragma once

#include <QByteArray>
#include <QHash>

// Corrects the text layer of a PDF: the table of each embedded font that tells readers which
// character a glyph stands for (its ToUnicode map). A glyph shared by several characters, as
// CJK fonts share one between "页" and the radical "⻚" or between space and tab, may be
// listed under the wrong one, and text copied or searched in the PDF then differs from what was
// printed. Every entry naming a key of `replacements` is rewritten to its value.
class TPdfToUnicodeFixer
{
public:
    // Returns the PDF with its maps rewritten and its cross-reference table moved to match;
    // a PDF laid out in a way this does not recognise comes back unchanged.
    static QByteArray Fix(const QByteArray &pdf, const QHash<char32_t, char32_t> &replacements);
};
