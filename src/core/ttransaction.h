#pragma once

class TDatabase;

// Scope guard of every multi-statement write: begins at construction and rolls back when the
// scope ends without Commit, also when an exception leaves it.
class TTransaction
{
public:
    explicit TTransaction(TDatabase &database);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    void Commit();

private:
    TDatabase &m_database;
    bool m_open = true;
};
