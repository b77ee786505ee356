/*
 * Converts what the operator typed into numbers, integers, dates and date-times, and turns values
 * back into the text a field shows, throwing EConvertError for text that does not convert. The To
 * functions take raw text, while DateOf and DateTimeOf take a QVariant that may already hold a
 * date, a date-time or text, and send only text through the local parsers. Those parsers trim the
 * text and accept one-digit months, days and time fields. IsEmpty decides, by the value's type,
 * what counts as no value, and DateOf, DateTimeOf and VariantText rely on it.
 */
#include "core/ttextconvert.h"

#include "core/econverterror.h"
#include "core/tdisplayformat.h"

#include <QStringList>
#include <cmath>

namespace {

[[noreturn]] void ThrowNotANumber(const QString &text)
{
    throw EConvertError(QStringLiteral("\"%1\" 不是有效的数字.").arg(text));
}

[[noreturn]] void ThrowNotAnInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("\"%1\" 不是有效的整数.").arg(text));
}

[[noreturn]] void ThrowNotADate(const QString &text)
{
    throw EConvertError(QStringLiteral("\"%1\" 不是有效的日期.").arg(text));
}

// Operators type months, days and hours with or without their leading zero.
QDate ParseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
}

// Tries a time with seconds, then one with minutes only, and otherwise falls back to the date
// alone at the start of its day. Text that matches none of these gives an invalid QDateTime,
// because the start of an invalid QDate is invalid.
QDateTime ParseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &format : {QStringLiteral("yyyy-M-d H:m:s"), QStringLiteral("yyyy-M-d H:m")}) {
        const QDateTime value = QDateTime::fromString(trimmed, format);
        if (value.isValid())
            return value;
    }
    return ParseDate(trimmed).startOfDay();
}

} // namespace

double TTextConvert::ToDouble(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "inf" and "nan" convert in C, but no quantity or price is infinite.
    if (!ok || !std::isfinite(value))
        ThrowNotANumber(text);
    return value;
}

// toInt fails on a fraction such as "1.5" and on values outside the range of int, and both throw
// here.
int TTextConvert::ToInteger(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        ThrowNotAnInteger(text);
    return value;
}

// Unparseable text throws inside DateOf, so the empty QVariant comes only from empty text.
QVariant TTextConvert::ToDate(const QString &text)
{
    const QDate value = DateOf(text);
    return value.isValid() ? QVariant(value) : QVariant();
}

QVariant TTextConvert::ToDateTime(const QString &text)
{
    const QDateTime value = DateTimeOf(text);
    return value.isValid() ? QVariant(value) : QVariant();
}

QVariant TTextConvert::ToVariant(TEditType type, const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    switch (type) {
    case etNumber:
        return ToDouble(text);
    case etInteger:
        return ToInteger(text);
    case etFree:
        break;
    }
    return text;
}

QString TTextConvert::DateText(const QVariant &value)
{
    return TDisplayFormat::DateText(DateOf(value));
}

QString TTextConvert::DateTimeText(const QVariant &value)
{
    return TDisplayFormat::DateTimeText(DateTimeOf(value));
}

QString TTextConvert::VariantText(TEditType type, const QVariant &value)
{
    if (IsEmpty(value))
        return QString();
    bool ok = false;
    switch (type) {
    case etNumber: {
        const double number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            ThrowNotANumber(value.toString());
        return TDisplayFormat::NumberText(number);
    }
    case etInteger: {
        const int integer = value.toInt(&ok);
        if (!ok)
            ThrowNotAnInteger(value.toString());
        return QString::number(integer);
    }
    case etFree:
        break;
    }
    return value.toString();
}

// Dates and date-times are judged by their validity and texts by their length. Every other type
// falls to QVariant::isNull, so a stored number 0 is not empty.
bool TTextConvert::IsEmpty(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QString:
        return value.toString().isEmpty();
    default:
        return value.isNull();
    }
}

// A stored date or date-time passes through without parsing. Any other type, a number included, is
// read as its text, so a double throws as not a date.
QDate TTextConvert::DateOf(const QVariant &value)
{
    if (IsEmpty(value))
        return QDate();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default: {
        const QDate date = ParseDate(value.toString());
        if (!date.isValid())
            ThrowNotADate(value.toString());
        return date;
    }
    }
}

QDateTime TTextConvert::DateTimeOf(const QVariant &value)
{
    if (IsEmpty(value))
        return QDateTime();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QDateTime:
        return value.toDateTime();
    default: {
        const QDateTime dateTime = ParseDateTime(value.toString());
        if (!dateTime.isValid())
            ThrowNotADate(value.toString());
        return dateTime;
    }
    }
}

// Walks the UTF-16 units and skips a low surrogate that directly follows a high one. For example,
// "a" followed by one emoji is three units and counts as two. A lone surrogate counts as one.
qsizetype TTextConvert::CharCount(const QString &text)
{
    qsizetype chars = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        chars += text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate() ? 0 : 1;
    return chars;
}
