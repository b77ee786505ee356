#include "grids/tbatchupdate.h"

#include "core/tdatabase.h"
#include "core/ttextconvert.h"
#include "core/ttransaction.h"

#include <memory>

namespace {

// The names the program gives the keys it allocates.
bool IsIdentifier(const QString &name)
{
    for (const char *key : {"Id", "dlId", "Key"}) {
        if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The values of the fields an operator can change in some rows, kept to put back.
class TRowSnapshot
{
public:
    TRowSnapshot(TDataSet &dataSet, const std::vector<TBookmark> &rows) : m_rows(rows)
    {
        for (int index = 0; index < dataSet.FieldCount(); ++index) {
            TField *field = dataSet.Field(index);
            if (field->Role() == TFieldRole::Data && !field->ReadOnly())
                m_fields.push_back(field);
        }
        for (const TBookmark row : rows) {
            std::vector<QVariant> values;
            if (dataSet.GotoBookmark(row)) {
                for (const TField *field : m_fields)
                    values.push_back(field->AsVariant());
            }
            m_values.push_back(std::move(values));
        }
    }

    // Every row that still exists gets its values back, the filter set aside meanwhile so that
    // rows the update moved out of it are found too.
    void Restore(TDataSet &dataSet) const
    {
        if (!dataSet.Active())
            return;
        dataSet.CancelEdits();
        const TBookmark current = dataSet.Bookmark();
        const bool filtered = dataSet.Filtered();
        dataSet.DisableControls();
        if (filtered)
            dataSet.SetFiltered(false);
        for (size_t row = 0; row < m_rows.size(); ++row) {
            if (m_values[row].empty() || !dataSet.GotoBookmark(m_rows[row]))
                continue;
            try {
                dataSet.Edit();
                for (size_t field = 0; field < m_fields.size(); ++field)
                    m_fields[field]->SetAsVariant(m_values[row][field]);
                dataSet.Post();
            } catch (...) {
                // A row the set refuses to take back keeps what it has; the others still return.
                dataSet.CancelEdits();
            }
        }
        if (filtered)
            dataSet.SetFiltered(true);
        dataSet.GotoBookmark(current);
        dataSet.EnableControls();
    }

private:
    std::vector<TBookmark> m_rows;
    std::vector<TField *> m_fields;
    std::vector<std::vector<QVariant>> m_values;
};

// Controls see the rows once the update is over, from the row that was current before it.
class TControlsPause
{
public:
    explicit TControlsPause(TDataSet &dataSet) : m_dataSet(dataSet), m_current(dataSet.Bookmark())
    {
        m_dataSet.DisableControls();
    }
    ~TControlsPause()
    {
        if (m_dataSet.Active()) {
            m_dataSet.CancelEdits();
            m_dataSet.GotoBookmark(m_current);
        }
        m_dataSet.EnableControls();
    }
    TControlsPause(const TControlsPause &) = delete;
    TControlsPause &operator=(const TControlsPause &) = delete;

private:
    TDataSet &m_dataSet;
    TBookmark m_current;
};

} // namespace

bool TBatchUpdate::Offers(const TField &field, const QStringList &excludedFields)
{
    return field.CanModify() && field.Kind() != TFieldKind::Blob && !IsIdentifier(field.FieldName())
           && !excludedFields.contains(field.FieldName(), Qt::CaseInsensitive);
}

QVariant TBatchUpdate::Convert(const TField &field, const QString &text)
{
    switch (field.Kind()) {
    case TFieldKind::Integer:
        return TTextConvert::ToVariant(etInteger, text.trimmed());
    case TFieldKind::Float:
        return TTextConvert::ToVariant(etNumber, text.trimmed());
    case TFieldKind::DateTime:
        return TTextConvert::ToDateTime(text);
    default:
        // Texts are taken as typed; a look-up field finds its key when the first row is set.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
}

void TBatchUpdate::Apply(TDatabase &database, TDataSet &dataSet, const std::vector<TBookmark> &rows, TField &field,
                         const QVariant &value, const std::function<void()> &saveCurrent)
{
    if (rows.empty())
        return;
    dataSet.PostEdits();
    TControlsPause pause(dataSet);
    auto snapshot = std::make_shared<TRowSnapshot>(dataSet, rows);
    TTransaction transaction(database);
    TDataSet *rowsOwner = &dataSet;
    transaction.AfterRollback(&dataSet, [rowsOwner, snapshot] { snapshot->Restore(*rowsOwner); });
    for (const TBookmark row : rows) {
        if (!dataSet.GotoBookmark(row))
            continue;
        dataSet.Edit();
        field.SetAsVariant(value);
        dataSet.Post();
        saveCurrent();
    }
    transaction.Commit();
}

TBatchProc TBatchUpdate::SavingEachRow(TDatabase &database, std::function<void()> saveCurrent)
{
    return [&database, saveCurrent = std::move(saveCurrent)](TDataSet &dataSet, const std::vector<TBookmark> &rows,
                                                             TField &field, const QVariant &value) {
        Apply(database, dataSet, rows, field, value, saveCurrent);
    };
}
