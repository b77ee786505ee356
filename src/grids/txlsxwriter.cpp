#include "grids/txlsxwriter.h"

#include "core/eerror.h"
#include "grids/texporttable.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

// What a spreadsheet cell holds at most; longer text is cut there rather than losing the file.
constexpr qsizetype LargestCellText = 32767;

[[noreturn]] void ThrowWriteError(const QString &path, lxw_error error)
{
    throw EError(QStringLiteral("不能写入文件 %1: %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
}

// XML 1.0 has no way to write NUL, the other control characters below space except tab, line
// feed and carriage return, U+FFFE, U+FFFF or half of a surrogate pair; one of them in one cell
// makes the whole workbook unreadable. They are dropped, after the cut to the largest cell, which
// may split a pair.
QString XmlText(const QString &value)
{
    // Kept characters move down in place, so a clean text is never copied.
    QString text = value.left(LargestCellText);
    qsizetype kept = 0;
    const auto keep = [&](qsizetype from, qsizetype count) {
        for (qsizetype k = 0; k < count; ++k, ++kept) {
            if (kept != from + k)
                text[kept] = text.at(from + k);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            keep(i, 2);
            ++i;
            continue;
        }
        const char16_t unit = c.unicode();
        if (unit == u'\t' || unit == u'\n' || unit == u'\r' || (unit >= 0x20 && !c.isSurrogate() && unit != 0xFFFE && unit != 0xFFFF))
            keep(i, 1);
    }
    text.truncate(kept);
    return text;
}

} // namespace

void TXlsxWriter::Write(const QString &path, const TExportTable &table)
{
    if (table.RowCount() + 1 > int(LXW_ROW_MAX)) {
        throw EError(QStringLiteral("导出的记录有 %1 条, 超过了 Excel 工作表的最大行数 %2.")
                         .arg(table.RowCount())
                         .arg(LXW_ROW_MAX - 1));
    }
    const QByteArray fileName = QFile::encodeName(path);
    // Rows go straight to a temporary file instead of being held in memory until the end.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(fileName.constData(), &options);
    if (!workbook)
        ThrowWriteError(path, LXW_ERROR_CREATING_XLSX_FILE);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *text = workbook_add_format(workbook);
    format_set_num_format(text, "@");
    // The columns written are text columns; formatting every column of the sheet would make
    // readers take the sheet as 16384 columns wide.
    const QStringList captions = table.Captions();
    if (!captions.isEmpty())
        worksheet_set_column(sheet, 0, lxw_col_t(captions.size() - 1), LXW_DEF_COL_WIDTH, text);

    lxw_error error = LXW_NO_ERROR;
    lxw_row_t row = 0;
    auto writeRow = [&](const QStringList &values) {
        for (qsizetype column = 0; column < values.size() && error == LXW_NO_ERROR; ++column) {
            const QByteArray utf8 = XmlText(values[column]).toUtf8();
            error = worksheet_write_string(sheet, row, lxw_col_t(column), utf8.constData(), text);
        }
        ++row;
    };
    writeRow(captions);
    table.ForEachRow(writeRow);

    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        ThrowWriteError(path, error);
    }
}
