/*
 * Turns report values into text. ToText gives a default rendering per type. Apply chooses a number
 * format when the format has an unquoted 0 or #, and a date format otherwise; string values are
 * parsed into a number or a date to fit. Number formats split on ';' into sections for positive,
 * negative and zero values. Each section is parsed into prefix, suffix, placeholder counts and
 * grouping, and rounding is done on decimal digits (TDecimal) rather than on the double. Date
 * formats are scanned run by run of equal letters, and an m right after an hour means minutes.
 */
#include "reports/tdisplayformat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Splits on ';' outside quoted text.
QStringList Sections(const QString &format)
{
    // Starts with one empty section, so a format without ';' yields exactly one section and each
    // character can append to the last one.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        // Inside quotes only the matching quote closes; a ';' there stays in the section. The
        // quote characters are kept, because FormatSection scans them again.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// One unquoted 0 or # is enough; "yyyy-mm-dd" has none, so it stays a date format, while "'No. '0"
// is numeric.
bool IsNumberFormat(const QString &format)
{
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            return true;
        }
    }
    return false;
}

// The decimal digits of |value| as a person wrote them: binary noise beyond 15 significant
// digits is dropped before rounding, so 2.675 rounds to 2.68 as it does on paper.
struct TDecimal
{
    QString Integer;
    QString Fraction;

    static TDecimal Of(double value)
    {
        TDecimal result;
        if (value == 0) {
            result.Integer = QStringLiteral("0");
            return result;
        }
        // Fifteen significant digits (one before the point, 14 after): 2.675 gives
        // "2.67500000000000e+00", so the double's binary tail is rounded away here.
        const QString scientific = QString::number(std::fabs(value), 'e', 14);
        const qsizetype e = scientific.indexOf(QLatin1Char('e'));
        // Mantissa digits without the point: the lead digit followed by the 14 decimals.
        const QString mantissa = scientific.left(1) + scientific.mid(2, e - 2);
        const int exponent = scientific.mid(e + 1).toInt();
        if (exponent >= 0) {
            // Exponent 2 with mantissa "123450000000000" splits into Integer "123" and Fraction
            // "450000000000"; an exponent of 15 or more pads with zeros first.
            const QString padded = mantissa.leftJustified(exponent + 1, QLatin1Char('0'));
            result.Integer = padded.left(exponent + 1);
            result.Fraction = padded.mid(exponent + 1);
        } else {
            result.Integer = QStringLiteral("0");
            // Below 1, exponent -3 puts two zeros before the mantissa: 0.00125 gives Fraction
            // "00125…".
            result.Fraction = QString(-exponent - 1, QLatin1Char('0')) + mantissa;
        }
        // Trailing zeros go, so Round and the decimal limits see only significant digits.
        while (result.Fraction.endsWith(QLatin1Char('0')))
            result.Fraction.chop(1);
        return result;
    }

    // Half away from zero, as on paper.
    void Round(int decimals)
    {
        if (Fraction.size() <= decimals)
            return;
        // Only the first dropped digit decides: 2.675 to two decimals sees '5' and rounds up to
        // 2.68.
        const bool up = Fraction.at(decimals) >= QLatin1Char('5');
        Fraction.truncate(decimals);
        if (!up)
            return;
        // The carry runs across integer and fraction together. For 9.995 to two decimals, "999"
        // becomes "000", a '1' is prepended to give "1000", and the result splits into Integer
        // "10" and Fraction "00".
        QString digits = Integer + Fraction;
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
        Integer = digits.left(digits.size() - decimals);
        Fraction = digits.right(decimals);
    }

    bool IsZero() const
    {
        const QString digits = Integer + Fraction;
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
    }
};

// One section: literal text before and after the digit pattern, and the pattern's shape.
QString FormatSection(const QString &section, double value, bool withSign)
{
    // '.' and ',' are part of the pattern only before its last placeholder ("No.0" keeps its dot).
    qsizetype lastPlaceholder = -1;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            lastPlaceholder = i;
        }
    }

    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool seenPlaceholder = false;
    bool inFraction = false;
    // In the integer part a 0 raises the minimum digit count and a # adds nothing. In the fraction
    // each placeholder raises the maximum, and a 0 raises the minimum up to its position. So
    // "#,##0.0#" gives minInteger 1, minDecimals 1, maxDecimals 2, with grouping.
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        // Literal text goes to the prefix until the first placeholder, then to the suffix.
        QString &literal = seenPlaceholder ? suffix : prefix;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal.append(c);
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // Literals between placeholders belong to neither side; they are dropped.
            suffix.clear();
            seenPlaceholder = true;
            if (inFraction) {
                ++maxDecimals;
                if (c == QLatin1Char('0'))
                    minDecimals = maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++minInteger;
            }
        } else if (c == QLatin1Char('.') && !inFraction && i < lastPlaceholder) {
            inFraction = true;
        } else if (c == QLatin1Char(',') && !inFraction && seenPlaceholder && i < lastPlaceholder) {
            grouping = true;
        } else {
            literal.append(c);
        }
    }

    TDecimal number = TDecimal::Of(value);
    // Rounds to the maximum number of decimals, trims zeros down to the minimum, then pads up to
    // it: 1.5 with "0.00#" prints 1.50.
    number.Round(maxDecimals);
    while (number.Fraction.size() > minDecimals && number.Fraction.endsWith(QLatin1Char('0')))
        number.Fraction.chop(1);
    while (number.Fraction.size() < minDecimals)
        number.Fraction.append(QLatin1Char('0'));
    QString integer = number.Integer;
    // Leading zeros go and minInteger puts back what the pattern asks for: 0.5 with "#.00" prints
    // ".50", and with "0.00" prints "0.50".
    while (!integer.isEmpty() && integer.at(0) == QLatin1Char('0'))
        integer.remove(0, 1);
    integer = integer.rightJustified(minInteger, QLatin1Char('0'));
    if (grouping) {
        // Commas every three digits from the right: 1234567 becomes 1,234,567.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char(','));
    }
    QString text = prefix + integer;
    if (!number.Fraction.isEmpty())
        text += QLatin1Char('.') + number.Fraction;
    text += suffix;
    // A value that rounds to zero prints without a sign.
    if (withSign && value < 0 && !number.IsZero())
        text.prepend(QLatin1Char('-'));
    return text;
}

bool IsDateType(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

bool IsNumberType(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QDateTime AsDateTime(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        return value.toDateTime();
    }
}

// Texts as the embedded engine stores dates: "2009-12-01", "2009-12-01 08:30:00" or ISO with 'T'.
QDateTime ParseDateText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Tries ISO first, then the space-separated form, then a bare date at midnight. A text that
    // fits none stays invalid, and Apply then falls back to ToText.
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (date.isValid())
            parsed = date.startOfDay();
    }
    return parsed;
}

} // namespace

QString TDisplayFormat::ToText(const QVariant &value)
{
    // Invalid and null values print as empty text under every format.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // A date-time at exactly midnight prints as the date alone.
        if (dateTime.time() == QTime(0, 0))
            return dateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString TDisplayFormat::Apply(const QVariant &value, const QString &format)
{
    if (format.isEmpty() || !value.isValid() || value.isNull())
        return ToText(value);
    const bool numberFormat = IsNumberFormat(format);
    // A number format applies only to numeric types and a date format only to date types. A
    // mismatch falls through: a date with "0.00" prints through ToText.
    if (numberFormat && IsNumberType(value))
        return FormatFloat(format, value.toDouble());
    if (!numberFormat && IsDateType(value))
        return FormatDateTime(format, AsDateTime(value));
    // Only string values are parsed; "12.5" with a number format formats as 12.5, and text that
    // does not parse prints unchanged.
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        if (numberFormat) {
            bool ok = false;
            const double number = text.trimmed().toDouble(&ok);
            if (ok)
                return FormatFloat(format, number);
        } else {
            const QDateTime dateTime = ParseDateText(text);
            if (dateTime.isValid())
                return FormatDateTime(format, dateTime);
        }
    }
    return ToText(value);
}

QString TDisplayFormat::FormatFloat(const QString &format, double value)
{
    // NaN and infinities skip the sections and print as QString::number writes them.
    if (!std::isfinite(value))
        return QString::number(value);
    const QStringList sections = Sections(format);
    // The zero and negative sections are used only when present and non-empty, and they get no '-'
    // because they carry their own marks. With "0;(0);-", -5 prints as (5) and 0 as "-"; an empty
    // middle section, as in "0;;-", sends negatives to the first section.
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return FormatSection(sections.at(2), value, false);
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return FormatSection(sections.at(1), value, false);
    // The first section prefixes '-' itself, unless the value rounds to zero.
    return FormatSection(sections.at(0), value, true);
}

QString TDisplayFormat::FormatDateTime(const QString &format, const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString text;
    // Tells whether the last letter run was an hour, so a following m means minutes: in "hh:mm"
    // the mm gives minutes, in "yyyy-mm" the month.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (IsQuote(c)) {
            // An unclosed quote takes the rest of the format as literal text.
            const qsizetype end = format.indexOf(c, i + 1);
            text += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar letter = c.toLower();
        qsizetype count = 1;
        // Letters match case-insensitively, so "YYYY" and "yyyy" form the same run.
        while (i + count < format.size() && format.at(i + count).toLower() == letter)
            ++count;
        const auto number = [&](int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); };
        bool hour = false;
        switch (letter.unicode()) {
        case 'y':
            // One or two y give the two-digit year; three or more give the four-digit year.
            text += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case 'm':
            if (afterHour)
                text += number(time.minute(), count >= 2 ? 2 : 1);
            else
                text += number(date.month(), count >= 2 ? 2 : 1);
            break;
        case 'd':
            text += number(date.day(), count >= 2 ? 2 : 1);
            break;
        case 'h':
            text += number(time.hour(), count >= 2 ? 2 : 1);
            hour = true;
            break;
        case 'n':
            text += number(time.minute(), count >= 2 ? 2 : 1);
            break;
        case 's':
            text += number(time.second(), count >= 2 ? 2 : 1);
            break;
        case 'z':
            // z gives the milliseconds, padded to three digits from zzz up.
            text += number(time.msec(), count >= 3 ? 3 : 1);
            break;
        default:
            // Other characters are copied as they stand and leave afterHour untouched, so the ':'
            // in "hh:mm" keeps the m as minutes.
            text += format.mid(i, count);
            i += count;
            continue;
        }
        // Each letter run other than h clears the flag: in "hh dd mm" the mm is the month.
        afterHour = hour;
        i += count;
    }
    return text;
}
