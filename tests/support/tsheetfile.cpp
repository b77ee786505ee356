/*
 * Writes a TSheetTable to an .xlsx through TXlsxBook. The titles go on book row 0, so sheet row r
 * lands on book row r + 1.
 */
#include "support/tsheetfile.h"

#include "core/txlsxbook.h"

void TSheetFile::WriteXlsx(const QString &path, const TSheetTable &sheet)
{
    TXlsxBook book(path, false);
    for (int column = 0; column < sheet.Titles.size(); ++column)
        book.WriteText(0, column, sheet.Titles[column]);
    for (int row = 0; row < sheet.Rows.size(); ++row) {
        for (int column = 0; column < sheet.Rows[row].size(); ++column) {
            const QVariant &cell = sheet.Rows[row][column];
            // Only a double becomes a number cell. An int or a string of digits is written as
            // text.
            if (cell.typeId() == QMetaType::Double)
                book.WriteNumber(row + 1, column, cell.toDouble());
            else if (!cell.isNull())
                book.WriteText(row + 1, column, cell.toString());
        }
    }
    book.Close();
}
