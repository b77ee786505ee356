#pragma once

#include "core/tsqllexer.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

class TConnectionString;

enum class TEngine { Sqlite, PostgreSql, SqlServer };

// What differs between the engines behind the provider names. The system's statements are
// written once, in the form the system defines them (brackets, `top`, `len`, `left`), and each
// dialect makes them run on its engine with a few explicit token rewrites.
//
// Text matching: `a like b` ignores the case of ASCII letters and can be served by an index;
// `a ilike b` ignores the case of letters in every alphabet and cannot. In both, % and _ are
// the only wildcards and there is no escape character (see TLikePattern).
class QSqlError;

class TDialect
{
public:
    virtual ~TDialect() = default;

    // The dialect of a provider name; an unknown provider is a connection error.
    static std::unique_ptr<TDialect> ForProvider(const QString &provider);

    virtual TEngine Engine() const = 0;
    virtual QString DriverName() const = 0;
    // Sets the driver's connection parameters from the connection string; may refuse it.
    virtual void Configure(QSqlDatabase &db, const TConnectionString &parts) const = 0;
    // Runs once on every newly opened connection (pragmas, functions, session settings).
    virtual void Prepare(QSqlDatabase &db) const;
    // Whether keeping a prepared statement for the next run of the same text saves work on the
    // server (PostgreSQL: preparing and releasing each cost a round trip).
    virtual bool ReusesPreparedStatements() const { return false; }

    // The statement as this engine runs it; translations are remembered per statement text.
    QString Translate(const QString &sql) const;
    // A parameter value as it is stored: date-times travel as canonical text on every engine
    // so that range conditions compare the same way everywhere.
    QVariant BindValue(const QVariant &value) const;
    // The literal of the date part, single-quoted yyyy-mm-dd.
    QString DateLiteral(const QDate &date) const;
    // The statement that reads the database's own clock as a date-time without fraction.
    virtual QString ServerNowStatement() const = 0;

    // What the operator is told of a failed statement: the provider's text, or, where the
    // engine's own words say nothing to an operator, a plain account of what happened.
    virtual QString ErrorText(const QSqlError &error) const;
    // Another workstation kept the database busy longer than this one waits (SQLite's writer
    // lock), and a transaction the server undid to end a deadlock or a conflicting update
    // (PostgreSQL). Either way nothing of the action was stored and doing it again may succeed.
    static const QString BusyText;
    static const QString ConflictText;
    // Whether the failure came with the end of the session: the server shut down, crashed or
    // ended it. The driver may still take the connection for open until its next statement.
    virtual bool EndsSession(const QSqlError &error) const;

    virtual void BeginTrans(QSqlDatabase &db) const;
    virtual void CommitTrans(QSqlDatabase &db) const;
    virtual void RollbackTrans(QSqlDatabase &db) const;

    // The canonical text form of stored date-times.
    static QString CanonicalDateTime(const QDateTime &value);

protected:
    virtual void Rewrite(QList<TSqlToken> &tokens) const = 0;
    // "select top N ..." becomes "select ... limit N" for the engines that lack `top`.
    static void RewriteTopAsLimit(QList<TSqlToken> &tokens);
    // `name(` becomes `replacement(` wherever name is called as a function.
    static void RenameFunction(QList<TSqlToken> &tokens, QStringView name, const QString &replacement);
    // The operator `word` becomes `replacement`, and `afterPattern` (when given) follows its
    // right operand unless an escape clause already does.
    static void RewriteLike(QList<TSqlToken> &tokens, QStringView word, const QString &replacement,
                            const QString &afterPattern);
    void ExecOrThrow(QSqlDatabase &db, const QString &sql) const;

private:
    mutable QHash<QString, QString> m_translations;
};
