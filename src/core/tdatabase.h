#pragma once

#include "core/tdbparameter.h"
#include "core/tdialect.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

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

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }

    // "为了数据的完整性,现在不能删除该记录..." followed by the error text.
    void ShowIntegrityError(const QString &errorText);

    QSqlDatabase &Connection() { return m_db; }

private:
    void Connect();
    void Close();
    void EnsureConnected();
    QSqlQuery Run(const QString &sql, const TDBParameters &params, const TxDBParameters &blobs, bool forwardOnly);

    QString m_name;
    QString m_connectionString;
    std::unique_ptr<TDialect> m_dialect;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
};
