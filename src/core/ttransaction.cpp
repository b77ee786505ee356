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
    m_database.CommitTrans();
    m_open = false;
}
