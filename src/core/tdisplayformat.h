#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Turns values into the text the operator sees, the same in grids, footer sums, input controls
// and printed reports. Formats follow the conventions the office already writes: numbers as
// "0.00" or "#,##0.00元" ('0' a digit always shown, '#' a digit shown when needed, ',' digit
// grouping, up to three ';'-separated sections for positive, negative and zero values, quoted
// text kept as it is), rounded half away from zero on the decimal value (TDecimal); dates as
// "yyyy-mm-dd hh:nn:ss" (y, m, d, h, n for minutes, s, z; "m" right after an hour means
// minutes).
class TDisplayFormat
{
public:
    // The one text form of dates and date-times: shown, typed, stored as text and written
    // into statements.
    static QString DateFormat();
    static QString DateTimeFormat();
    static QString DateText(const QDate &value);
    static QString DateTimeText(const QDateTime &value);
    // The shortest text that shows the number to 15 significant digits.
    static QString NumberText(double value);

    // Without a format: NULL as empty text, dates as DateText, date-times as DateTimeText (a
    // midnight date-time as its date), numbers as NumberText.
    static QString ToText(const QVariant &value);
    static QString ToText(const QDateTime &value);
    // A number format applies to numbers and to texts holding a number, a date format to dates
    // and to texts holding an ISO date; any other value prints as ToText.
    static QString Apply(const QVariant &value, const QString &format);

    static QString FormatFloat(const QString &format, double value);
    static QString FormatDateTime(const QString &format, const QDateTime &value);
};
