#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Turns the values a report prints into text. Formats follow the conventions the office already
// writes: numbers as "0.00" or "#,##0.00元" ('0' a digit always shown, '#' a digit shown when
// needed, ',' digit grouping, up to three ';'-separated sections for positive, negative and
// zero values, quoted text kept as it is), dates as "yyyy-mm-dd hh:nn:ss" (y, m, d, h, n for
// minutes, s, z; "m" right after an hour means minutes).
class TDisplayFormat
{
public:
    // Without a format: NULL as empty text, dates "yyyy-mm-dd", date-times
    // "yyyy-mm-dd hh:nn:ss" (a midnight date-time as its date), numbers with up to 15
    // significant digits.
    static QString ToText(const QVariant &value);
    // A number format applies to numbers and to texts holding a number, a date format to dates
    // and to texts holding an ISO date; any other value prints as ToText.
    static QString Apply(const QVariant &value, const QString &format);

    static QString FormatFloat(const QString &format, double value);
    static QString FormatDateTime(const QString &format, const QDateTime &value);
};
