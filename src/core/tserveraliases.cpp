/*
 * Reads and writes SQL Server aliases as ini values "DBMSSOCN,address[,port]". Each call opens the
 * file afresh, so Set rewrites the whole file and Find reads what was last written.
 */
#include "core/tserveraliases.h"

#include "core/eerror.h"
#include "core/tapppaths.h"
#include "core/tinifile.h"

#include <QStringList>

namespace {

const QString Section = QStringLiteral("ConnectTo");
const QString TcpIp = QStringLiteral("DBMSSOCN");

} // namespace

QString TServerAliases::FileName()
{
    return TAppPaths::DataFile(QStringLiteral("sqlalias.ini"));
}

void TServerAliases::Set(const QString &server, const QString &port, bool remove)
{
    // A value without a name would alias nothing.
    if (server.isEmpty())
        return;
    TIniFile file(FileName());
    // Removing an alias that is not there writes nothing, so the file stays untouched.
    if (remove && !file.ValueExists(Section, server))
        return;
    if (remove)
        file.DeleteKey(Section, server);
    else
        file.WriteString(Section, server,
                         QStringLiteral("%1,%2").arg(TcpIp, port.isEmpty() ? server : QStringLiteral("%1,%2").arg(server, port)));
    try {
        file.UpdateFile();
    } catch (const EError &) {
    }
}

bool TServerAliases::Find(const QString &server, QString &address, QString &port)
{
    const QStringList parts = TIniFile(FileName()).ReadString(Section, server).split(u',');
    // Only the TCP/IP tag counts, in any letter case. A missing key reads as empty text and gives
    // false; "DBMSSOCN,db1" gives address "db1" and an empty port.
    if (parts.size() < 2 || parts[0].trimmed().compare(TcpIp, Qt::CaseInsensitive) != 0)
        return false;
    address = parts[1].trimmed();
    port = parts.size() > 2 ? parts[2].trimmed() : QString();
    return true;
}
