#pragma once

#include <QString>

// SQL Server client aliases: the address and TCP port that reach a server name. The Windows
// editions kept them in the registry; here they live in "sqlalias.ini" beside cfg.ini, section
// "ConnectTo", one value "DBMSSOCN,address,port" per server name.
class TServerAliases
{
public:
    static QString FileName();
    // Writes the alias of `server` ("DBMSSOCN,server,port", or "DBMSSOCN,server" without a
    // port), or removes it. A file that cannot be written is ignored: the connection then
    // goes to the server name on the default port.
    static void Set(const QString &server, const QString &port, bool remove);
    // The address and port a TCP/IP alias of `server` names; false when there is none.
    static bool Find(const QString &server, QString &address, QString &port);
};
