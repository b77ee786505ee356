#include "core/tdbconfiger.h"

#include "core/eerror.h"
#include "core/tapppaths.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tdatabasefilemaker.h"
#include "core/thttpclient.h"
#include "core/tprompter.h"
#include "core/tserveraliases.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <variant>

const QString DefaultDbPassword = QStringLiteral("tervondi");

namespace {

const QString Section = QStringLiteral("db");
// Set once a connection opened: from then on a missing default database is a moved or renamed
// file rather than a new installation. Not a setting, so not in StoredKeys.
const QString OpenedKey = QStringLiteral("dbOpened");

// Every installation must read the files any other wrote: the key never changes. None of its
// letters is a multiple of ten, so every byte of a scrambled text differs from the original.
const char ScrambleKey[] = "kaiyuelhzp";
constexpr int ScrambleKeyLength = 10;

// The workstation name the SQL Server connection announces.
const QString WorkstationId = QStringLiteral("LANHE");

// Every key of section "db" and the member it holds; reading and writing go through the one
// list so that they cannot disagree. A missing key keeps the member's initial value.
struct TStoredKey
{
    const char *key;
    std::variant<QString TDBConfiger::*, int TDBConfiger::*, bool TDBConfiger::*> member;
    bool scrambled = false;
};

const TStoredKey StoredKeys[] = {
    {"providerIdx", &TDBConfiger::ProviderIdx},
    {"defaultCon", &TDBConfiger::DefaultCon},
    {"mssqlServer", &TDBConfiger::MssqlServer},
    {"mssqlPort", &TDBConfiger::MssqlPort},
    {"mssqlDb", &TDBConfiger::MssqlDb},
    {"mssqlUser", &TDBConfiger::MssqlUser},
    {"mssqlPw", &TDBConfiger::MssqlPw, true},
    {"jetfile", &TDBConfiger::JetFile, true},
    {"jetUser", &TDBConfiger::JetUser},
    {"jetPw", &TDBConfiger::JetPw, true},
    {"dipUrl", &TDBConfiger::DipUrl},
    {"dipUser", &TDBConfiger::DipUser},
    {"pgServer", &TDBConfiger::PgServer},
    {"pgPort", &TDBConfiger::PgPort},
    {"pgDb", &TDBConfiger::PgDb},
    {"pgUser", &TDBConfiger::PgUser},
    {"pgPw", &TDBConfiger::PgPw, true},
    {"ConnStr", &TDBConfiger::ConnStr, true},
};

// The reply's lines as a Windows string list counts them: a final line break does not start
// another line.
QStringList ReplyLines(const QString &reply)
{
    if (reply.isEmpty())
        return {};
    QStringList lines = reply.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString Quoted(const QString &value)
{
    return TConnectionString::Quote(value);
}

} // namespace

QByteArray Scramble(const QByteArray &bytes)
{
    QByteArray result = bytes;
    for (qsizetype p = 0; p < result.size(); ++p)
        result[p] = char(result[p] ^ (ScrambleKey[(p + 1) % ScrambleKeyLength] % 10));
    return result;
}

TDBConfiger::TDBConfiger() : m_ini(TAppPaths::ConfigFile())
{
    for (const TStoredKey &stored : StoredKeys) {
        const QString key = QString::fromLatin1(stored.key);
        if (const auto *text = std::get_if<QString TDBConfiger::*>(&stored.member))
            this->*(*text) = stored.scrambled ? ReadScrambled(key) : m_ini.ReadString(Section, key);
        else if (const auto *number = std::get_if<int TDBConfiger::*>(&stored.member))
            this->*(*number) = m_ini.ReadInteger(Section, key, this->*(*number));
        else if (const auto *flag = std::get_if<bool TDBConfiger::*>(&stored.member))
            this->*(*flag) = m_ini.ReadBool(Section, key, this->*(*flag));
    }
}

QString TDBConfiger::ReadScrambled(const QString &key) const
{
    return TIniFile::FromGbk(Scramble(m_ini.ReadBytes(Section, key)));
}

void TDBConfiger::WriteScrambled(const QString &key, const QString &value)
{
    m_ini.WriteBytes(Section, key, Scramble(TIniFile::ToGbk(value)));
}

QString TDBConfiger::GetConnectionString() const
{
    if (UsesDefaultDatabase())
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=%2;Persist Security Info=True")
            .arg(Quoted(TAppPaths::DefaultDatabaseFile()), DefaultDbPassword);
    if (ProviderIdx == DipService)
        return FetchFromService();
    return ConnStr;
}

QString TDBConfiger::FetchFromService() const
{
    const QUrl url(QStringLiteral("%1?user=%2").arg(DipUrl, QString::fromLatin1(QUrl::toPercentEncoding(DipUser))));
    THttpClient client(ServiceTimeoutMs);
    QString reply;
    if (!client.Get(url, reply)) {
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
        return QString();
    }
    const QStringList lines = ReplyLines(reply);
    if (lines.size() != 5)
        return QString();
    const QString &server = lines[0];
    SetServerAlias(server, lines[1], false);
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;User ID=%2;Password=%3;Initial Catalog=%4;Persist Security Info=True")
        .arg(Quoted(server), Quoted(lines[2]), Quoted(lines[3]), Quoted(lines[4]));
}

void TDBConfiger::SaveSettings()
{
    switch (ProviderIdx) {
    case SqlServer:
        ConnStr = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=%1;Password=%2;Initial Catalog=%3;"
                                 "Data Source=%4;Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
                                 "Workstation ID=%5;Use Encryption for Data=False;Tag with column collation when possible=False")
                      .arg(Quoted(MssqlUser), Quoted(MssqlPw), Quoted(MssqlDb), Quoted(MssqlServer), WorkstationId);
        break;
    case Jet:
        ConnStr = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database Password=%1;"
                                 "Data Source=%2;Persist Security Info=True")
                      .arg(Quoted(JetPw), Quoted(JetFile));
        break;
    case PostgreSql:
        ConnStr = QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5;")
                      .arg(Quoted(PgServer), QString::number(PgPort), Quoted(PgDb), Quoted(PgUser), Quoted(PgPw));
        break;
    default:
        ConnStr.clear();
        break;
    }
    for (const TStoredKey &stored : StoredKeys) {
        const QString key = QString::fromLatin1(stored.key);
        if (const auto *text = std::get_if<QString TDBConfiger::*>(&stored.member)) {
            if (stored.scrambled)
                WriteScrambled(key, this->*(*text));
            else
                m_ini.WriteString(Section, key, this->*(*text));
        } else if (const auto *number = std::get_if<int TDBConfiger::*>(&stored.member)) {
            m_ini.WriteInteger(Section, key, this->*(*number));
        } else if (const auto *flag = std::get_if<bool TDBConfiger::*>(&stored.member)) {
            m_ini.WriteBool(Section, key, this->*(*flag));
        }
    }
    m_ini.UpdateFile();
    // Only settings that were stored change the alias.
    if (ProviderIdx == SqlServer)
        SetServerAlias(MssqlServer, QString::number(MssqlPort), SmartConnection);
}

void TDBConfiger::SetServerAlias(const QString &server, const QString &port, bool remove)
{
    TServerAliases::Set(server, port, remove);
}

bool TDBConfiger::Connect(TDatabase &database, const std::function<bool()> &editSettings, const TDatabaseFileMaker &maker)
{
    for (;;) {
        if ((!UsesDefaultDatabase() || ProvideDefaultDatabase(maker)) && database.Open(GetConnectionString())) {
            RememberOpenedDatabase();
            return true;
        }
        if (!editSettings())
            return false;
        QCoreApplication::processEvents();
    }
}

bool TDBConfiger::ProvideDefaultDatabase(const TDatabaseFileMaker &maker)
{
    const QString path = TAppPaths::DefaultDatabaseFile();
    if (!maker.IsMissing(path))
        return true;
    // A new installation starts straight away. Later, an empty database made in place of a
    // moved file would split the data between two files.
    if (HasOpenedDatabase()
        && !TPrompter::Current()->Question(QStringLiteral("没有找到数据库文件:\r\n%1\r\n\r\n"
                                                          "要新建一个空的数据库吗?\r\n"
                                                          "选择\"否\"打开数据库连接设置,可以选择其他的数据库.")
                                               .arg(QDir::toNativeSeparators(path))))
        return false;
    try {
        maker.Create(path);
    } catch (const EError &error) {
        ShowInfo(QStringLiteral("新建数据库失败,提示如下:\r\n%1").arg(error.Message()));
        return false;
    }
    return true;
}

bool TDBConfiger::HasOpenedDatabase() const
{
    return m_ini.ReadBool(Section, OpenedKey, false);
}

void TDBConfiger::RememberOpenedDatabase()
{
    if (HasOpenedDatabase())
        return;
    m_ini.WriteBool(Section, OpenedKey, true);
    try {
        m_ini.UpdateFile();
    } catch (const EError &) {
        // A program folder that cannot be written keeps working; it only goes on counting as a
        // new installation.
    }
}
