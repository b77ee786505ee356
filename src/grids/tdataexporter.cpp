/*
 * Maps each export format to its dialog texts and file suffix, picks the fields an export may
 * carry, and hands a finished table to the writer for the format. Info is indexed by the enum
 * value, so its table must follow TFormat's order. WithSuffix and Write both rely on that lookup.
 */
#include "grids/tdataexporter.h"

#include "core/tdataset.h"
#include "grids/thtmltablewriter.h"
#include "grids/tseparatedtextwriter.h"
#include "grids/txlsxwriter.h"

#include <array>

const TDataExporter::TFormatInfo &TDataExporter::Info(TFormat format)
{
    // One entry per TFormat in enum order (Text, Excel, WebPage, Csv, Workbook), each as choice
    // text, suffix, then save-dialog filter. A new format needs its row at the matching position.
    static const std::array<TFormatInfo, FormatCount> formats{{
        {QStringLiteral("文本文件 (*.txt)"), QStringLiteral("txt"), QStringLiteral("文本文件(*.txt)")},
        {QStringLiteral("Microsoft Excel电子表格 (*.xls)"), QStringLiteral("xls"),
         QStringLiteral("Microsoft Excel 电子表格 (*.xls)")},
        {QStringLiteral("网页 (*.html)"), QStringLiteral("html"), QStringLiteral("网页文件(*.htm *.html)")},
        {QStringLiteral("CSV文件 (*.csv)"), QStringLiteral("csv"), QStringLiteral("CSV文件(*.csv)")},
        {QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("xlsx"), QStringLiteral("Excel 工作簿(*.xlsx)")},
    }};
    return formats[size_t(format)];
}

std::vector<TField *> TDataExporter::OfferedFields(const TDataSet &dataSet)
{
    std::vector<TField *> fields;
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        if (dataSet.Field(index)->Kind() != TFieldKind::Blob)
            fields.push_back(dataSet.Field(index));
    }
    return fields;
}

QString TDataExporter::WithSuffix(const QString &fileName, TFormat format)
{
    // Only a dot in the last part of the path starts an extension: "c:\a.b\report" has none.
    const qsizetype separator = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Example: "c:\a.b\report" has its last separator at 6 and its dot at 4, so the whole name is
    // kept and becomes "c:\a.b\report.csv". For "out.txt" the dot at 3 beats separator -1, giving
    // "out.csv".
    const QString stem = dot > separator ? fileName.left(dot) : fileName;
    return stem + QLatin1Char('.') + Info(format).Suffix;
}

void TDataExporter::Write(TFormat format, const QString &path, const TExportTable &table)
{
    switch (format) {
    case Text:
    // Excel shares the tab writer; only the suffix differs.
    case Excel:
        TSeparatedTextWriter::Write(path, table, QLatin1Char('\t'));
        break;
    case Csv:
        TSeparatedTextWriter::Write(path, table, QLatin1Char(','));
        break;
    case WebPage:
        THtmlTableWriter::Write(path, table);
        break;
    case Workbook:
        TXlsxWriter::Write(path, table);
        break;
    }
}
