/*
 * Checks what opening a database file does to it. Only this program's own schema file is switched
 * to WAL journaling, a newly created file is in WAL mode from the start, and a read-only
 * connection neither writes nor leaves side files. RunDirectly changes files through a separate
 * QSQLITE connection, playing the part of another program, and Read compares raw bytes before and
 * after. The parameterised TSchemaVersionTest then checks RefuseNewer and Damage on each engine.
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"
#include "support/tschemadbtest.h"
#include "support/ttestprompter.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs statements on a file with SQLite alone, as another program would.
void RunDirectly(const QString &path, const QStringList &statements)
{
    {
        // The inner block destroys db and every query before removeDatabase, which Qt requires for
        // the connection to be removed without it still being in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
}

QString JournalMode(TDatabase &database)
{
    QSqlQuery query = database.Select(QStringLiteral("pragma journal_mode"));
    return query.next() ? query.value(0).toString() : QString();
}

TEST(TDatabaseFile, OnlyTheOwnDatabaseHasItsJournalChanged)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath("empty.mdb");
    // A zero-byte file must be opened without being turned into a database, as the final empty
    // Read checks.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString other = folder.filePath("other.db");
    RunDirectly(other, {"create table notes (id integer primary key, text varchar(20))", "insert into notes (text) values ('x')"});
    const QString own = folder.filePath("own.mdb");
    TSchemaCreator::CreateFile(own, TSchema::Current());
    // The own file is forced back to delete mode, so opening it must switch it to wal.
    RunDirectly(own, {"pragma journal_mode=delete"});

    struct Case
    {
        QString path;
        QString mode;
    };
    const Case cases[] = {{empty, "delete"}, {other, "delete"}, {own, "wal"}};
    TTestPrompter prompter;
    for (const Case &c : cases) {
        const QByteArray before = Read(c.path);
        {
            TDatabase database(QStringLiteral("journal"));
            ASSERT_TRUE(database.Open(TSchemaCreator::FileConnectionString(c.path))) << prompter.LastInfo().toStdString();
            EXPECT_EQ(JournalMode(database), c.mode) << c.path.toStdString();
        }
        // Only files that stay in delete mode are compared byte for byte; switching the own file's
        // journal mode is expected to change it.
        if (c.mode != "wal") {
            EXPECT_EQ(Read(c.path), before) << c.path.toStdString();
        }
    }
    EXPECT_TRUE(Read(empty).isEmpty());
}

TEST(TDatabaseFile, ANewDatabaseFileIsInWalModeAtOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("new.mdb");
    TSchemaCreator::CreateFile(path, TSchema::Current());
    const QByteArray header = Read(path).left(20);
    ASSERT_EQ(header.size(), 20);
    // In the SQLite header, bytes 18 and 19 are the write and read format versions, and 2 in both
    // marks a WAL database.
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST(TDatabaseFile, AReadOnlyConnectionRefusesWritesAndLeavesNoFileBeside)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("own.mdb");
    TSchemaCreator::CreateFile(path, TSchema::Current());
    const QByteArray before = Read(path);
    TTestPrompter prompter;
    {
        TDatabase database(QStringLiteral("read-only"));
        ASSERT_TRUE(database.Open(TSchemaCreator::FileConnectionString(path, true))) << prompter.LastInfo().toStdString();
        EXPECT_EQ(TSchemaChecker::StoredVersion(database, TSchema::Current()), TSchema::Current().Version);
        // The write is refused with EDatabaseError through the read-only connection.
        EXPECT_THROW(database.ExecSQL(QStringLiteral("update Company set UseCount=1")), EDatabaseError);
    }
    EXPECT_EQ(Read(path), before);
    // No -wal or -shm file is left beside the database once the connection closes.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"own.mdb"});
}

class TSchemaVersionTest : public TSchemaDbTest
{
};

TEST_P(TSchemaVersionTest, ADatabaseOfANewerReleaseIsRefused)
{
    const int current = TSchema::Current().Version;
    EXPECT_NO_THROW(TSchemaChecker::RefuseNewer(Db()));
    // An older database is the upgrade's to bring forward, not refused here.
    Db().ExecSQL("update schemaversion set Version=:Version", {{"Version", current - 1}});
    EXPECT_NO_THROW(TSchemaChecker::RefuseNewer(Db()));

    Db().ExecSQL("update schemaversion set Version=:Version", {{"Version", current + 1}});
    try {
        TSchemaChecker::RefuseNewer(Db());
        FAIL() << "a database of a newer release was accepted";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("数据库版本(%1)比本程序(%2)新, 请使用新版本的程序.").arg(current + 1).arg(current));
    }
}

TEST_P(TSchemaVersionTest, ASoundDatabaseShowsNoDamage)
{
    EXPECT_EQ(TSchemaChecker::Damage(Db()), QStringList());
}

LANHE_DB_TEST_SUITE(TSchemaVersionTest);

} // namespace
