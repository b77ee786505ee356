#include "core/txlsxbook.h"

#include "core/eerror.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

// What a spreadsheet cell holds at most; longer text is cut there rather than losing the file.
constexpr qsizetype LargestCellText = 32767;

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

TXlsxBook::TXlsxBook(const QString &path, bool streamRows)
    : m_path(path)
{
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = streamRows ? LXW_TRUE : LXW_FALSE;
    m_workbook = workbook_new_opt(fileName.constData(), &options);
    if (!m_workbook)
        Fail(LXW_ERROR_CREATING_XLSX_FILE);
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
}

TXlsxBook::~TXlsxBook()
{
    if (m_workbook) {
        workbook_close(m_workbook);
        QFile::remove(m_path);
    }
}

lxw_format *TXlsxBook::AddFormat()
{
    return workbook_add_format(m_workbook);
}

lxw_format *TXlsxBook::AddNumberFormat(const QString &numberFormat)
{
    lxw_format *format = AddFormat();
    format_set_num_format(format, numberFormat.toUtf8().constData());
    return format;
}

void TXlsxBook::SetColumn(int first, int last, double width, lxw_format *format)
{
    Check(worksheet_set_column(m_sheet, lxw_col_t(first), lxw_col_t(last), width, format));
}

void TXlsxBook::WriteText(int row, int column, const QString &text, lxw_format *format)
{
    const QByteArray utf8 = XmlText(text).toUtf8();
    Check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format));
}

void TXlsxBook::WriteNumber(int row, int column, double value, lxw_format *format)
{
    Check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format));
}

void TXlsxBook::Close()
{
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr;
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        QFile::remove(m_path);
        Fail(error);
    }
}

void TXlsxBook::Check(int error)
{
    if (error != LXW_NO_ERROR)
        Fail(error);
}

void TXlsxBook::Fail(int error)
{
    throw EError(QStringLiteral("不能写入文件 %1: %2").arg(m_path, QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}
