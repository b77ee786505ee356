#pragma once

#include "core/tdialect.h"

// A PostgreSQL server shared by several workstations.
class TPostgresDialect : public TDialect
{
public:
    TEngine Engine() const override { return TEngine::PostgreSql; }
    QString DriverName() const override { return QStringLiteral("QPSQL"); }
    void Configure(QSqlDatabase &db, const TConnectionString &parts) const override;
    // Pins the session to READ COMMITTED, whatever the server's default: NextId's lock followed
    // by reading the largest key needs to see the rows other writers committed meanwhile.
    void Prepare(QSqlDatabase &db) const override;
    bool ReusesPreparedStatements() const override { return true; }
    // A deadlock the server ended (40P01) or a conflicting update it refused (40001).
    QString ErrorText(const QSqlError &error) const override;
    bool EndsSession(const QSqlError &error) const override;
    QString ServerNowStatement() const override { return QStringLiteral("select localtimestamp(0)"); }

protected:
    void Rewrite(QList<TSqlToken> &tokens) const override;

private:
    // The collation that folds the letters of every alphabet (ICU's root collation); text
    // columns are collated "C", which folds ASCII only. Empty on a server built without ICU.
    mutable QString m_foldingCollation;
};
