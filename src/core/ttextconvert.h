#pragma once

#include "core/tedittype.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// What the operator typed read as a number, an integer or a date, and values written back as
// the text a field shows. A text that does not convert raises EConvertError with the message
// the operator sees; an empty text is 0 for numbers and the empty value for dates.
class TTextConvert
{
public:
    static double ToDouble(const QString &text);
    static int ToInteger(const QString &text);
    // A QDate, or the empty QVariant for empty text.
    static QVariant ToDate(const QString &text);
    // A QDateTime (a date alone is its midnight), or the empty QVariant for empty text.
    static QVariant ToDateTime(const QString &text);
    // The empty QVariant for empty text, otherwise a double, an int or the text itself.
    static QVariant ToVariant(TEditType type, const QString &text);

    // TDisplayFormat's date and date-time texts; empty text for the empty value.
    static QString DateText(const QVariant &value);
    static QString DateTimeText(const QVariant &value);
    // Empty text for the empty value, otherwise the number, the integer or the text.
    static QString VariantText(TEditType type, const QVariant &value);

    // The characters of a text as the engines count them against a column's size: a character
    // outside the basic plane (a surrogate pair) counts once.
    static qsizetype CharCount(const QString &text);

    // No value at all, a null date or date-time, or an empty text.
    static bool IsEmpty(const QVariant &value);
    // A date or date-time value, or a text in the system's formats, as a date or date-time;
    // the empty value gives a null one.
    static QDate DateOf(const QVariant &value);
    static QDateTime DateTimeOf(const QVariant &value);
};
