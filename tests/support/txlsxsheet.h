#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The first sheet of an .xlsx workbook read back from its own XML, as a spreadsheet would show
// its cells: what each holds, whether as a number, and the number format it is shown with.
class TXlsxSheet
{
public:
    struct TCell
    {
        QString Value;
        bool Number = false;
        QString Format;
    };

    // An empty sheet when the file cannot be read; malformed XML fails the running test.
    explicit TXlsxSheet(const QString &path);

    // Rows from the first, cells from column A; gaps are empty cells.
    const QList<QList<TCell>> &Rows() const { return m_rows; }
    // The values only, as shown in the grid of a spreadsheet.
    QList<QStringList> Values() const;

    // The bytes of one part of the workbook, empty when it is missing.
    static QByteArray Entry(const QString &path, const char *name);

private:
    QList<QList<TCell>> m_rows;
};
