/*
 * Turns values into display text. ToText gives the fixed forms: yyyy-MM-dd dates, date-times shown
 * without a midnight time, and numbers to 15 significant digits. Apply takes a custom format. A
 * format with an unquoted 0 or # is a number format, rendered by FormatFloat through up to three
 * ';'-separated sections that TSection parses, rounded by TDecimal. Any other format is a date
 * format, rendered by FormatDateTime one letter run at a time. Values whose type does not fit the
 * format, and strings that do not parse as it asks, fall back to ToText.
 */
#include "core/tdisplayformat.h"

#include "core/tdecimal.h"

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
    // The list starts with one empty section, so a format without ';' gives one section. Quote
    // characters stay in the section text for TSection to read; 0.00;(0.00);nil gives three
    // sections.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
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

bool IsNumberFormat(const QString &format)
{
    // Quoted text is skipped, so a 0 inside quotes does not make a number format.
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

// One section of a number format: literal text before and after the digit pattern, and the
// pattern's shape.
struct TSection
{
    QString Prefix;
    QString Suffix;
    int MinInteger = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouping = false;

    explicit TSection(const QString &section);
    // `number` already rounded to MaxDecimals.
    QString Render(const TDecimal &number, bool withSign) const;
};

TSection::TSection(const QString &section)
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

    // Example: #,##0.00 kg gives MinInteger 1, MinDecimals 2, MaxDecimals 2, Grouping on, and
    // Suffix " kg".
    bool seenPlaceholder = false;
    bool inFraction = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        QString &literal = seenPlaceholder ? Suffix : Prefix;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal.append(c);
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // Literals between placeholders belong to neither side; they are dropped.
            Suffix.clear();
            seenPlaceholder = true;
            if (inFraction) {
                ++MaxDecimals;
                // MinDecimals jumps to the position of the latest 0, so 0.0# shows at least 1 and
                // at most 2 decimals, and 0.#0 shows at least 2.
                if (c == QLatin1Char('0'))
                    MinDecimals = MaxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++MinInteger;
            }
        } else if (c == QLatin1Char('.') && !inFraction && i < lastPlaceholder) {
            inFraction = true;
        } else if (c == QLatin1Char(',') && !inFraction && seenPlaceholder && i < lastPlaceholder) {
            Grouping = true;
        } else {
            literal.append(c);
        }
    }
}

QString TSection::Render(const TDecimal &number, bool withSign) const
{
    QString fraction = number.Fraction();
    while (fraction.size() < MinDecimals)
        fraction.append(QLatin1Char('0'));
    // With no 0 before the point, a value below 1 keeps an empty integer: #.## shows 0.5 as .5.
    QString integer = number.Integer().rightJustified(MinInteger, QLatin1Char('0'));
    if (Grouping) {
        // Commas go in from the right every three digits: 1234567 becomes 1,234,567.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char(','));
    }
    QString text = Prefix + integer;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    text += Suffix;
    // The minus goes before the prefix: -1234.5 with #,##0.00 kg shows -1,234.50 kg.
    if (withSign)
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
        // A time alone is put on a fixed day so that FormatDateTime can read its time; any date
        // letters in the format show that day.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        return value.toDateTime();
    }
}

// Texts as the embedded engine stores dates: "2009-12-01", "2009-12-01 08:30:00" or ISO with 'T'.
QDateTime ParseDateText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The forms are tried in turn: ISO with milliseconds, the display date-time form, then a bare
    // ISO date at the start of its day. If none fits, the result is an invalid QDateTime.
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, TDisplayFormat::DateTimeFormat());
    if (!parsed.isValid()) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (date.isValid())
            parsed = date.startOfDay();
    }
    return parsed;
}

} // namespace

QString TDisplayFormat::DateFormat()
{
    return QStringLiteral("yyyy-MM-dd");
}

QString TDisplayFormat::DateTimeFormat()
{
    return QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString TDisplayFormat::DateText(const QDate &value)
{
    return value.toString(DateFormat());
}

QString TDisplayFormat::DateTimeText(const QDateTime &value)
{
    return value.toString(DateTimeFormat());
}

// Up to 15 significant digits with no trailing zeros, so 0.1 + 0.2 shows as 0.3.
QString TDisplayFormat::NumberText(double value)
{
    // Negative zero is zero on screen and on paper.
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

QString TDisplayFormat::ToText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return DateText(value.toDate());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return ToText(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    default:
        return value.toString();
    }
}

QString TDisplayFormat::ToText(const QDateTime &value)
{
    // Midnight is taken as no time at all, so a date stored as a date-time shows as a date only.
    if (value.time() == QTime(0, 0))
        return DateText(value.date());
    return DateTimeText(value);
}

QString TDisplayFormat::Apply(const QVariant &value, const QString &format)
{
    if (format.isEmpty() || !value.isValid() || value.isNull())
        return ToText(value);
    const bool numberFormat = IsNumberFormat(format);
    // A number with a date format, or a date with a number format, falls through to ToText.
    if (numberFormat && IsNumberType(value))
        return FormatFloat(format, value.toDouble());
    if (!numberFormat && IsDateType(value))
        return FormatDateTime(format, AsDateTime(value));
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        if (numberFormat) {
            bool ok = false;
            // Strings are read as the format asks: as a number with spaces allowed around it, or
            // as one of ParseDateText's date forms.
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
    // Infinities and NaN skip the sections and show as QString::number writes them.
    if (!std::isfinite(value))
        return QString::number(value);
    const QStringList sections = Sections(format);
    // The negative section is used only when it has text. It shows its own sign, so no minus is
    // added: -1.5 with 0.00;(0.00) gives (1.50).
    const bool negativeSection = value < 0 && sections.size() > 1 && !sections.at(1).isEmpty();
    const TSection section(sections.at(negativeSection ? 1 : 0));
    TDecimal number(value);
    number.Round(section.MaxDecimals);
    // The section follows what is shown, not what is stored: a value that rounds to zero is
    // zero, shown by the zero section or without a sign.
    if (number.IsZero()) {
        // -0.004 with 0.00;(0.00) rounds to zero and shows 0.00 from the first section. With a
        // third section nil it shows nil, a section with no placeholder that renders its literal
        // alone.
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            return TSection(sections.at(2)).Render(TDecimal(0), false);
        return TSection(sections.at(0)).Render(TDecimal(0), false);
    }
    return section.Render(number, value < 0 && !negativeSection);
}

QString TDisplayFormat::FormatDateTime(const QString &format, const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString text;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (IsQuote(c)) {
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // format.
            const qsizetype end = format.indexOf(c, i + 1);
            text += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar letter = c.toLower();
        qsizetype count = 1;
        while (i + count < format.size() && format.at(i + count).toLower() == letter)
            ++count;
        const auto number = [&](int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); };
        bool hour = false;
        switch (letter.unicode()) {
        case 'y':
            // One or two y give the last two digits of the year; three or more give the full year
            // padded to four.
            text += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case 'm':
            // m means minutes right after an h run and month otherwise. Characters that are not
            // format letters leave afterHour as it is, so hh:mm reads minutes.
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
            text += number(time.msec(), count >= 3 ? 3 : 1);
            break;
        default:
            text += format.mid(i, count);
            i += count;
            continue;
        }
        afterHour = hour;
        i += count;
    }
    return text;
}
