#pragma once

#include <QString>

class TExportTable;

// Writes a table as an .xlsx workbook of one sheet: the captions in row 1, then one row per
// data row, every cell text in the text number format, as a spreadsheet shows typed text.
class TXlsxWriter
{
public:
    // Raises EError when the table does not fit a sheet or the file cannot be written.
    static void Write(const QString &path, const TExportTable &table);
};
