/*
 * Builds the ODBC connection text that reaches SQL Server through FreeTDS from a parsed connection
 * string. The server name goes through the client aliases unless the string names its own port,
 * and each value is wrapped in braces where needed. Configure passes the result to the driver with
 * a login timeout.
 */
#include "core/tsqlserverdialect.h"

#include "core/tconnectionstring.h"
#include "core/tserveraliases.h"

namespace {

// An ODBC attribute value: braces keep a ";", a brace or blanks at either end inside it.
QString OdbcValue(const QString &value)
{
    // For example, `a;b` becomes `{a;b}`, `x}y` becomes `{x}}y}`, and ` a` with its leading blank
    // is braced. A plain value is returned as it is.
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && value.trimmed().size() == value.size())
        return value;
    return QLatin1Char('{') + QString(value).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
}

} // namespace

void TSqlServerDialect::Configure(QSqlDatabase &db, const TConnectionString &parts) const
{
    db.setDatabaseName(OdbcConnectionText(parts));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=120"));
}

QString TSqlServerDialect::OdbcConnectionText(const TConnectionString &parts)
{
    QString server = parts.Value(QStringLiteral("Data Source"));
    QString port = parts.Value(QStringLiteral("Port"));
    // The test is on the key's presence, not its value, so an explicit empty `Port` skips the
    // alias lookup and falls to 1433.
    if (!parts.Has(QStringLiteral("Port"))) {
        QString address;
        if (TServerAliases::Find(server, address, port))
            server = address;
    }
    if (port.isEmpty())
        port = QStringLiteral("1433");
    return QStringLiteral("DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;TDS_Version=7.3;ClientCharset=UTF-8")
        .arg(OdbcValue(server), OdbcValue(port), OdbcValue(parts.Value(QStringLiteral("Initial Catalog"))),
             OdbcValue(parts.Value(QStringLiteral("User ID"))), OdbcValue(parts.Value(QStringLiteral("Password"))));
}
