#pragma once

#include <QString>
#include <vector>

class TDataSet;
class TExportTable;
class TField;

// The formats the export dialog writes and what it offers: which fields may go out, the file
// name each format gets and the writing itself.
class TDataExporter
{
public:
    // In the order of the dialog's choice list.
    enum TFormat {
        Text,     // tab-separated
        Excel,    // the same tab-separated bytes named .xls, which spreadsheets open
        WebPage,
        Csv,      // comma-separated
        Workbook  // a real .xlsx workbook
    };
    static constexpr int FormatCount = Workbook + 1;

    struct TFormatInfo
    {
        QString Choice;
        // Without the dot.
        QString Suffix;
        // The save dialog's name filter.
        QString Filter;
    };

    static const TFormatInfo &Info(TFormat format);

    // Every field of the data set in field order, shown or not, except binary ones: their
    // bytes are no text a file of these formats can carry.
    static std::vector<TField *> OfferedFields(const TDataSet &dataSet);

    // The file name with its extension replaced by the format's (added when it has none).
    static QString WithSuffix(const QString &fileName, TFormat format);

    // Writes the table in the format, to a temporary file that takes the name once it is
    // complete; raises EError when it cannot, leaving any file of that name as it was.
    static void Write(TFormat format, const QString &path, const TExportTable &table);
};
