#pragma once

#include <QString>
#include <QVariant>

class TField;

// How every import turns a spreadsheet cell (as TSheetTable holds it) into a field's value, so
// that materials, products and orders read the same cell the same way.
class TSheetCell
{
public:
    // The cell as text: NULL for an empty cell or empty text; a number in its shortest form of at
    // most 15 significant digits, a whole number without decimals ("1001", not "1001.0"); a date
    // "yyyy-mm-dd", with " hh:nn:ss" when it has a time of day; any other text as it is.
    static QVariant Text(const QVariant &cell);
    // The cell as a number: NULL for an empty cell or blank text; text is trimmed and read as
    // typed numbers are. Anything else raises EConvertError naming the sheet row and the column:
    // "第 5 行, 价格: \"abc\" 不是有效的数字.".
    static QVariant Number(const QVariant &cell, int sheetRow, const QString &column);
    // The cell into the field of the current row (in edit or insert state), converted for the
    // field's kind; a value the kind cannot take raises EConvertError naming row and column.
    static void Assign(TField &field, const QVariant &cell, int sheetRow, const QString &column);

    // "第 5 行, 价格: " and the message.
    static QString RowMessage(int sheetRow, const QString &column, const QString &message);
    // The row a record has in the spreadsheet: the titles are row 1.
    static int SheetRow(int record) { return record + 2; }
};
