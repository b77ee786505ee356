#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One sheet of a workbook as the import reads it: the first row gives the titles, every later row
// one record. A cell holds QVariant() when empty, a QString for text, a double for a number, a
// QDate for a date without a time of day and a QDateTime for one with it (dates are recognised
// by the cell's number format, as the spreadsheet shows them).
struct TSheetTable
{
    // An empty title becomes "F<n>" (n counted from 1); a repeated title gets its column number
    // appended, so every title names one column.
    QStringList Titles;
    // Each row holds exactly Titles.size() cells.
    QList<QVariantList> Rows;
};

// A spreadsheet file opened for reading: Excel 97-2003 (.xls), Excel 2007 and later (.xlsx) or
// comma-separated text (.csv in UTF-8 with or without a byte-order mark, else GBK). A file that
// cannot be read (missing, truncated, not a workbook, password-protected) raises EError with a
// message naming the file and what is wrong.
class TWorkbook
{
public:
    static std::unique_ptr<TWorkbook> Open(const QString &path);
    virtual ~TWorkbook() = default;

    // The plain sheet names in the workbook's order (a .csv file has one, its base name).
    virtual QStringList SheetNames() const = 0;
    // Raises EError for a name the workbook does not hold or a sheet that cannot be read.
    virtual TSheetTable ReadSheet(const QString &name) const = 0;
};
