/*
 * Reads a data set's rows with a statement on the shared `Database` connection and can later read
 * them again with the same statement and parameters. A failing statement closes the set, shows the
 * statement with the provider's message, and raises EQueryError.
 */
#include "core/tsqldataset.h"

#include "core/edatabaseerror.h"
#include "core/equeryerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"

int TSqlDataSet::Open(const QString &sql, const TDBParameters &params)
{
    // Kept before the statement runs, so RefreshAndLocate repeats the last statement even after a
    // failed Open.
    m_sql = sql;
    m_params = params;
    try {
        QSqlQuery query = Database->Select(sql, params);
        const int count = LoadFrom(query);
        // Read to the end: the connection may run the statement again.
        query.finish();
        return count;
    } catch (const EDatabaseError &error) {
        Close();
        ShowInfo(QStringLiteral("SQL语句错误,原文如下:\r\n") + sql + QStringLiteral("\r\n\r\n错误提示:\r\n")
                 + error.ProviderMessage());
        throw EQueryError(error.Message());
    }
}

void TSqlDataSet::RefreshAndLocate(const QString &keyField)
{
    QVariant key;
    // Read before reopening, because reopening replaces the rows and their current values.
    if (!keyField.isEmpty())
        key = FieldByName(keyField)->AsVariant();
    if (Active()) {
        // Controls come back also when reopening fails.
        struct TResume
        {
            TDataSet *set;
            ~TResume() { set->EnableControls(); }
        };
        // Notifications are suspended only when a reopen follows, and the guard pairs this call
        // with one EnableControls.
        DisableControls();
        TResume resume{this};
        Open(m_sql, m_params);
    }
    // A failed Open throws, so this line is never reached after one.
    if (!key.isNull() && Active())
        Locate(keyField, key);
}
