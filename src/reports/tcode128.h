#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Code 128 bar codes: the symbol values for a text (start, data, check, stop) and the modules
// they print as. Runs of four or more digits are packed two to a symbol (code set C);
// everything else goes through code set B, or A for control characters.
class TCode128
{
public:
    // Throws EReportError when the text holds a character outside ASCII; an empty text has no
    // symbols.
    static QList<int> Symbols(const QString &text);
    // One byte per module, '1' for a bar and '0' for a space; empty for an empty text.
    static QByteArray Modules(const QString &text);
};
