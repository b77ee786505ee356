/*
 * Builds grid columns from a data set's visible fields and converts them to and from layout text.
 * Apply reads every line as a name and a value. It sets the visibility and width of each column
 * that has a line, then reorders the columns named in the text. Text writes the columns back in
 * the format Apply reads.
 */
#include "grids/tgridlayout.h"

#include "core/tdataset.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

struct TLine
{
    QString Name;
    QString Value;
};

// Splits on CR LF, CR or LF. A line without "=" gets an empty name, so no column matches it.
std::vector<TLine> Lines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList parts = text.split(breaks);
    // A final line end does not start another line.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    std::vector<TLine> lines;
    lines.reserve(size_t(parts.size()));
    for (const QString &part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            lines.push_back({QString(), part});
        else
            lines.push_back({part.left(equals), part.mid(equals + 1)});
    }
    return lines;
}

int ColumnOf(const std::vector<TGridColumn> &columns, const QString &fieldName)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace

std::vector<TGridColumn> TGridLayout::Columns(const TDataSet &dataSet, bool shown)
{
    std::vector<TGridColumn> columns;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField *field = dataSet.Field(i);
        if (!field->Visible())
            continue;
        TGridColumn column;
        column.FieldName = field->FieldName();
        column.Field = field;
        column.Caption = field->DisplayLabel();
        column.Width = field->DisplayWidth();
        column.Visible = shown;
        columns.push_back(column);
    }
    return columns;
}

void TGridLayout::Apply(const QString &text, std::vector<TGridColumn> &columns)
{
    if (text.isEmpty())
        return;
    const std::vector<TLine> lines = Lines(text);
    static const QRegularExpression marks(QStringLiteral("True|False"), QRegularExpression::CaseInsensitiveOption);
    for (TGridColumn &column : columns) {
        // Only the first line naming the column counts for its width and visibility.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const TLine &l) {
            return l.Name.compare(column.FieldName, Qt::CaseInsensitive) == 0;
        });
        if (line == lines.end())
            continue;
        QString width = line->Value;
        // "True75" loses its mark and parses to 75. A value such as "True" alone or "Yes75" fails
        // to parse and ends Apply, so later columns and the ordering stay untouched.
        width.remove(marks);
        bool ok = false;
        const int pixels = width.trimmed().toInt(&ok);
        if (!ok)
            return;
        // Visibility needs "True" spelled with that exact case: "true75" sizes the column to 75
        // and hides it.
        column.Visible = line->Value.contains(QLatin1String("True"));
        // A negative width becomes 0.
        column.Width = std::max(0, pixels);
    }

    // Positions count only the first line of each column the grid has, so a field dropped
    // since the layout was saved does not push the others out of place.
    std::vector<int> order;
    for (const TLine &line : lines) {
        const int column = ColumnOf(columns, line.Name);
        if (column >= 0 && std::find(order.begin(), order.end(), column) == order.end())
            order.push_back(column);
    }
    std::vector<QString> names;
    for (const int column : order)
        names.push_back(columns[size_t(column)].FieldName);
    for (int position = int(names.size()) - 1; position >= 0; --position) {
        // Each column is looked up again by name because earlier moves shift the indices.
        const int from = ColumnOf(columns, names[size_t(position)]);
        TGridColumn moved = columns[size_t(from)];
        columns.erase(columns.begin() + from);
        columns.insert(columns.begin() + position, moved);
    }
}

QString TGridLayout::Text(const std::vector<TGridColumn> &columns)
{
    // Every line, the last included, ends in CR LF; Lines drops the empty piece the final one
    // leaves. Example: a hidden Qty column 75 wide gives "Qty=False75".
    QString text;
    for (const TGridColumn &column : columns) {
        text += column.FieldName + u'=' + (column.Visible ? QLatin1String("True") : QLatin1String("False"))
                + QString::number(column.Width) + QLatin1String("\r\n");
    }
    return text;
}
