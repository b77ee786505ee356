#pragma once

#include "core/tdataset.h"
#include "core/tdbparameter.h"

// Rows read with a statement on the process-wide connection `Database`. The rows are a local
// copy: editing them never writes to the database.
class TSqlDataSet : public TDataSet
{
    Q_OBJECT

public:
    using TDataSet::TDataSet;

    // Runs the statement with its parameters (bound by name) and loads every row; answers the
    // number of rows loaded. Declared fields are bound to the columns of their names, without
    // regard to letter case; a set without declared fields gets one field per column, made
    // anew at every Open.
    //
    // A failing statement, or a declared field missing from the result, shows
    // "SQL语句错误,原文如下:" with the statement and the provider's message, closes the set and
    // raises EQueryError (an EAbort): the operation is abandoned, and a command that fails so
    // goes on to the error handler, which offers the report. Inside a transaction the error
    // rolls it back like any other.
    int Open(const QString &sql, const TDBParameters &params = {});

    // Re-reads the rows with the same statement and parameters (when the set is open), with
    // notifications suspended, and returns to the row whose key field has the value the
    // current row had; without such a row the position is the first row.
    void RefreshAndLocate(const QString &keyField = QString());

    const QString &Sql() const { return m_sql; }
    const TDBParameters &Params() const { return m_params; }

private:
    QString m_sql;
    TDBParameters m_params;
};
