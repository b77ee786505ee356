#pragma once

#include <QString>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// An .xlsx workbook of one sheet being written. Cell texts are made safe for the file's XML and
// cut to what a cell holds; a failure anywhere removes the half-written file and raises EError
// naming it.
class TXlsxBook
{
public:
    // `streamRows` sends each finished row to a temporary file instead of holding the sheet in
    // memory, for large tables written strictly row by row.
    TXlsxBook(const QString &path, bool streamRows);
    // Abandons a book that was never closed.
    ~TXlsxBook();
    TXlsxBook(const TXlsxBook &) = delete;
    TXlsxBook &operator=(const TXlsxBook &) = delete;

    lxw_format *AddFormat();
    // `numberFormat` as a spreadsheet writes it ("@", "#,##0.00").
    lxw_format *AddNumberFormat(const QString &numberFormat);
    // Width in characters of the default font.
    void SetColumn(int first, int last, double width, lxw_format *format = nullptr);
    void WriteText(int row, int column, const QString &text, lxw_format *format = nullptr);
    void WriteNumber(int row, int column, double value, lxw_format *format = nullptr);
    // Finishes the file.
    void Close();

private:
    [[noreturn]] void Fail(int error);
    void Check(int error);

    QString m_path;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
};
