/*
 * Tests how TDBConfiger stores its database settings in cfg.ini, with secrets passed through
 * Scramble, and how it builds each provider's connection string. It also covers how
 * TConnectionString parses and quotes those strings and how the dialects turn them into driver
 * settings. Each test gets a fresh home folder from TTestHome. Settings are written through one
 * TDBConfiger and read back through a new one, so every value must survive the file. Connect tests
 * pair a TTestPrompter, which records messages and supplies answers, with a callback for the
 * settings dialog that returns whether to retry, and with TFakeFileMaker in place of real schema
 * creation.
 */
#include "core/eerror.h"
#include "core/tapppaths.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tdatabasefilemaker.h"
#include "core/tdbconfiger.h"
#include "core/tpostgresdialect.h"
#include "core/tserveraliases.h"
#include "core/tsqlserverdialect.h"
#include "support/ttestdatabase.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Stands in for the schema: a database file is missing when there is no file, and making one
// writes an empty file (which opens as an empty SQLite database), or fails when told to.
class TFakeFileMaker : public TDatabaseFileMaker
{
public:
    // A path counts as missing only when nothing exists there, so the empty file that Create
    // leaves behind is found as present on the next check.
    bool IsMissing(const QString &path) const override { return !QFileInfo::exists(path); }
    void Create(const QString &path) const override
    {
        // The path is recorded before the failure check, so a make that throws still shows up in
        // Made; the first-start failure case relies on this.
        Made << path;
        if (!Failure.isEmpty())
            throw EError(Failure);
        // The temporary QFile is opened write-only and closed when it is destroyed, which leaves a
        // zero-byte file at the path.
        QFile(path).open(QIODevice::WriteOnly);
    }

    // This is mutable because Create is const but must still record each call.
    mutable QStringList Made;
    // When empty, Create succeeds; otherwise Create throws EError carrying this text.
    QString Failure;
};

TEST(Scramble, CombinesEachByteWithTheKeyByteAfterIt)
{
    // The tenth byte uses the key's first letter and the eleventh its second again.
    EXPECT_EQ(Scramble("sa12345678X"), QByteArray("td052<145?_"));
    // A character that encodes as two GBK bytes still scrambles to two bytes, because output
    // length always matches input length.
    EXPECT_EQ(Scramble(TIniFile::ToGbk("张")), QByteArray("\xd2\xc0"));
    // Empty input gives empty output rather than an error.
    EXPECT_EQ(Scramble(QByteArray()), QByteArray());
}

TEST(Scramble, TwiceGivesTheTextBack)
{
    // The cases are plain ASCII, a Windows path whose non-ASCII folder names become multibyte GBK,
    // a connection string with ';' and a blank, and the empty string.
    for (const QString &text : {QStringLiteral("tervondi"), QStringLiteral("D:\\岚禾\\数据\\lanhe.mdb"),
                                QStringLiteral("Provider=SQLOLEDB.1;Password=p@ss w;Data Source=srv"), QString()}) {
        const QByteArray bytes = TIniFile::ToGbk(text);
        const QByteArray scrambled = Scramble(bytes);
        EXPECT_EQ(scrambled.size(), bytes.size());
        // Empty text scrambles to empty, so a change is only expected for non-empty input.
        if (!bytes.isEmpty()) {
            EXPECT_NE(scrambled, bytes);
        }
        // Scrambling a second time restores the original bytes, and FromGbk turns them back into
        // the same QString, so the transform is its own inverse.
        EXPECT_EQ(TIniFile::FromGbk(Scramble(scrambled)), text);
    }
}

TEST(TDBConfiger, WithoutDbSectionStartsTheSqlServerWay)
{
    TTestHome home;
    // cfg.ini exists but has no [db] section, so every field falls back to its default.
    home.Write("cfg.ini", "[publish]\r\nb=X\r\n");
    TDBConfiger configer;
    EXPECT_EQ(configer.ProviderIdx, TDBConfiger::SqlServer);
    EXPECT_TRUE(configer.DefaultCon);
    EXPECT_EQ(configer.MssqlPort, 1433);
    EXPECT_EQ(configer.PgPort, 5432);
    EXPECT_TRUE(configer.MssqlServer.isEmpty());
    EXPECT_TRUE(configer.ConnStr.isEmpty());
    // Nothing has been saved yet, so the SQL Server default yields no connection string.
    EXPECT_EQ(configer.GetConnectionString(), "");
}

TEST(TDBConfiger, DefaultDatabaseIgnoresTheStoredConnectionString)
{
    TTestHome home;
    // providerIdx=1 selects Jet, as the stored-keys test below shows. The stored ConnStr is
    // scrambled the way SaveSettings writes it and names a different provider.
    home.Write("cfg.ini", "[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\nConnStr="
                              + Scramble("Provider=PostgreSQL;Data Source=elsewhere;Port=1;") + "\r\n");
    TDBConfiger configer;
    // With DefaultCon set for Jet, the string is rebuilt around the default file in the home
    // folder, and the stored one is ignored.
    EXPECT_EQ(configer.GetConnectionString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + home.FilePath("lanhe.mdb")
                  + ";Jet OLEDB:Database Password=tervondi;Persist Security Info=True");
    EXPECT_EQ(TAppPaths::DefaultDatabaseFile(), home.FilePath("lanhe.mdb"));
}

TEST(TDBConfiger, EveryProviderGetsItsConnectionString)
{
    struct Case
    {
        int provider;
        bool defaultCon;
        QString expected;
    };
    TTestHome home;
    // Every provider's fields are filled in each case, so the expected strings show which fields
    // each provider uses. The SQL Server string has no port (1500 travels through the alias file
    // instead), and default Jet ignores JetFile and JetPw.
    const Case cases[] = {
        {TDBConfiger::SqlServer, true,
         "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Password=p@ss;Initial Catalog=zrpm;Data Source=srv;"
         "Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Workstation ID=LANHE;"
         "Use Encryption for Data=False;Tag with column collation when possible=False"},
        {TDBConfiger::Jet, false,
         "Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database Password=jpw;Data Source=/数据/厂.mdb;"
         "Persist Security Info=True"},
        {TDBConfiger::Jet, true,
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + home.FilePath("lanhe.mdb")
             + ";Jet OLEDB:Database Password=tervondi;Persist Security Info=True"},
        {TDBConfiger::PostgreSql, true,
         "Provider=PostgreSQL;Data Source=pg.local;Port=5433;Initial Catalog=生产;User ID=pu;Password=ppw;"},
    };
    for (const Case &c : cases) {
        {
            // The writer lives in its own scope, so the reread below depends only on what
            // SaveSettings put into cfg.ini.
            TDBConfiger configer;
            configer.ProviderIdx = c.provider;
            configer.DefaultCon = c.defaultCon;
            configer.MssqlServer = "srv";
            configer.MssqlPort = 1500;
            configer.MssqlDb = "zrpm";
            configer.MssqlUser = "sa";
            configer.MssqlPw = "p@ss";
            configer.JetFile = "/数据/厂.mdb";
            configer.JetPw = "jpw";
            configer.PgServer = "pg.local";
            configer.PgPort = 5433;
            configer.PgDb = "生产";
            configer.PgUser = "pu";
            configer.PgPw = "ppw";
            configer.SaveSettings();
        }
        TDBConfiger reread;
        // The provider number is streamed so that a failing case says which row it was.
        EXPECT_EQ(reread.GetConnectionString(), c.expected) << c.provider;
    }

    // The service's string is fetched at every start, never stored.
    TDBConfiger configer;
    configer.ProviderIdx = TDBConfiger::DipService;
    configer.SaveSettings();
    // A fresh configer reads ConnStr back as empty after a DipService save.
    EXPECT_EQ(TDBConfiger().ConnStr, "");
}

TEST(TDBConfiger, EveryKeyIsStoredUnderItsNameAndSecretsScrambled)
{
    TTestHome home;
    // The other sections and keys must survive the rewrite; LastLoginId=3 and b=X are checked
    // below.
    home.Write("cfg.ini", "[Login]\r\nLastLoginId=3\r\n[publish]\r\nb=X\r\n");
    {
        TDBConfiger configer;
        configer.ProviderIdx = TDBConfiger::Jet;
        configer.DefaultCon = false;
        configer.MssqlServer = "服务器甲";
        configer.MssqlPort = 1501;
        configer.MssqlDb = "mdb";
        configer.MssqlUser = "mu";
        configer.MssqlPw = "秘密secretms";
        configer.JetFile = "/厂/lanhe.mdb";
        configer.JetUser = "ju";
        configer.JetPw = "secretjet";
        configer.DipUrl = "http://dip/";
        configer.DipUser = "张三";
        configer.PgServer = "pgs";
        configer.PgPort = 5440;
        configer.PgDb = "pgd";
        configer.PgUser = "pgu";
        configer.PgPw = "secretpg";
        configer.SaveSettings();
    }
    const QByteArray file = home.Read("cfg.ini");
    // Scrambled and non-ASCII entries are matched by key name only, since their stored values are
    // not plain ASCII text.
    for (const char *key : {"providerIdx=1", "defaultCon=0", "mssqlServer=", "mssqlPort=1501", "mssqlDb=mdb", "mssqlUser=mu",
                            "mssqlPw=", "jetfile=", "jetUser=ju", "jetPw=", "dipUrl=http://dip/", "dipUser=", "pgServer=pgs",
                            "pgPort=5440", "pgDb=pgd", "pgUser=pgu", "pgPw=", "ConnStr=", "LastLoginId=3", "b=X"})
        EXPECT_TRUE(file.contains(key)) << key;
    // Non-secret values that are not ASCII are stored as GBK bytes, each entry ending in CRLF.
    EXPECT_TRUE(file.contains(TIniFile::ToGbk("mssqlServer=服务器甲\r\n")));
    EXPECT_TRUE(file.contains(TIniFile::ToGbk("dipUser=张三\r\n")));
    // The absence of "lanhe.mdb" shows that JetFile is scrambled like the passwords.
    for (const char *secret : {"secretms", "lanhe.mdb", "secretjet", "secretpg"})
        EXPECT_FALSE(file.contains(secret)) << secret;

    const TDBConfiger reread;
    EXPECT_EQ(reread.MssqlServer, "服务器甲");
    EXPECT_EQ(reread.MssqlPw, "秘密secretms");
    EXPECT_EQ(reread.JetFile, "/厂/lanhe.mdb");
    EXPECT_EQ(reread.JetPw, "secretjet");
    EXPECT_EQ(reread.DipUser, "张三");
    EXPECT_EQ(reread.PgPort, 5440);
    EXPECT_EQ(reread.PgPw, "secretpg");
    // A stored false must read back as false, not as the default true.
    EXPECT_FALSE(reread.DefaultCon);
}

QString OdbcText(const QString &connectionString)
{
    // The text is wrapped in TConnectionString and handed to the SQL Server dialect, which gives
    // the ODBC text.
    return TSqlServerDialect::OdbcConnectionText(TConnectionString(connectionString));
}

TEST(TDBConfiger, SqlServerPortTravelsThroughTheClientAlias)
{
    TTestHome home;
    TDBConfiger configer;
    configer.MssqlServer = "srv";
    configer.MssqlPort = 1500;
    configer.SaveSettings();
    // Saving with a server name writes a client alias that maps the name to DBMSSOCN, the host and
    // the port.
    EXPECT_TRUE(home.Read("sqlalias.ini").contains("[ConnectTo]\r\nsrv=DBMSSOCN,srv,1500\r\n"));
    // The connection string carries no port, so the dialect takes 1500 from the alias; DATABASE is
    // empty because MssqlDb was never set.
    EXPECT_TRUE(OdbcText(configer.GetConnectionString()).startsWith("DRIVER={FreeTDS};SERVER=srv;PORT=1500;DATABASE=;"));

    // The smart connection drops the alias: the server is reached on the default port.
    configer.SmartConnection = true;
    configer.SaveSettings();
    // With SmartConnection set, SaveSettings removes the server's alias entry.
    EXPECT_FALSE(home.Read("sqlalias.ini").contains("srv="));
    EXPECT_TRUE(OdbcText(configer.GetConnectionString()).contains("SERVER=srv;PORT=1433;"));
}

TEST(TSqlServerDialect, MapsTheConnectionStringToFreeTds)
{
    TTestHome home;
    // The alias file holds three forms: host with port, host without port, and a named-pipe entry.
    home.Write("sqlalias.ini", "[ConnectTo]\r\nprod=DBMSSOCN,10.0.0.5,1600\r\nbare=DBMSSOCN,bare.local\r\n"
                               "pipe=DBNMPNTW,\\\\pipe\\sql\\query\r\n");
    struct Case
    {
        const char *connection;
        const char *expected;
    };
    // Traces: prod resolves to the alias host and port. An explicit Port=2000 keeps SERVER=prod
    // and wins over the alias. bare takes its alias host with the default 1433. A pipe entry and
    // an unknown name both keep the name on 1433. Missing user and password become empty UID and
    // PWD.
    const Case cases[] = {
        {"Provider=SQLOLEDB.1;Data Source=prod;User ID=sa;Password=pw;Initial Catalog=zrpm;",
         "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1600;DATABASE=zrpm;UID=sa;PWD=pw;TDS_Version=7.3;ClientCharset=UTF-8"},
        {"Provider=SQLOLEDB.1;Data Source=prod;Port=2000;Initial Catalog=zrpm;",
         "DRIVER={FreeTDS};SERVER=prod;PORT=2000;DATABASE=zrpm;UID=;PWD=;TDS_Version=7.3;ClientCharset=UTF-8"},
        {"Provider=SQLOLEDB.1;Data Source=bare;", "DRIVER={FreeTDS};SERVER=bare.local;PORT=1433;"},
        {"Provider=SQLOLEDB.1;Data Source=pipe;", "DRIVER={FreeTDS};SERVER=pipe;PORT=1433;"},
        {"Provider=SQLOLEDB.1;Data Source=unknown;", "DRIVER={FreeTDS};SERVER=unknown;PORT=1433;"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(OdbcText(c.connection).startsWith(c.expected)) << OdbcText(c.connection).toStdString();
}

TEST(TConnectionString, QuotedValuesReadAsWrittenAndOrdinaryOnesStayBare)
{
    struct Case
    {
        QString text;
        QString key;
        QString value;
    };
    // The cases cover double or single quotes, a doubled quote inside quotes, blanks around a
    // quoted value, a lowercase key ("mode"), a quote inside a bare value, and '=' after the first
    // one staying in the value.
    const Case cases[] = {
        {R"(Password="a;b";User ID=u)", "Password", "a;b"},
        {R"(Password='say "hi"';User ID=u)", "Password", R"(say "hi")"},
        {R"(Password="it""s" ;User ID=u)", "Password", R"(it"s)"},
        {R"(Password=  ' both ' ;User ID=u)", "Password", " both "},
        {R"(Password="a;b";User ID=u)", "User ID", "u"},
        {R"(Mode = ReadWrite;Password=a"b;)", "mode", "ReadWrite"},
        {R"(Mode = ReadWrite;Password=a"b;)", "Password", R"(a"b)"},
        {"Password=x=y;", "Password", "x=y"},
        // An unclosed quote is taken as it stands.
        {R"(Password="open;User ID=u)", "Password", R"("open)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TConnectionString(c.text).Value(c.key), c.value) << c.text.toStdString();

    // Quote leaves a value bare unless it needs protecting: an inner blank is fine, while ';'
    // forces double quotes.
    EXPECT_EQ(TConnectionString::Quote("p@ss w"), "p@ss w");
    EXPECT_EQ(TConnectionString::Quote("a;b"), R"("a;b")");
    EXPECT_EQ(TConnectionString::Quote(R"(say "hi")"), R"(say "hi")");
    // Double quotes together with ';' switch to single quotes. With both quote kinds, as in the
    // next case, single quotes are used and the inner single quote is doubled.
    EXPECT_EQ(TConnectionString::Quote(R"(say "hi";)"), R"('say "hi";')");
    EXPECT_EQ(TConnectionString::Quote(R"('both")"), R"('''both"')");
    // Part reads one key straight from raw text, keeping the leading blank that sits inside the
    // quotes.
    EXPECT_EQ(TConnectionString::Part(R"(Provider=P;Data Source=" /a;b/x.mdb";Mode=Read)", "Data Source"), " /a;b/x.mdb");

    TConnectionString parts("Data Source=h;Password=;User ID=u");
    // SetValue finds the key regardless of case, replaces the value in place and takes the
    // spelling it was given; the ';' forces quoting.
    parts.SetValue("password", " p;w");
    EXPECT_EQ(parts.Text(), R"(Data Source=h;password=" p;w";User ID=u)");
    // A key that is not yet present is appended at the end, followed by a ';'.
    parts.SetValue("Port", "5433");
    EXPECT_EQ(parts.Text(), R"(Data Source=h;password=" p;w";User ID=u;Port=5433;)");
    EXPECT_EQ(parts.Value("User ID"), "u");
}

TEST(TDBConfiger, HostileValuesSurviveTheStoredConnectionString)
{
    TTestHome home;
    // Each value stresses the format: separators, blanks at an edge, leading quotes of either
    // kind, '=', non-ASCII text, and text that looks like a Port assignment.
    const QString values[] = {"a;b", " lead", "trail ", R"(it's "q")", R"("starts)", "'starts", "x=y", "口令;密码", ";Port=1;"};
    for (const QString &value : values) {
        {
            TDBConfiger configer;
            configer.ProviderIdx = TDBConfiger::PostgreSql;
            configer.PgServer = value;
            configer.PgDb = value;
            configer.PgUser = value;
            configer.PgPw = value;
            configer.SaveSettings();
        }
        const TConnectionString pg(TDBConfiger().GetConnectionString());
        for (const char *key : {"Data Source", "Initial Catalog", "User ID", "Password"})
            EXPECT_EQ(pg.Value(key), value) << key << " " << value.toStdString();
        // ";Port=1;" stays inside its quoted field, so Port remains the default 5432.
        EXPECT_EQ(pg.Value("Port"), "5432") << value.toStdString();
        // What the driver is given.
        {
            // A named connection keeps the default one untouched. It is removed only after db
            // leaves its scope, because Qt warns when a connection is removed while a handle is
            // still alive.
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "hostile");
            TPostgresDialect().Configure(db, pg);
            EXPECT_EQ(db.password(), value);
            EXPECT_EQ(db.userName(), value);
            EXPECT_EQ(db.hostName(), value);
            EXPECT_EQ(db.databaseName(), value);
            EXPECT_EQ(db.port(), 5432);
        }
        QSqlDatabase::removeDatabase("hostile");

        {
            TDBConfiger configer;
            configer.ProviderIdx = TDBConfiger::Jet;
            configer.DefaultCon = false;
            configer.JetFile = value;
            configer.JetPw = value;
            configer.SaveSettings();
        }
        const TConnectionString jet(TDBConfiger().GetConnectionString());
        EXPECT_EQ(jet.Value("Data Source"), value);
        EXPECT_EQ(jet.Value("Jet OLEDB:Database Password"), value);
        EXPECT_EQ(jet.Value("Mode"), "ReadWrite");

        {
            TDBConfiger configer;
            configer.ProviderIdx = TDBConfiger::SqlServer;
            configer.MssqlServer = "srv";
            configer.MssqlDb = value;
            configer.MssqlUser = value;
            configer.MssqlPw = value;
            configer.SaveSettings();
        }
        const TConnectionString mssql(TDBConfiger().GetConnectionString());
        EXPECT_EQ(mssql.Value("Password"), value);
        EXPECT_EQ(mssql.Value("Initial Catalog"), value);
        EXPECT_EQ(mssql.Value("Workstation ID"), "LANHE");
        const QString odbc = TSqlServerDialect::OdbcConnectionText(mssql);
        // The ODBC text wraps a password in braces when it contains ';' or blanks at either end,
        // and leaves it bare otherwise.
        const bool braced = value.contains(u';') || value != value.trimmed();
        EXPECT_TRUE(odbc.contains(QStringLiteral(";PWD=%1;").arg(braced ? "{" + value + "}" : value))) << odbc.toStdString();
    }
}

TEST(TDBConfiger, DefaultDatabaseInAFolderWithASemicolonAndBlanks)
{
    TTestHome home;
    // The folder name starts and ends with a blank and contains a semicolon.
    const QString folder = home.FilePath(" 厂;数据 ");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The old value is kept so that it can be put back once the test is done.
    const QByteArray previous = qgetenv("LANHE_HOME");
    // LANHE_HOME moves the default database into this folder, as the expected path below shows.
    qputenv("LANHE_HOME", folder.toUtf8());
    {
        TTestPrompter prompter;
        TDatabase database("odd-folder");
        TDBConfiger configer;
        configer.ProviderIdx = TDBConfiger::Jet;
        configer.DefaultCon = true;
        const TFakeFileMaker maker;
        // With no dbOpened in the settings this is a first start, so the missing default file is
        // made without asking. A dialog callback returning false would end the loop at once.
        ASSERT_TRUE(configer.Connect(database, [] { return false; }, maker)) << prompter.LastInfo().toStdString();
        EXPECT_EQ(maker.Made, QStringList{folder + "/lanhe.mdb"});
        EXPECT_EQ(database.DataSource(), folder + "/lanhe.mdb");
    }
    qputenv("LANHE_HOME", previous);
}

TEST(TDBConfiger, ConnectLoopRetriesAfterTheSettingsChangeUntilGivenUp)
{
    TTestHome home;
    home.Write("cfg.ini", "[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
    // The file exists, so nothing is made, but it is not a database, so opening it fails.
    home.Write("lanhe.mdb", "not a database");
    TTestPrompter prompter;
    TDatabase database("loop");
    TDBConfiger configer;

    const TFakeFileMaker maker;
    int shown = 0;
    // Trace: the first dialog makes shown 1, and 1 > 1 is false, so Connect gives up after exactly
    // one dialog.
    EXPECT_FALSE(configer.Connect(database, [&] { return ++shown > 1; }, maker));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(prompter.Infos.size(), 1);
    // The failure is reported once, under the connection-failure heading.
    EXPECT_TRUE(prompter.LastInfo().startsWith("连接时失败,提示如下:\r\n"));

    // The operator puts a usable database file in place and confirms the dialog.
    shown = 0;
    EXPECT_TRUE(configer.Connect(
        database,
        [&] {
            ++shown;
            // The dialog swaps in an empty file, which opens as an empty SQLite database on the
            // retry.
            home.Write("lanhe.mdb", QByteArray());
            return true;
        },
        maker));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(database.DataSource(), home.FilePath("lanhe.mdb"));
}

TEST(TDBConfiger, AMissingDefaultDatabaseIsMadeWithoutAQuestionOnlyOnTheFirstStart)
{
    struct TCase
    {
        const char *name;
        bool openedBefore;
        QList<bool> answers; // to "create a new empty database?"
        QString failure;     // of making the file
        bool connected;
        bool made;
        bool asked;
        int dialogs;
    };
    // Trace the rows. On a first start the file is made with no question. On a later start a yes
    // makes it and needs no dialog, while a no opens the dialog once. On a first start whose make
    // fails, the maker is still called, the error is shown and the dialog opens once.
    const TCase cases[] = {
        {"first start", false, {}, QString(), true, true, false, 0},
        {"later start, create", true, {true}, QString(), true, true, true, 0},
        {"later start, choose another", true, {false}, QString(), false, false, true, 1},
        {"first start, making fails", false, {}, "disk full", false, false, false, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TTestHome home;
        home.Write("cfg.ini", QByteArray("[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n") + (c.openedBefore ? "dbOpened=1\r\n" : ""));
        TTestPrompter prompter;
        prompter.Answers = c.answers;
        TFakeFileMaker maker;
        maker.Failure = c.failure;
        TDatabase database("missing-default");
        TDBConfiger configer;
        int dialogs = 0;
        // The comma expression counts each dialog and then answers false, so a failure never
        // retries.
        EXPECT_EQ(configer.Connect(database, [&] { return ++dialogs, false; }, maker), c.connected);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(QFileInfo::exists(home.FilePath("lanhe.mdb")), c.made);
        // The maker is asked only when the operator did not refuse.
        EXPECT_EQ(maker.Made, c.made || !c.failure.isEmpty() ? QStringList{home.FilePath("lanhe.mdb")} : QStringList());
        const QString question = QStringLiteral("没有找到数据库文件:\r\n%1\r\n\r\n要新建一个空的数据库吗?\r\n"
                                                 "选择\"否\"打开数据库连接设置,可以选择其他的数据库.")
                                     .arg(QDir::toNativeSeparators(home.FilePath("lanhe.mdb")));
        EXPECT_EQ(prompter.Texts.contains(question), c.asked);
        if (!c.failure.isEmpty())
            EXPECT_EQ(prompter.Infos, QStringList{"新建数据库失败,提示如下:\r\ndisk full"});
        else
            EXPECT_EQ(prompter.Texts.size(), c.asked ? 1 : 0) << prompter.Texts.join('|').toStdString();
        // Only an opened database makes the next start a later one.
        EXPECT_EQ(TIniFile(home.FilePath("cfg.ini")).ReadBool("db", "dbOpened", false), c.openedBefore || c.connected);
    }
}

TEST(TDBConfiger, AChosenDatabaseFileIsOpenedAsItIsOrNotAtAll)
{
    TTestHome home;
    TTestPrompter prompter;
    TDBConfiger configer;
    configer.ProviderIdx = TDBConfiger::Jet;
    configer.DefaultCon = false;
    configer.JetFile = home.FilePath("chosen.mdb");
    configer.SaveSettings();
    TFakeFileMaker maker;
    TDatabase database("chosen");
    // A chosen file that does not exist is neither made nor replaced by the default, and Connect
    // fails once the dialog declines.
    EXPECT_FALSE(configer.Connect(database, [] { return false; }, maker));
    EXPECT_TRUE(maker.Made.isEmpty());
    EXPECT_FALSE(QFile::exists(home.FilePath("chosen.mdb")));
    EXPECT_FALSE(QFile::exists(home.FilePath("lanhe.mdb")));
}

TEST(TDBConfiger, PostgreSqlSettingsOpenTheServer)
{
    // Without a server the test is skipped, unless LANHE_TEST_REQUIRE_PG turns the skip into a
    // failure.
    if (!PostgresAvailable()) {
        if (!qEnvironmentVariableIsEmpty("LANHE_TEST_REQUIRE_PG"))
            FAIL() << "LANHE_TEST_REQUIRE_PG is set but no PostgreSQL server is named in LANHE_TEST_PG";
        GTEST_SKIP() << "no PostgreSQL server for this run";
    }
    TTestHome home;
    const QString server = qEnvironmentVariable("LANHE_TEST_PG");
    {
        TDBConfiger configer;
        configer.ProviderIdx = TDBConfiger::PostgreSql;
        // LANHE_TEST_PG is read as host:port; a missing port section makes toInt return 0.
        configer.PgServer = server.section(u':', 0, 0);
        configer.PgPort = server.section(u':', 1, 1).toInt();
        configer.PgDb = "postgres";
        configer.PgUser = "postgres";
        configer.SaveSettings();
    }
    TTestPrompter prompter;
    TDatabase database("configured-pg");
    TDBConfiger configer;
    ASSERT_TRUE(configer.Connect(database, [] { return false; }, TFakeFileMaker())) << prompter.LastInfo().toStdString();
    EXPECT_EQ(database.Provider(), "PostgreSQL");
    EXPECT_EQ(database.DataSource(), server.section(u':', 0, 0));
    EXPECT_TRUE(database.IsSqlServer());
}

} // namespace
