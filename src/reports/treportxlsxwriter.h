#pragma once

#include "reports/tpreparedreport.h"

#include <QString>

// Writes a prepared report as an .xlsx workbook of one sheet, for operators who go on working
// with its figures in a spreadsheet.
//
// The texts of each page become rows by their vertical position: texts whose tops lie within a
// millimetre of each other share a row, so each printed line of a band is one sheet row, and the
// pages follow one another down the sheet. Columns are the distinct left edges of the texts
// across the whole report (edges within a millimetre are one column): a table's columns then
// stay one above the other on every row and every page, even where a cell of the table is
// empty, and the header texts land in the columns they stand above. Lines, boxes, pictures and
// bar codes are drawings and stay out.
//
// A text that reads as a number as it is shown ("1,234.50", "-3", "12.5%") is written as that
// number with a number format that shows it the same way; any other text, including codes with
// leading zeros, stays text.
class TReportXlsxWriter
{
public:
    // Raises EError when the file cannot be written.
    static void Write(const QString &path, const TPreparedReport &report);

    // The number a shown text stands for and the spreadsheet format that shows it so; false
    // when the text is not a number.
    static bool ParseNumber(const QString &text, double &value, QString &numberFormat);
};
