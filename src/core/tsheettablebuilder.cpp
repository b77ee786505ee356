#include "core/tsheettablebuilder.h"

#include "core/tdisplayformat.h"

#include <QSet>

void TSheetTableBuilder::Set(qsizetype row, qsizetype column, QVariant value)
{
    // Rows and cells grow only up to the last value, so blank rows and columns at the end of a
    // sheet (formatted but never filled) are no records.
    if (!value.isValid())
        return;
    if (m_rows.size() <= row)
        m_rows.resize(row + 1);
    QVariantList &cells = m_rows[row];
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = std::move(value);
}

TSheetTable TSheetTableBuilder::Table() const
{
    TSheetTable table;
    // A sheet that starts lower down starts at its first row with anything in it, where a
    // spreadsheet's used range starts; empty rows among the records stay, as records.
    qsizetype first = 0;
    while (first < m_rows.size() && m_rows.at(first).isEmpty())
        ++first;
    if (first == m_rows.size())
        return table;

    qsizetype width = 0;
    for (qsizetype row = first; row < m_rows.size(); ++row)
        width = std::max(width, m_rows.at(row).size());

    // Titles are matched to captions with letter case ignored, so "Code" and "code" would name
    // the same column.
    QSet<QString> taken;
    const QVariantList &titleRow = m_rows.at(first);
    for (qsizetype column = 0; column < width; ++column) {
        const QString number = QString::number(column + 1);
        QString title = column < titleRow.size() ? TDisplayFormat::ToText(titleRow.at(column)).trimmed() : QString();
        if (title.isEmpty())
            title = QStringLiteral("F") + number;
        if (taken.contains(title.toLower()))
            title += number;
        taken.insert(title.toLower());
        table.Titles << title;
    }

    table.Rows.reserve(m_rows.size() - first - 1);
    for (qsizetype row = first + 1; row < m_rows.size(); ++row) {
        QVariantList cells = m_rows.at(row);
        cells.resize(width);
        table.Rows << std::move(cells);
    }
    return table;
}
