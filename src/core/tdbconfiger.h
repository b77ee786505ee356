#pragma once

#include "core/tinifile.h"

#include <QByteArray>
#include <QString>
#include <functional>

class TDatabase;
class TDatabaseFileMaker;

// The fixed password of the system's embedded databases.
extern const QString DefaultDbPassword;

// Reversible scrambling of the secret values in cfg.ini: each byte of the text's GBK form is
// combined with a byte of a fixed key. Applying it twice gives the bytes back.
QByteArray Scramble(const QByteArray &bytes);

// Which database the program opens: section "db" of cfg.ini in the program's folder, read when
// the object is made and written by SaveSettings.
class TDBConfiger
{
public:
    enum TProvider { SqlServer = 0, Jet = 1, DipService = 2, PostgreSql = 3 };

    TDBConfiger();

    // The connection string for the current settings: the default database file, the service's
    // answer, or the string SaveSettings stored.
    QString GetConnectionString() const;
    // Writes every setting and the connection string for the chosen provider; throws EError
    // when cfg.ini cannot be written.
    void SaveSettings();
    // Adds (or, with remove, drops) the client alias that sends `server` to `port`.
    static void SetServerAlias(const QString &server, const QString &port, bool remove);

    // Opens `database` with the configured connection; while that fails, lets `editSettings`
    // change the settings and tries again, until it answers false. True when connected.
    // A missing embedded default database (see TDatabaseFileMaker) is made by `maker` without
    // a question only while no database was ever opened from this program's folder; after
    // that the operator chooses between a new empty database and the connection settings, and
    // nothing is made unless asked for.
    bool Connect(TDatabase &database, const std::function<bool()> &editSettings, const TDatabaseFileMaker &maker);

    bool UsesDefaultDatabase() const { return ProviderIdx == Jet && DefaultCon; }
    QString FileName() const { return m_ini.FileName(); }

    int ProviderIdx = SqlServer;
    bool DefaultCon = true;
    QString MssqlServer;
    int MssqlPort = 1433;
    QString MssqlDb;
    QString MssqlUser;
    QString MssqlPw;
    QString JetFile;
    QString JetUser;
    QString JetPw;
    QString DipUrl;
    QString DipUser;
    QString PgServer;
    int PgPort = 5432;
    QString PgDb;
    QString PgUser;
    QString PgPw;
    QString ConnStr;
    // Set by the connection dialog only, never stored: drop the server's client alias.
    bool SmartConnection = false;
    // How long the connection-information service may take to answer.
    int ServiceTimeoutMs = 15000;

private:
    // The default database before an attempt to open it: false when it is missing and the
    // operator would rather choose another one, or making it failed (after saying why).
    bool ProvideDefaultDatabase(const TDatabaseFileMaker &maker);
    // The program's folder has opened a database before; read from and written to cfg.ini.
    bool HasOpenedDatabase() const;
    void RememberOpenedDatabase();
    QString FetchFromService() const;
    QString ReadScrambled(const QString &key) const;
    void WriteScrambled(const QString &key, const QString &value);

    TIniFile m_ini;
};
