#include "core/ttransaction.h"

#include "core/tdatabase.h"

TTransaction::TTransaction(TDatabase &database) : m_database(database)
{
    m_database.BeginTrans();
}

TTransaction::~TTransaction()
{
    if (!m_open)
        return;
    try {
        m_database.RollbackTrans();
    } catch (...) {
        // The error that ended the scope is the one worth reporting; a failed rollback of a
        // lost connection adds nothing.
    }
}

void TTransaction::Commit()
{
    // A scope ends once; counting it twice would end the scope around it.
    if (!m_open)
        return;
    // Also a refused commit ends this scope: the database has already rolled back the whole.
    m_open = false;
    m_database.CommitTrans();
}

void TTransaction::AfterCommit(QObject *context, std::function<void()> action)
{
    m_database.AfterCommit(context, std::move(action));
}

void TTransaction::AfterRollback(QObject *context, std::function<void()> action)
{
    m_database.AfterRollback(context, std::move(action));
}
