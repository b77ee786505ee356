/*
 * Converts spreadsheet cells for the imports. Text turns any cell into text or NULL, and Number
 * and Assign build on it and on the text converters. Every conversion error is raised again with
 * the sheet row and column put in front by RowMessage.
 */
#include "core/tsheetcell.h"

#include "core/econverterror.h"
#include "core/tfield.h"
#include "core/ttextconvert.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

// Beyond 15 digits a double no longer holds every whole number a spreadsheet shows.
constexpr double LargestPlainWholeNumber = 1e15;

QString NumberText(double value)
{
    // Example: 1001.0 gives "1001" and 0.1 gives "0.1", while 1e16 is past the plain range and
    // gives "1e+16".
    if (value == std::floor(value) && std::fabs(value) < LargestPlainWholeNumber)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

bool IsNumber(const QVariant &cell)
{
    const int type = cell.typeId();
    // Only these types count as numbers; a cell holding numeric text stays text and is parsed
    // later.
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int || type == QMetaType::LongLong;
}

} // namespace

QVariant TSheetCell::Text(const QVariant &cell)
{
    if (IsNumber(cell))
        return NumberText(cell.toDouble());
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return QVariant();
    case QMetaType::QDate:
        return cell.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return cell.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: {
        const QString text = cell.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

QVariant TSheetCell::Number(const QVariant &cell, int sheetRow, const QString &column)
{
    if (IsNumber(cell))
        return cell.toDouble();
    // A date cell becomes "yyyy-MM-dd" text here and then fails as a number, with the row message.
    const QString text = Text(cell).toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    try {
        return TTextConvert::ToDouble(text);
    } catch (const EConvertError &error) {
        throw EConvertError(RowMessage(sheetRow, column, error.Message()));
    }
}

void TSheetCell::Assign(TField &field, const QVariant &cell, int sheetRow, const QString &column)
{
    QVariant value;
    switch (field.Kind()) {
    case TFieldKind::Integer:
    case TFieldKind::Float:
        value = Number(cell, sheetRow, column);
        break;
    case TFieldKind::DateTime:
        // Date cells go in unchanged; anything else is read as text by ToDateTime.
        if (cell.typeId() == QMetaType::QDate || cell.typeId() == QMetaType::QDateTime) {
            value = cell;
            break;
        }
        try {
            value = TTextConvert::ToDateTime(Text(cell).toString());
        } catch (const EConvertError &error) {
            throw EConvertError(RowMessage(sheetRow, column, error.Message()));
        }
        break;
    default:
        value = Text(cell);
        break;
    }
    try {
        // Errors from the field's own conversion also get the row and column.
        field.SetAsVariant(value);
    } catch (const EConvertError &error) {
        throw EConvertError(RowMessage(sheetRow, column, error.Message()));
    }
}

QString TSheetCell::RowMessage(int sheetRow, const QString &column, const QString &message)
{
    // Both placeholders are filled in one call, so a % in the column name or message is not read
    // as a placeholder. Example: row 5, "价格" gives "第 5 行, 价格: " and the message.
    return QStringLiteral("第 %1 行, %2: %3").arg(sheetRow).arg(column, message);
}
