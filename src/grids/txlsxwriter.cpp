#include "grids/txlsxwriter.h"

#include "core/eerror.h"
#include "core/txlsxbook.h"
#include "grids/texporttable.h"

#include <xlsxwriter.h>

void TXlsxWriter::Write(const QString &path, const TExportTable &table)
{
    if (table.RowCount() + 1 > int(LXW_ROW_MAX)) {
        throw EError(QStringLiteral("导出的记录有 %1 条, 超过了 Excel 工作表的最大行数 %2.")
                         .arg(table.RowCount())
                         .arg(LXW_ROW_MAX - 1));
    }
    TXlsxBook book(path, true);
    lxw_format *text = book.AddNumberFormat(QStringLiteral("@"));
    // The columns written are text columns; formatting every column of the sheet would make
    // readers take the sheet as 16384 columns wide.
    const QStringList captions = table.Captions();
    if (!captions.isEmpty())
        book.SetColumn(0, int(captions.size() - 1), LXW_DEF_COL_WIDTH, text);

    int row = 0;
    auto writeRow = [&](const QStringList &values) {
        for (qsizetype column = 0; column < values.size(); ++column)
            book.WriteText(row, int(column), values[column], text);
        ++row;
    };
    writeRow(captions);
    table.ForEachRow(writeRow);
    book.Close();
}
