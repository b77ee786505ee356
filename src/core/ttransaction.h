#pragma once

#include <QObject>
#include <functional>

class TDatabase;

// Scope guard of every multi-statement write: begins at construction and rolls back when the
// scope ends without Commit, also when an exception leaves it.
//
// Scopes nest: a routine that writes opens its own guard and, called inside another one, joins
// the transaction already open. Only the outermost Commit commits. A scope that ends without
// Commit dooms the whole transaction: every later Commit of it throws and nothing is stored.
class TTransaction
{
public:
    explicit TTransaction(TDatabase &database);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    void Commit();

    // A mirror of stored rows keeps in step with the outcome of the whole transaction: new keys
    // are written into the rows in memory after the commit, loaded rows are restored after a
    // rollback. The action is skipped when `context` is gone by then.
    void AfterCommit(QObject *context, std::function<void()> action);
    void AfterRollback(QObject *context, std::function<void()> action);

private:
    TDatabase &m_database;
    bool m_open = true;
};
