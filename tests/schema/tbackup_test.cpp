/*
 * Exercises TBackup's backup and restore on every engine the suite runs on, along with
 * TBackupPlan's scheduling and folder rules and TPostgresBackup's reading of a tool's version
 * line. Each parameterised test starts from a schema database supplied by TSchemaDbTest and adds
 * operators with AddOperators. It then judges the outcome by a row count from Count, a file hash
 * from Hash, or the refusal text that What captures. Backups are written only into the fixture's
 * own temporary folder. Checks that need the SQLite file itself, such as its -wal side file, an
 * integrity check or a restore under an open connection, run only when IsPostgres() is false.
 */
#include "core/eerror.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "schema/tbackup.h"
#include "schema/tbackupplan.h"
#include "schema/tpostgresbackup.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "support/tschemadbtest.h"
#include "support/ttesthome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the table's row count, or -1 when the query gives no row, so a count that cannot be read
// never passes as zero.
int Count(TDatabase &database, const QString &table)
{
    QSqlQuery query = database.Select(QStringLiteral("select count(*) from %1").arg(table));
    return query.next() ? query.value(0).toInt() : -1;
}

// SHA-256 of the whole file, or an empty array when the file cannot be opened; equal hashes show a
// file was left byte for byte as it was.
QByteArray Hash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Adds count operators numbered from first, e.g. (1, 200) adds op1 to op200; together with the
// 'sa' operator a new database holds, that makes the 201 rows the tests expect.
void AddOperators(TDatabase &database, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        database.ExecSQL("insert into operator (LoginId, Name) values (:LoginId, :Name)",
                         {{"LoginId", QStringLiteral("op%1").arg(i)}, {"Name", QStringLiteral("操作员%1").arg(i)}});
}

// Runs action and returns the message of the EError it throws, or an empty string when it
// finishes; other exception types pass through to the test.
std::string What(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EError &error) {
        return error.Message().toStdString();
    }
    return {};
}

// Gives each test an empty folder for backup files and the path of the live database file.
class TBackupTest : public TSchemaDbTest
{
protected:
    QString File(const QString &name) const { return m_folder.filePath(name); }
    // Path taken from the Data Source part of the test database's connection string; it is only
    // used where IsPostgres() is false.
    QString LiveFile() const { return TConnectionString(TestDatabase().ConnectionString()).Value("Data Source"); }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so files
    // never carry over between tests.
    QTemporaryDir m_folder;
};

TEST_P(TBackupTest, ABackupHoldsEveryCommittedRowStillInTheLog)
{
    AddOperators(Db(), 1, 200);
    // Another workstation keeps the database open, so nothing folds the log into the file.
    std::unique_ptr<TDatabase> other = TestDatabase().Connect("other");
    // Reading through a second open connection keeps the database in use, so the 201 rows can
    // remain in the -wal file instead of the main file.
    ASSERT_EQ(Count(*other, "operator"), 201);
    if (!IsPostgres()) {
        // A non-empty -wal file shows the committed rows are still in the log, which is exactly
        // what the backup has to capture.
        ASSERT_GT(QFileInfo(LiveFile() + "-wal").size(), 0);
    }

    TBackup(Db()).BackupTo(File("bak.bak"));
    // BackupTo writes into a file named with a .partial suffix first; none may be left behind
    // after a success.
    EXPECT_FALSE(QFileInfo::exists(File("bak.bak.partial")));

    if (!IsPostgres()) {
        TDatabase copy("copy");
        // The second argument true opens the copy read-only, as tdatabasefile_test checks, so
        // inspecting the backup cannot alter it.
        ASSERT_TRUE(copy.Open(TSchemaCreator::FileConnectionString(File("bak.bak"), true)));
        EXPECT_EQ(Count(copy, "operator"), 201);
        // integrity_check answers the single row 'ok' for an intact file.
        QSqlQuery check = copy.Select("pragma integrity_check");
        ASSERT_TRUE(check.next());
        EXPECT_EQ(check.value(0).toString(), "ok");
    }
    // Restored, the rows come back: the backup is whole whatever the engine.
    other.reset();
    // The other connection is closed first and every operator except 'sa' is deleted, so 201 rows
    // after the restore can only have come from the backup.
    Db().Execute("delete from operator where LoginId<>'sa'");
    TBackup(Db()).RestoreFrom(File("bak.bak"));
    EXPECT_EQ(Count(Db(), "operator"), 201);
}

TEST_P(TBackupTest, ARestoreIsNeverUndoneByAnotherConnection)
{
    AddOperators(Db(), 1, 3);
    // The backup holds 'sa' plus op1 to op3, 4 rows; op4 to op8 are added after it, making 9.
    TBackup(Db()).BackupTo(File("bak.bak"));
    AddOperators(Db(), 4, 5);
    std::unique_ptr<TDatabase> other = TestDatabase().Connect("other");
    ASSERT_EQ(Count(*other, "operator"), 9);

    if (IsPostgres()) {
        // pg_restore would wait behind the other session: refused, nothing changed.
        const std::string refusal = What([&] { TBackup(Db()).RestoreFrom(File("bak.bak")); });
        EXPECT_NE(refusal.find("其他连接"), std::string::npos) << refusal;
        EXPECT_EQ(Count(Db(), "operator"), 9);
        other.reset();
        // Once the other session is closed, the same restore succeeds and brings the table back to
        // the 4 backed-up rows.
        TBackup(Db()).RestoreFrom(File("bak.bak"));
        EXPECT_EQ(Count(Db(), "operator"), 4);
        return;
    }
    TBackup(Db()).RestoreFrom(File("bak.bak"));
    EXPECT_EQ(Count(Db(), "operator"), 4);
    // The other connection sees the restored data, writes on it and closes, folding its log
    // into the file; the old rows do not come back.
    EXPECT_EQ(Count(*other, "operator"), 4);
    // The other connection adds op20 on top of the restored rows, so 5 rows is the expected
    // result; had its old log been folded back in, op4 to op8 would reappear.
    AddOperators(*other, 20, 1);
    other.reset();
    // The test's own connection is closed as well, so the fresh connection sees only what the file
    // holds.
    Db().SetConnected(false);
    TDatabase reopened("reopened");
    ASSERT_TRUE(reopened.Open(TestDatabase().ConnectionString()));
    EXPECT_EQ(Count(reopened, "operator"), 5);
    // op8 was added after the backup, so finding none of it shows the pre-restore rows did not
    // come back.
    QSqlQuery gone = reopened.Select("select count(*) from operator where LoginId='op8'");
    ASSERT_TRUE(gone.next());
    EXPECT_EQ(gone.value(0).toInt(), 0);
}

TEST_P(TBackupTest, RefusesSourcesThatAreNoBackupOfOursAndChangesNothing)
{
    AddOperators(Db(), 1, 2);
    // A backup of a newer program: its schema version is above ours.
    const int current = TSchema::Current().Version;
    // The version is raised above Current only for the backup and then put back, so newer.bak
    // looks like a newer program's backup while the live database stays current.
    Db().ExecSQL("update schemaversion set Version=:Version", {{"Version", current + 1}});
    TBackup(Db()).BackupTo(File("newer.bak"));
    Db().ExecSQL("update schemaversion set Version=:Version", {{"Version", current}});

    // A plain text file that is no database at all.
    QFile text(File("notes.bak"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("这不是备份文件\r\n");
    text.close();
    QFile jet(File("old.bak"));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // A file that begins with a fixed header, which RestoreFrom must name as an older database
    // format rather than as an unknown file.
    jet.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2048, '\0'));
    jet.close();

    struct Case
    {
        QString file;
        std::string expected;
    };
    // Each case pairs a file with a fragment of its expected refusal; missing.bak is never
    // created, and the two engines word that refusal differently.
    const Case cases[] = {
        {File("notes.bak"), "不是本系统"},
        {File("old.bak"), "是旧版 Access 数据库"},
        {File("newer.bak"), QStringLiteral("数据库版本(%1)比本程序(%2)新").arg(current + 1).arg(current).toStdString()},
        {File("missing.bak"), IsPostgres() ? "无法读取文件" : "数据库文件不存在"},
    };
    for (const Case &c : cases) {
        const std::string refusal = What([&] { TBackup(Db()).RestoreFrom(c.file); });
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.file.toStdString() << ": " << refusal;
        // 'sa', op1 and op2 must survive every refused restore.
        EXPECT_EQ(Count(Db(), "operator"), 3) << c.file.toStdString();
    }
    if (!IsPostgres()) {
        // An SQLite file of another program.
        TDatabase stranger("stranger");
        // Creates an empty file, then opens it and adds an unrelated table, giving a valid
        // database that lacks this program's schema.
        QFile(File("stranger.bak")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(stranger.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + File("stranger.bak")));
        stranger.Execute("create table notes (id integer)");
        // The stranger connection is closed before RestoreFrom reads the file.
        stranger.SetConnected(false);
        const std::string refusal = What([&] { TBackup(Db()).RestoreFrom(File("stranger.bak")); });
        EXPECT_NE(refusal.find("不是本系统的数据库文件"), std::string::npos) << refusal;
        EXPECT_EQ(Count(Db(), "operator"), 3);
    }
}

TEST_P(TBackupTest, AFailedBackupKeepsTheEarlierFileOfTheDay)
{
    TBackup(Db()).BackupTo(File("bak.bak"));
    // Hash of the first, successful backup; every failed attempt after it must leave that file
    // unchanged.
    const QByteArray earlier = Hash(File("bak.bak"));
    // Nothing can be written where the temporary file goes.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("bak.bak.partial"));
    // The new row makes the database differ from bak.bak, so any overwrite would change the hash.
    AddOperators(Db(), 1, 1);
    EXPECT_FALSE(What([&] { TBackup(Db()).BackupTo(File("bak.bak")); }).empty());
    EXPECT_EQ(Hash(File("bak.bak")), earlier);

    // A target inside a folder that does not exist is refused with a missing-folder message.
    EXPECT_NE(What([&] { TBackup(Db()).BackupTo(File("nofolder/bak.bak")); }).find("目录不存在"), std::string::npos);
    if (IsPostgres()) {
        // A pg_dump older than the server cannot write its format: refused with the reason.
        QTemporaryDir bin;
        // A shell script named pg_dump that only prints an old version line; putting its folder
        // first on PATH makes TBackup find it ahead of the real tool.
        QFile tool(bin.filePath("pg_dump"));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\necho 'pg_dump (PostgreSQL) 9.6.24'\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
        const std::string refusal = What([&] { TBackup(Db()).BackupTo(File("bak.bak")); });
        // PATH is restored right after the call so later steps and tests reach the real tools.
        qputenv("PATH", path);
        EXPECT_NE(refusal.find("比数据库服务器"), std::string::npos) << refusal;
        EXPECT_EQ(Hash(File("bak.bak")), earlier);
    }
    if (!IsPostgres()) {
        const QByteArray live = Hash(LiveFile());
        // Backing up onto the live file itself is refused, and the database keeps its 2 rows, 'sa'
        // and op1.
        const std::string refusal = What([&] { TBackup(Db()).BackupTo(LiveFile()); });
        EXPECT_NE(refusal.find("不能备份到正在使用的数据库文件"), std::string::npos) << refusal;
        EXPECT_EQ(Count(Db(), "operator"), 2);
    }
}

TEST_P(TBackupTest, ThePlanIsSavedIntoAnEmptyTableAndDecidesTheShutdownBackup)
{
    TTestHome home;
    // The backup table is emptied so Save has to insert the row; a count of 1 afterwards shows
    // exactly one row was written.
    Db().Execute("delete from [backup]");
    TBackupPlan plan;
    plan.TypeId = TBackupPlan::EveryExit;
    plan.BackDir = QDir::toNativeSeparators(m_folder.path());
    plan.Save(Db());
    const TBackupPlan stored = TBackupPlan::Load(Db());
    EXPECT_EQ(stored.TypeId, TBackupPlan::EveryExit);
    // The folder was saved with native separators and comes back from Load with '/' separators and
    // a trailing '/'.
    EXPECT_EQ(stored.BackDir, m_folder.path() + "/");
    EXPECT_EQ(Count(Db(), "[backup]"), 1);

    const QDate tuesday(2012, 1, 3);
    // With EveryExit, AutoBackup writes the day's file into the plan's folder.
    EXPECT_TRUE(TBackup(Db()).AutoBackup(tuesday));
    EXPECT_TRUE(QFileInfo::exists(File("bak20120103.bak")));

    struct Case
    {
        int typeId;
        QDate day;
        bool due;
    };
    // Never is never due, Mondays only on a Monday, FirstOfMonth only on the 1st, and EveryExit on
    // any day.
    const Case cases[] = {{TBackupPlan::Never, QDate(2012, 1, 2), false},        {TBackupPlan::Mondays, QDate(2012, 1, 2), true},
                          {TBackupPlan::Mondays, tuesday, false},                {TBackupPlan::FirstOfMonth, QDate(2012, 2, 1), true},
                          {TBackupPlan::FirstOfMonth, QDate(2012, 2, 2), false}, {TBackupPlan::EveryExit, tuesday, true}};
    for (const Case &c : cases) {
        plan.TypeId = c.typeId;
        EXPECT_EQ(plan.DueOn(c.day), c.due) << c.typeId << " " << c.day.toString(Qt::ISODate).toStdString();
    }
    plan.TypeId = TBackupPlan::Mondays;
    plan.Save(Db());
    // Under Mondays on a day that is not a Monday, AutoBackup still returns true but writes no
    // file, so true means nothing failed rather than that a backup was made.
    EXPECT_TRUE(TBackup(Db()).AutoBackup(QDate(2012, 1, 10)));
    EXPECT_FALSE(QFileInfo::exists(File("bak20120110.bak")));

    // A folder that does not exist: the shutdown shows why and goes on.
    plan.TypeId = TBackupPlan::EveryExit;
    plan.BackDir = File("gone");
    plan.Save(Db());
    // A missing folder makes AutoBackup return false and leave the reason with the prompter
    // instead of throwing.
    EXPECT_FALSE(TBackup(Db()).AutoBackup(tuesday));
    EXPECT_TRUE(Prompter.LastInfo().contains("目录不存在")) << Prompter.LastInfo().toStdString();
}

// Instantiates the TEST_P cases above for the suite's database engines.
LANHE_DB_TEST_SUITE(TBackupTest);

// WithTrailingSeparator adds one separator in the style already typed, so an empty entry becomes a
// lone backslash; Folder resolves empty and relative entries against the home folder.
TEST(TBackupPlan, FoldersTakeEitherSeparatorAndEmptyIsTheProgramFolder)
{
    TTestHome home;
    struct Case
    {
        QString entered;
        QString stored;
        QString folder;
    };
    const Case cases[] = {
        {"D:\\data", "D:\\data\\", {}},
        {"D:\\data\\", "D:\\data\\", {}},
        {"", "\\", QDir::cleanPath(home.FilePath("."))},
        {"/srv/bak", "/srv/bak/", "/srv/bak"},
        {"bak\\daily", "bak\\daily\\", home.FilePath("bak/daily")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TBackupPlan::WithTrailingSeparator(c.entered), c.stored) << c.entered.toStdString();
        // Cases without an expected folder only check the stored form.
        if (c.folder.isEmpty())
            continue;
        TBackupPlan plan;
        plan.BackDir = c.stored;
        EXPECT_EQ(QDir::cleanPath(plan.Folder()), QDir::cleanPath(c.folder)) << c.entered.toStdString();
    }
    TBackupPlan plan;
    plan.BackDir = "/srv/bak/";
    // FileFor joins the stored folder with "bak", the day as yyyyMMdd digits and ".bak".
    EXPECT_EQ(plan.FileFor(QDate(2012, 1, 4)), "/srv/bak/bak20120104.bak");
}

TEST(TPostgresBackup, ReadsTheToolsMajorVersion)
{
    // Yields the major number of the version line, e.g. 15 from 15.6 and 9 from 9.6.24, and 0 for
    // output that holds no version.
    EXPECT_EQ(TPostgresBackup::ToolMajorVersion("pg_dump (PostgreSQL) 15.6 (Debian 15.6-0+deb12u1)"), 15);
    EXPECT_EQ(TPostgresBackup::ToolMajorVersion("pg_restore (PostgreSQL) 9.6.24"), 9);
    EXPECT_EQ(TPostgresBackup::ToolMajorVersion("bash: pg_dump: command not found"), 0);
}

} // namespace
