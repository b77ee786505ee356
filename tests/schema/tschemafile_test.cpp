/*
 * Tests how TSchemaCreator handles database files. IsEmptyFile must count only a zero-byte file or
 * a SQLite file with no tables as empty, and must never change the file it inspects. CreateFile
 * builds the current schema through side files ending in ".creating", ".creating-journal" and
 * ".creating-wal", and none of them may remain afterwards. IsComplete and WriteTable both open a
 * file on a TDatabase through TSchemaCreator::FileConnectionString: the first checks it against
 * TSchema::Current, the second adds a table so the file no longer counts as empty. Each test works
 * in its own TTestHome folder.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A 20-byte prefix followed by 500 filler bytes gives a file that has bytes but is not SQLite; the
// cases below expect it to count as not empty and to be refused.
const QByteArray JetFile = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(500, '\2');

bool IsComplete(const QString &path)
{
    TDatabase database("file-check");
    // Complete means the file opens and the checker reports no differences; a failed open
    // short-circuits to false without running the checker.
    return database.Open(TSchemaCreator::FileConnectionString(path))
           && TSchemaChecker::Check(database, TSchema::Current()).isEmpty();
}

void WriteTable(const QString &path)
{
    TDatabase database("file-table");
    // ASSERT_TRUE in a void helper returns only from the helper, and the test goes on; the table
    // created here makes the file count as holding something.
    ASSERT_TRUE(database.Open(TSchemaCreator::FileConnectionString(path)));
    database.Execute("create table notes (Id integer)");
}

TEST(TSchemaFile, OnlyAFileWithoutBytesOrWithoutTablesIsEmpty)
{
    TTestHome home;
    home.Write("none.mdb", QByteArray());
    home.WriteEmptySqliteFile("sqlite.mdb");
    // Pins the size of the empty SQLite file, so the "sqlite.mdb" case really has bytes and
    // differs from the zero-byte "none.mdb".
    ASSERT_EQ(QFileInfo(home.FilePath("sqlite.mdb")).size(), 4096);
    home.WriteEmptySqliteFile("table.mdb");
    WriteTable(home.FilePath("table.mdb"));
    home.Write("text.mdb", "not a database");
    home.Write("jet.mdb", JetFile);
    const std::pair<const char *, bool> cases[] = {{"none.mdb", true},  {"sqlite.mdb", true}, {"table.mdb", false},
                                                   {"text.mdb", false}, {"jet.mdb", false},   {"missing.mdb", false}};
    // Each case also compares the contents before and after the check, so IsEmptyFile must read
    // without writing; a path that does not exist counts as not empty.
    for (const auto &[name, empty] : cases) {
        const QByteArray before = home.Read(name);
        EXPECT_EQ(TSchemaCreator::IsEmptyFile(home.FilePath(name)), empty) << name;
        EXPECT_EQ(home.Read(name), before) << name;
    }
}

TEST(TSchemaFile, ANewFileAppearsOnlyCompleteAndAnEmptyOneIsFilled)
{
    TTestHome home;
    TTestPrompter prompter;
    // What a creation killed before its commit left beside the file.
    home.Write("new.mdb.creating", "half written");
    home.Write("new.mdb.creating-journal", "stale");
    home.Write("old.mdb", QByteArray());
    home.WriteEmptySqliteFile("empty.mdb");
    // A folder name with leading and trailing spaces, a semicolon and non-ASCII characters, which
    // must reach the connection string intact.
    ASSERT_TRUE(QDir().mkpath(home.FilePath(" 厂;数据 ")));
    // Covers a fresh path with stale leftovers beside it, a zero-byte file and an empty SQLite
    // file; all four must end complete, with none of the three side files left.
    for (const char *name : {"new.mdb", "old.mdb", "empty.mdb", " 厂;数据 /lanhe.mdb"}) {
        const QString path = home.FilePath(name);
        TSchemaCreator::CreateFile(path, TSchema::Current());
        EXPECT_TRUE(IsComplete(path)) << name;
        for (const char *left : {".creating", ".creating-journal", ".creating-wal"})
            EXPECT_FALSE(QFileInfo::exists(path + left)) << name << left;
    }
    // Creation must never prompt; any text shown is printed joined by "|".
    EXPECT_TRUE(prompter.Texts.isEmpty()) << prompter.Texts.join('|').toStdString();
}

TEST(TSchemaFile, AFileThatHoldsAnythingIsRefusedUnchanged)
{
    TTestHome home;
    TTestPrompter prompter;
    home.WriteEmptySqliteFile("table.mdb");
    WriteTable(home.FilePath("table.mdb"));
    home.Write("jet.mdb", JetFile);
    for (const char *name : {"table.mdb", "jet.mdb"}) {
        const QByteArray before = home.Read(name);
        // Refusal throws EError and leaves the file's bytes unchanged, with no ".creating" file
        // beside it.
        EXPECT_THROW(TSchemaCreator::CreateFile(home.FilePath(name), TSchema::Current()), EError) << name;
        EXPECT_EQ(home.Read(name), before) << name;
        EXPECT_FALSE(QFileInfo::exists(home.FilePath(name) + ".creating")) << name;
    }
}

TEST(TSchemaFile, AFailedCreationLeavesNoFile)
{
    TTestHome home;
    const QString path = home.FilePath("missing-folder/lanhe.mdb");
    try {
        TSchemaCreator::CreateFile(path, TSchema::Current());
        ADD_FAILURE() << "created in a missing folder";
    } catch (const EError &error) {
        // The error message must name the path in native separators.
        EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(path))) << error.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + ".creating"));
}

} // namespace
