/*
 * Keeps one column of a data set as a typed vector chosen by kind, plus a parallel vector of NULL
 * flags indexed by the same physical row. Values enter either by loading, which never fails and
 * turns anything unconvertible into NULL, or by Store, which converts strictly and throws
 * EConvertError. Physical-row readers dispatch on kind. Lookup fields hold no values of their own
 * and resolve every read through ResolveLookup into another data set's result field. Current-row
 * and visible-row readers first ask the data set for the matching physical row, and every writer
 * funnels into Write.
 */
#include "core/tfield.h"

#include "core/econverterror.h"
#include "core/edatabaseerror.h"
#include "core/tdataset.h"
#include "core/tdisplayformat.h"

#include <cmath>

namespace {

// Date-times are stored as Julian day times this count plus milliseconds since midnight, so
// 2000-01-01 12:00 becomes 2451545 * 86400000 + 43200000.
constexpr qint64 MSecsPerDay = 86400000;

// The same words are written by TextAt and accepted by ParseBoolean, so a boolean read as text
// parses back to the same value.
QString TrueText()
{
    return QStringLiteral("True");
}

QString FalseText()
{
    return QStringLiteral("False");
}

// Ties go to the even neighbour, as the platform the system came from rounds.
qint64 RoundToInteger(double value)
{
    // std::nearbyint follows the current floating-point rounding mode, which is to-nearest by
    // default: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    return qint64(std::nearbyint(value));
}

// Reads exactly count ASCII digits starting at from, so "2024" at 0 with count 4 gives 2024. It
// fails when the text is too short or holds any non-digit, and value may be partly written by
// then.
bool ParseDigits(QStringView text, qsizetype from, qsizetype count, int &value)
{
    if (from + count > text.size())
        return false;
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// Accepts "true" in any case or "1", and "false" in any case or "0", after trimming. Anything
// else, such as "yes" or "2", returns false so the caller decides between NULL and an exception.
bool ParseBoolean(const QString &text, bool &value)
{
    const QString word = text.trimmed();
    if (word.compare(TrueText(), Qt::CaseInsensitive) == 0 || word == u"1") {
        value = true;
        return true;
    }
    if (word.compare(FalseText(), Qt::CaseInsensitive) == 0 || word == u"0") {
        value = false;
        return true;
    }
    return false;
}

} // namespace

TField::TField(TDataSet *dataSet, int index, TFieldKind kind, TFieldRole role, const QString &name)
    : m_dataSet(dataSet), m_index(index), m_kind(kind), m_role(role), m_name(name)
{
}

bool TField::IsText() const
{
    return m_kind == TFieldKind::String || m_kind == TFieldKind::FixedString || m_kind == TFieldKind::Memo;
}

bool TField::IsNumeric() const
{
    return m_kind == TFieldKind::Integer || m_kind == TFieldKind::Float;
}

qint64 TField::DateTimeToStored(const QDateTime &value)
{
    // Only the wall-clock date and time are used; the time zone is dropped, so equal wall-clock
    // times in different zones store equal.
    return value.date().toJulianDay() * MSecsPerDay + value.time().msecsSinceStartOfDay();
}

QDateTime TField::StoredToDateTime(qint64 stored)
{
    // Integer division truncates toward zero, so a stored value before Julian day 0 leaves a
    // negative remainder. The fix below moves it into the previous day: -1 becomes day -1 at
    // 86399999 ms.
    qint64 day = stored / MSecsPerDay;
    qint64 msecs = stored % MSecsPerDay;
    if (msecs < 0) {
        msecs += MSecsPerDay;
        --day;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

bool TField::ParseDateTime(QStringView text, qint64 &stored)
{
    text = text.trimmed();
    int year, month, day, hour = 0, minute = 0, second = 0, msec = 0;
    // Positions are fixed: year at 0-3, separator at 4 ('-' or '/'), month at 5-6, the same
    // separator at 7 and day at 8-9. "2024/03/05" passes, while "2024-03/05" and "2024-3-5" fail.
    if (text.size() < 10 || !ParseDigits(text, 0, 4, year) || !ParseDigits(text, 5, 2, month)
        || !ParseDigits(text, 8, 2, day) || (text[4] != u'-' && text[4] != u'/') || text[7] != text[4])
        return false;
    if (text.size() > 10) {
        // A time part needs ' ' or 'T' at 10, hours, ':' and minutes, so "2024-03-05 08" is
        // refused. Seconds are optional after that.
        if ((text[10] != u' ' && text[10] != u'T') || !ParseDigits(text, 11, 2, hour) || text.size() < 16
            || text[13] != u':' || !ParseDigits(text, 14, 2, minute))
            return false;
        if (text.size() > 16) {
            if (text[16] != u':' || !ParseDigits(text, 17, 2, second))
                return false;
            if (text.size() > 19) {
                // A fraction of a second: keep milliseconds, ignore finer digits.
                if (text[19] != u'.')
                    return false;
                // Digit weights run 100, 10, 1 and then 0, so ".5" gives 500 ms and ".1234" gives
                // 123. Every later character must still be a digit.
                int scale = 100;
                for (qsizetype i = 20; i < text.size(); ++i) {
                    const char16_t c = text[i].unicode();
                    if (c < u'0' || c > u'9')
                        return false;
                    msec += (c - u'0') * scale;
                    scale /= 10;
                }
            }
        }
    }
    // The shape checks above let 2023-02-30 or 25:00 through; QDate and QTime validity rejects
    // impossible dates and times.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return false;
    stored = date.toJulianDay() * MSecsPerDay + time.msecsSinceStartOfDay();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Storage

void TField::Reserve(size_t rows)
{
    // The null flags are reserved for every kind. Only the value vector that the kind uses is
    // reserved; the default branch covers the text kinds.
    m_nulls.reserve(rows);
    switch (m_kind) {
    case TFieldKind::Integer:
    case TFieldKind::Boolean:
    case TFieldKind::DateTime:
        m_ints.reserve(rows);
        break;
    case TFieldKind::Float:
        m_floats.reserve(rows);
        break;
    case TFieldKind::Blob:
        m_blobs.reserve(rows);
        break;
    default:
        m_texts.Reserve(rows);
    }
}

void TField::ClearRows()
{
    // Assigning {} would keep the capacity; a closed set gives its memory back.
    m_ints = std::vector<qint64>();
    m_floats = std::vector<double>();
    // All storage is dropped whatever the kind, leaving zero rows.
    m_texts.Clear();
    m_blobs = std::vector<QByteArray>();
    m_nulls = std::vector<bool>();
}

void TField::AppendNull()
{
    // Each append adds one flag and one placeholder slot in the kind's vector, keeping both at the
    // same length so one physical index addresses them.
    m_nulls.push_back(true);
    switch (m_kind) {
    case TFieldKind::Integer:
    case TFieldKind::Boolean:
    case TFieldKind::DateTime:
        m_ints.push_back(0);
        break;
    case TFieldKind::Float:
        m_floats.push_back(0);
        break;
    case TFieldKind::Blob:
        m_blobs.emplace_back();
        break;
    default:
        m_texts.Append(QString());
    }
}

// Loading takes what the engine delivers without complaint: a value the kind cannot hold
// (a text in an integer column of the file engine) loads as NULL rather than failing the open.
void TField::AppendLoaded(const QVariant &value)
{
    if (value.isNull()) {
        AppendNull();
        return;
    }
    // ok starts true and a case clears it on a failed conversion. The kind's vector then gets a 0
    // placeholder, and the flag pushed at the end marks the row NULL.
    bool ok = true;
    switch (m_kind) {
    case TFieldKind::Integer: {
        const int type = value.typeId();
        qint64 number;
        // Doubles are rounded to even. Strings are tried as an integer first, then as a decimal
        // and rounded: "12" gives 12, "12.5" gives 12 and "abc" gives NULL.
        if (type == QMetaType::Double || type == QMetaType::Float)
            number = RoundToInteger(value.toDouble());
        else if (type == QMetaType::QString) {
            number = value.toString().toLongLong(&ok);
            if (!ok)
                number = RoundToInteger(value.toString().toDouble(&ok));
        } else
            number = value.toLongLong(&ok);
        m_ints.push_back(ok ? number : 0);
        break;
    }
    case TFieldKind::Float: {
        const double number = value.toDouble(&ok);
        m_floats.push_back(ok ? number : 0);
        break;
    }
    case TFieldKind::DateTime: {
        qint64 stored = 0;
        // A QDate loads as midnight of that day; any other type is parsed as text, so
        // "2024-03-05T08:30" loads, and text that does not parse loads as NULL.
        switch (value.typeId()) {
        case QMetaType::QDateTime:
            stored = DateTimeToStored(value.toDateTime());
            ok = value.toDateTime().isValid();
            break;
        case QMetaType::QDate:
            stored = value.toDate().toJulianDay() * MSecsPerDay;
            ok = value.toDate().isValid();
            break;
        default:
            ok = ParseDateTime(value.toString(), stored);
        }
        m_ints.push_back(ok ? stored : 0);
        break;
    }
    case TFieldKind::Boolean: {
        bool flag = false;
        // Strings must pass ParseBoolean or the row is NULL; other types use QVariant::toBool.
        if (value.typeId() == QMetaType::QString)
            ok = ParseBoolean(value.toString(), flag);
        else
            flag = value.toBool();
        m_ints.push_back(flag ? 1 : 0);
        break;
    }
    case TFieldKind::Blob:
        m_blobs.push_back(value.toByteArray());
        break;
    default:
        // A QDateTime is turned into text with TDisplayFormat::ToText, so the text matches what
        // the grid shows for a date-time.
        m_texts.Append(value.typeId() == QMetaType::QDateTime ? TDisplayFormat::ToText(value.toDateTime()) : value.toString());
    }
    m_nulls.push_back(!ok);
}

// Overwrites a row that already exists; physical must be below the current row count. The slot is
// reset so no stale value remains under the NULL flag.
void TField::StoreNull(int physical)
{
    m_nulls[size_t(physical)] = true;
    switch (m_kind) {
    case TFieldKind::Float:
        m_floats[size_t(physical)] = 0;
        break;
    case TFieldKind::Blob:
        m_blobs[size_t(physical)] = QByteArray();
        break;
    case TFieldKind::Integer:
    case TFieldKind::Boolean:
    case TFieldKind::DateTime:
        m_ints[size_t(physical)] = 0;
        break;
    default:
        m_texts.Set(size_t(physical), QString());
    }
}

// Converts first and stores only a value that converted, so a refused value changes nothing.
void TField::Store(int physical, const QVariant &value)
{
    if (value.isNull()) {
        StoreNull(physical);
        return;
    }
    const int type = value.typeId();
    const bool isText = type == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Blank or whitespace-only text sent to a number, date-time or boolean field stores NULL
    // instead of throwing. Text and blob fields keep the text as given.
    if (isText && text.trimmed().isEmpty() && !IsText() && m_kind != TFieldKind::Blob) {
        StoreNull(physical);
        return;
    }
    const size_t row = size_t(physical);
    switch (m_kind) {
    case TFieldKind::Integer: {
        qint64 number = 0;
        if (isText) {
            bool ok = false;
            // Storing is stricter than loading: text must be a whole integer after trimming, so
            // "12.5" throws here. Doubles round to even, a bool becomes 1 or 0, and other types
            // must convert through toLongLong.
            number = text.trimmed().toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' 不是有效的整数值").arg(text));
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            number = RoundToInteger(value.toDouble());
        } else if (type == QMetaType::Bool) {
            number = value.toBool() ? 1 : 0;
        } else {
            bool ok = false;
            number = value.toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' 不是有效的整数值").arg(value.toString()));
        }
        m_ints[row] = number;
        break;
    }
    case TFieldKind::Float: {
        bool ok = false;
        const double number = isText ? text.trimmed().toDouble(&ok) : value.toDouble(&ok);
        // A date-time is refused even if the QVariant conversion to a number reports success.
        if (!ok || type == QMetaType::QDateTime)
            throw EConvertError(QStringLiteral("'%1' 不是有效的浮点数值").arg(value.toString()));
        m_floats[row] = number;
        break;
    }
    case TFieldKind::DateTime: {
        qint64 stored = 0;
        bool ok = true;
        if (type == QMetaType::QDateTime) {
            ok = value.toDateTime().isValid();
            stored = DateTimeToStored(value.toDateTime());
        } else if (type == QMetaType::QDate) {
            ok = value.toDate().isValid();
            stored = value.toDate().toJulianDay() * MSecsPerDay;
        } else {
            // Dates and date-times are converted as in AppendLoaded, but a failure throws; for
            // example "2024-02-30" throws instead of becoming NULL.
            ok = ParseDateTime(value.toString(), stored);
        }
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' 不是有效的日期时间值").arg(value.toString()));
        m_ints[row] = stored;
        break;
    }
    case TFieldKind::Boolean: {
        bool flag = false;
        if (isText) {
            if (!ParseBoolean(text, flag))
                throw EConvertError(QStringLiteral("'%1' 不是有效的逻辑值").arg(text));
        } else {
            // Non-text values use toBool, so a number such as 2 stores true.
            flag = value.toBool();
        }
        m_ints[row] = flag ? 1 : 0;
        break;
    }
    case TFieldKind::Blob:
        m_blobs[row] = value.toByteArray();
        break;
    default:
        m_texts.Set(row, type == QMetaType::QDateTime ? TDisplayFormat::ToText(value.toDateTime()) : value.toString());
    }
    // Only a successful conversion reaches this line; each throw above leaves both the value and
    // the flag as they were.
    m_nulls[row] = false;
}

// ---------------------------------------------------------------------------------------------
// Physical-row reading

const TField *TField::ResolveLookup(int physical, int &lookupRow) const
{
    // A NULL key finds nothing, so the lookup reads as NULL.
    if (m_keyField->NullAt(physical))
        return nullptr;
    const TDataSet *set = m_lookupSet;
    // The key-to-row hash is rebuilt whenever the looked-into set's version differs. The initial
    // version of ~0 forces the build on the first call.
    if (m_lookupVersion != set->m_version) {
        // Earlier rows win when keys repeat: insert from the last one down.
        m_lookupRows.clear();
        for (auto it = set->m_base.rbegin(); it != set->m_base.rend(); ++it)
            m_lookupRows.insert(m_lookupKey->TextAt(*it), *it);
        m_lookupVersion = set->m_version;
    }
    // Keys are matched by their text form on both sides, so an integer key 5 matches a text key
    // "5" but not "05".
    const auto found = m_lookupRows.constFind(m_keyField->TextAt(physical));
    if (found == m_lookupRows.constEnd())
        return nullptr;
    lookupRow = *found;
    return m_lookupResult;
}

bool TField::NullAt(int physical) const
{
    // A lookup field stores nothing, so every reader delegates to the result field at the resolved
    // row. A key with no match reads as NULL.
    if (m_role == TFieldRole::Lookup) {
        int row = 0;
        const TField *source = ResolveLookup(physical, row);
        return !source || source->NullAt(row);
    }
    return m_nulls[size_t(physical)];
}

double TField::NumberAt(int physical) const
{
    if (m_role == TFieldRole::Lookup) {
        int row = 0;
        const TField *source = ResolveLookup(physical, row);
        return source ? source->NumberAt(row) : 0;
    }
    switch (m_kind) {
    case TFieldKind::Float:
        return m_floats[size_t(physical)];
    case TFieldKind::Integer:
    case TFieldKind::Boolean:
    case TFieldKind::DateTime:
        return double(m_ints[size_t(physical)]);
    case TFieldKind::Blob:
        return 0;
    default:
        // Text that holds no number reads as 0 here without an error, unlike CurrentNumber.
        return m_texts.At(size_t(physical)).toDouble();
    }
}

qint64 TField::IntAt(int physical) const
{
    if (m_role == TFieldRole::Lookup) {
        int row = 0;
        const TField *source = ResolveLookup(physical, row);
        return source ? source->IntAt(row) : 0;
    }
    switch (m_kind) {
    case TFieldKind::Integer:
    case TFieldKind::Boolean:
    case TFieldKind::DateTime:
        return m_ints[size_t(physical)];
    default:
        // Floats and text go through NumberAt and are then rounded to even: 2.5 gives 2.
        return RoundToInteger(NumberAt(physical));
    }
}

QString TField::TextAt(int physical) const
{
    if (m_role == TFieldRole::Lookup) {
        int row = 0;
        const TField *source = ResolveLookup(physical, row);
        return source ? source->TextAt(row) : QString();
    }
    // NULL is checked before the kind, so a NULL of any kind reads as empty text.
    if (m_nulls[size_t(physical)])
        return QString();
    switch (m_kind) {
    case TFieldKind::Integer:
        return QString::number(m_ints[size_t(physical)]);
    case TFieldKind::Float:
        return TDisplayFormat::NumberText(m_floats[size_t(physical)]);
    case TFieldKind::Boolean:
        return m_ints[size_t(physical)] ? TrueText() : FalseText();
    case TFieldKind::DateTime:
        // ToText shows a midnight date-time as its date only.
        return TDisplayFormat::ToText(StoredToDateTime(m_ints[size_t(physical)]));
    case TFieldKind::Blob:
        // Blob bytes are decoded as UTF-8.
        return QString::fromUtf8(m_blobs[size_t(physical)]);
    default:
        return m_texts.At(size_t(physical));
    }
}

QVariant TField::VariantAt(int physical) const
{
    if (m_role == TFieldRole::Lookup) {
        int row = 0;
        const TField *source = ResolveLookup(physical, row);
        return source ? source->VariantAt(row) : QVariant();
    }
    const size_t row = size_t(physical);
    if (m_nulls[row])
        return QVariant();
    switch (m_kind) {
    case TFieldKind::Integer:
        return QVariant(qlonglong(m_ints[row]));
    case TFieldKind::Float:
        return QVariant(m_floats[row]);
    case TFieldKind::Boolean:
        return QVariant(m_ints[row] != 0);
    case TFieldKind::DateTime:
        return QVariant(StoredToDateTime(m_ints[row]));
    case TFieldKind::Blob:
        return QVariant(m_blobs[row]);
    default:
        return QVariant(m_texts.At(row));
    }
}

// With a format, the text a report prints for the same value.
QString TField::DisplayTextOf(int physical) const
{
    if (m_displayFormat.isEmpty())
        return TextAt(physical);
    // The typed value is passed rather than the text, so Apply can choose a number or date format
    // for it.
    return TDisplayFormat::Apply(VariantAt(physical), m_displayFormat);
}

// ---------------------------------------------------------------------------------------------
// Current row

bool TField::IsNull() const
{
    const int row = m_dataSet->ActivePhysicalRow();
    // With no current row (a negative index), the field reads as NULL.
    return row < 0 || NullAt(row);
}

// The field holding the current value (this one, or a lookup's result) and its row; none for
// NULL or when there is no current row.
const TField *TField::CurrentSource(int &row) const
{
    row = m_dataSet->ActivePhysicalRow();
    if (row < 0 || NullAt(row))
        return nullptr;
    // For a lookup, row is overwritten with the row in the looked-into set. NullAt has already
    // confirmed that the key resolves.
    return m_role == TFieldRole::Lookup ? ResolveLookup(row, row) : this;
}

// Text must hold a number; date-times and bytes are no numbers.
double TField::CurrentNumber() const
{
    int row = 0;
    const TField *source = CurrentSource(row);
    if (!source)
        return 0;
    // Text, including a lookup's text result, must hold a number after trimming: " 12.5 " gives
    // 12.5, while "abc" or a non-NULL empty text throws.
    if (source->IsText()) {
        bool ok = false;
        const double value = source->TextAt(row).trimmed().toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' 不是有效的数值").arg(source->TextAt(row)));
        return value;
    }
    if (source->Kind() == TFieldKind::DateTime || source->Kind() == TFieldKind::Blob)
        throw EConvertError(QStringLiteral("字段 %1 不能读作数值").arg(m_name));
    // Integers, floats and booleans (as 1 or 0) are read through NumberAt.
    return source->NumberAt(row);
}

int TField::AsInteger() const
{
    // Rounds to even before narrowing to int: 2.5 gives 2 and 3.5 gives 4.
    return int(RoundToInteger(CurrentNumber()));
}

double TField::AsFloat() const
{
    return CurrentNumber();
}

QString TField::AsString() const
{
    const int row = m_dataSet->ActivePhysicalRow();
    // Calls TextAt directly, which itself resolves lookups and gives empty text for NULL.
    return row < 0 ? QString() : TextAt(row);
}

QDateTime TField::AsDateTime() const
{
    int row = 0;
    const TField *source = CurrentSource(row);
    if (!source)
        return QDateTime();
    if (source->Kind() == TFieldKind::DateTime)
        return StoredToDateTime(source->IntAt(row));
    qint64 stored = 0;
    // Only date-time and text sources convert. Integers and floats throw even though date-times
    // are stored as numbers.
    if (source->IsText() && ParseDateTime(source->TextAt(row), stored))
        return StoredToDateTime(stored);
    throw EConvertError(QStringLiteral("'%1' 不是有效的日期时间值").arg(source->TextAt(row)));
}

bool TField::AsBoolean() const
{
    int row = 0;
    const TField *source = CurrentSource(row);
    if (!source)
        return false;
    if (source->IsText()) {
        bool value = false;
        if (!ParseBoolean(source->TextAt(row), value))
            throw EConvertError(QStringLiteral("'%1' 不是有效的逻辑值").arg(source->TextAt(row)));
        return value;
    }
    // Any non-text source is true when its number is nonzero; a blob always reads 0 and so gives
    // false.
    return source->NumberAt(row) != 0;
}

QByteArray TField::AsBytes() const
{
    const int row = m_dataSet->ActivePhysicalRow();
    if (row < 0 || NullAt(row))
        return QByteArray();
    // Only a blob of its own returns the raw bytes. Every other case returns the UTF-8 of its
    // text, so an integer 42 gives "42".
    if (m_kind == TFieldKind::Blob && m_role != TFieldRole::Lookup)
        return m_blobs[size_t(row)];
    return TextAt(row).toUtf8();
}

QVariant TField::AsVariant() const
{
    const int row = m_dataSet->ActivePhysicalRow();
    return row < 0 ? QVariant() : VariantAt(row);
}

QString TField::DisplayText() const
{
    const int row = m_dataSet->ActivePhysicalRow();
    return row < 0 ? QString() : DisplayTextOf(row);
}

QVariant TField::ValueAt(int row) const
{
    // row counts visible rows; PhysicalRow maps it to the index that storage uses.
    return VariantAt(m_dataSet->PhysicalRow(row));
}

QString TField::AsStringAt(int row) const
{
    return TextAt(m_dataSet->PhysicalRow(row));
}

QString TField::DisplayTextAt(int row) const
{
    return DisplayTextOf(m_dataSet->PhysicalRow(row));
}

// ---------------------------------------------------------------------------------------------
// Writing

void TField::Write(const QVariant &value)
{
    if (m_role == TFieldRole::Lookup) {
        // A NULL or empty value clears the key field through the key field's own Write.
        if (value.isNull() || value.toString().isEmpty()) {
            m_keyField->Write(QVariant());
            return;
        }
        const QString text = value.toString();
        // The looked-into rows are scanned in order, so the first row whose result text matches
        // supplies the key. The key is written as its typed value and converted by the key field.
        for (const int row : m_lookupSet->m_base) {
            if (m_lookupResult->TextAt(row) == text) {
                m_keyField->Write(m_lookupKey->VariantAt(row));
                return;
            }
        }
        throw EConvertError(QStringLiteral("'%1' 不是%2的可选值").arg(text, DisplayLabel()));
    }
    // Data and calculated fields hand the value to the data set's WriteField.
    m_dataSet->WriteField(this, value);
}

void TField::SetAsInteger(int value)
{
    Write(QVariant(value));
}

void TField::SetAsFloat(double value)
{
    Write(QVariant(value));
}

void TField::SetAsString(const QString &value)
{
    Write(QVariant(value));
}

void TField::SetAsDateTime(const QDateTime &value)
{
    // An invalid QDateTime is written as NULL rather than raising a conversion error.
    Write(value.isValid() ? QVariant(value) : QVariant());
}

void TField::SetAsBoolean(bool value)
{
    Write(QVariant(value));
}

void TField::SetAsBytes(const QByteArray &value)
{
    Write(QVariant(value));
}

void TField::SetAsVariant(const QVariant &value)
{
    Write(value);
}

void TField::Clear()
{
    Write(QVariant());
}
