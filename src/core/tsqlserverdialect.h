#pragma once

#include "core/tdialect.h"

// A SQL Server database reached through ODBC and FreeTDS. The system's statements are
// written for this engine; only `ilike` is its `like`, whose collation already ignores case.
class TSqlServerDialect : public TDialect
{
public:
    TEngine Engine() const override { return TEngine::SqlServer; }
    QString DriverName() const override { return QStringLiteral("QODBC"); }
    void Configure(QSqlDatabase &db, const TConnectionString &parts) const override;
    QString ServerNowStatement() const override { return QStringLiteral("select GetDate()"); }

    // The ODBC connection text for a "SQLOLEDB.1" connection string; the port comes from the
    // string's own "Port" key, else from the client alias of the server, else 1433.
    static QString OdbcConnectionText(const TConnectionString &parts);

protected:
    void Rewrite(QList<TSqlToken> &tokens) const override { RewriteLike(tokens, u"ilike", QStringLiteral("like"), {}); }
};
