#pragma once

#include "core/tdbparameter.h"
#include "core/tdialect.h"

#include <QCache>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <memory>

class EDatabaseError;

// The one connection of the process. Statements are written once in the system's own form;
// the dialect of the provider makes them run on the engine behind it.
class TDatabase
{
public:
    // Every instance needs its own name; the process-wide one uses the default.
    explicit TDatabase(QString connectionName = QStringLiteral("lanhe"));
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // Closes, then opens the connection string; a failure shows "连接时失败,提示如下:" with the
    // provider's text and answers false.
    bool Open(const QString &connectionString);
    bool IsConnected() const;
    // Opens with the current connection string (a failure propagates) or closes.
    void SetConnected(bool connected);
    const QString &ConnectionString() const { return m_connectionString; }

    // A prepared statement on the connection, translated for its engine; the caller owns it.
    QSqlQuery CreateCommand(const QString &sql);
    // Runs a write; answers the rows affected. Errors carry the provider's text and the statement.
    int ExecSQL(const QString &sql, const TDBParameters &params = {}, const TxDBParameters &blobs = {});
    // As ExecSQL, without a row count.
    void Execute(const QString &sql, const TDBParameters &params = {}, const TxDBParameters &blobs = {});
    // Runs a statement that returns rows, positioned before the first row, forward only.
    QSqlQuery Select(const QString &sql, const TDBParameters &params = {});

    QString ConnectionPart(const QString &key) const;
    QString DataSource() const;
    QString Provider() const;
    bool IsSqlServer() const;
    TEngine Engine() const;
    const TDialect &Dialect() const;

    QString DateLiteral(const QDate &date) const;
    QString DateLiteral(const QDateTime &dateTime) const { return DateLiteral(dateTime.date()); }
    QDateTime ServerNow();

    // Transactions nest by a level counter: the outermost BeginTrans begins and its CommitTrans
    // commits; inner calls join the open transaction. An inner RollbackTrans (a scope that ended
    // without committing) dooms the whole transaction: from then on every CommitTrans and
    // BeginTrans of it throws, and the outermost end rolls everything back. Nothing of a doomed
    // transaction is ever committed.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_transactionLevel > 0; }
    int TransactionLevel() const { return m_transactionLevel; }

    // Objects that mirror stored rows in memory follow the outcome of the write through these.
    // The action runs once the transaction open now has been committed (at once when none is
    // open), or once it has been rolled back (never when none is open). An action whose context
    // has been destroyed meanwhile is skipped; a null context lives forever.
    void AfterCommit(QObject *context, std::function<void()> action);
    void AfterRollback(QObject *context, std::function<void()> action);

    // What a statement says when the connection to the server was lost under it: within a
    // transaction the server has undone everything of it; a commit, or a statement outside any
    // transaction, that got no answer may or may not have taken effect.
    static const QString LostConnectionText;
    static const QString UnknownOutcomeText;

    // "为了数据的完整性,现在不能删除该记录..." followed by the error text.
    void ShowIntegrityError(const QString &errorText);

    QSqlDatabase &Connection() { return m_db; }

private:
    struct THook
    {
        QPointer<QObject> context;
        bool guarded;
        std::function<void()> action;
    };
    // A prepared statement kept for the next run of the same text, with its placeholders.
    struct TPrepared
    {
        QSqlQuery query;
        QHash<QString, QString> placeholders;
    };

    void Connect();
    void Close();
    void EnsureConnected();
    // Whether the session with the server is gone with this failure.
    bool Lost(const QSqlError &error) const;
    // The error of a failed statement: the engine's words, or, where the session was lost under
    // it, what that means for the operator's action.
    EDatabaseError Failure(const QSqlError &error, const QString &sql) const;
    QSqlQuery Run(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs);
    // Ends the outermost transaction with the dialect's rollback and tells the mirrors.
    void RollbackWhole();
    static void RunHooks(QList<THook> hooks);

    QString m_name;
    QString m_connectionString;
    std::unique_ptr<TDialect> m_dialect;
    QSqlDatabase m_db;
    int m_transactionLevel = 0;
    bool m_transactionDoomed = false;
    QList<THook> m_afterCommit;
    QList<THook> m_afterRollback;
    QCache<QString, TPrepared> m_prepared;
};
