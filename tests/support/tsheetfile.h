#pragma once

#include "core/tworkbook.h"

#include <QString>

// Spreadsheet files the import tests read, written the way a spreadsheet program writes them.
class TSheetFile
{
public:
    // An .xlsx of one sheet: the titles in the first row, then the rows; a double cell is a
    // number, any other a text, a null cell stays empty.
    static void WriteXlsx(const QString &path, const TSheetTable &sheet);
};
