/*
 * Tests the start-up connect step on the embedded default database, in a temporary program folder.
 * The fixture writes the same cfg.ini before each test, can place the database file in one of
 * three states, and counts the connection dialogs shown. The tests check two things. First, a
 * folder that has never connected gets a new, complete database with no questions. Second, after
 * one successful start, each missing or unusable file is reported with one question, and a file is
 * made only on "yes".
 */
#include "app/tstartup.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tdbconfigfrm.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "support/tmodalsteps.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The connect step of the start-up on the embedded default database, in a program folder of
// the test's own; the connection dialog, when offered, is cancelled.
class TDefaultDatabaseTest : public ::testing::Test
{
protected:
    // The three file states that all count as no usable database: absent, zero bytes, and an
    // SQLite file with no tables.
    enum class TFile { Missing, NoBytes, EmptySqlite };

    void SetUp() override
    {
        Database = &m_database;
        Home.Write("cfg.ini", "[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
    }

    void TearDown() override { Database = nullptr; }

    void Place(TFile file)
    {
        if (file == TFile::NoBytes)
            Home.Write("lanhe.mdb", QByteArray());
        else if (file == TFile::EmptySqlite)
            Home.WriteEmptySqliteFile("lanhe.mdb");
    }

    // Runs the connect step; answers whether it connected, counting the dialogs offered.
    bool Connect()
    {
        // Empty steps: any connection dialog that opens is cancelled, and only counted.
        TModalSteps<TDBConfigFrm> dialogs({});
        const bool connected = TStartup::Connect();
        DialogsShown = dialogs.Shown();
        return connected;
    }

    bool Complete()
    {
        // Complete means connected, with the schema checker finding no differences from the
        // current schema.
        return Database->IsConnected() && TSchemaChecker::Check(*Database, TSchema::Current()).isEmpty();
    }

    QString Question() const
    {
        return QStringLiteral("没有找到数据库文件:\r\n%1\r\n\r\n要新建一个空的数据库吗?\r\n"
                              "选择\"否\"打开数据库连接设置,可以选择其他的数据库.")
            .arg(QDir::toNativeSeparators(Home.FilePath("lanhe.mdb")));
    }

    TTestHome Home;
    TTestPrompter Prompter;
    int DialogsShown = 0;

private:
    TDatabase m_database{QStringLiteral("default-database")};
};

// The numbers are cast to `TFile` in enum order: 0 Missing, 1 NoBytes, 2 EmptySqlite.
const std::pair<const char *, int> Files[] = {{"no file", 0}, {"a file of no bytes", 1}, {"an SQLite file without tables", 2}};

TEST_F(TDefaultDatabaseTest, ABrandNewProgramFolderStartsStraightIntoANewDatabase)
{
    for (const auto &[name, file] : Files) {
        SCOPED_TRACE(name);
        // Each round removes the file and rewrites cfg.ini to the SetUp contents, so each case
        // starts from the same folder.
        Database->SetConnected(false);
        QFile::remove(Home.FilePath("lanhe.mdb"));
        Home.Write("cfg.ini", "[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
        Place(TFile(file));
        Prompter.Texts.clear();
        ASSERT_TRUE(Connect());
        EXPECT_TRUE(Complete());
        EXPECT_TRUE(Prompter.Texts.isEmpty()) << Prompter.Texts.join('|').toStdString();
        EXPECT_EQ(DialogsShown, 0);
        // The temporary ".creating" file must not be left behind once the new database is in
        // place.
        EXPECT_FALSE(QFileInfo::exists(Home.FilePath("lanhe.mdb.creating")));
    }
    // The database opened; the same folder is no longer new, and the file is opened as it is.
    Database->SetConnected(false);
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_F(TDefaultDatabaseTest, AfterTheFirstStartAMissingFileIsReportedAndMadeOnlyWhenAskedFor)
{
    // The first start.
    ASSERT_TRUE(Connect());
    Database->SetConnected(false);
    for (const auto &[name, file] : Files) {
        SCOPED_TRACE(name);
        QFile::remove(Home.FilePath("lanhe.mdb"));
        Place(TFile(file));
        const QByteArray before = Home.Read("lanhe.mdb");

        Prompter.Texts.clear();
        // "No" to the question leads to the connection dialog, which is cancelled, so the connect
        // fails and exactly one dialog is counted.
        Prompter.Answers = {false};
        EXPECT_FALSE(Connect());
        EXPECT_EQ(Prompter.Texts, QStringList{Question()});
        EXPECT_EQ(DialogsShown, 1);
        // The refused case leaves the folder untouched: a missing file stays missing, and the
        // others keep their bytes.
        EXPECT_EQ(QFileInfo::exists(Home.FilePath("lanhe.mdb")), file != 0);
        EXPECT_EQ(Home.Read("lanhe.mdb"), before);

        Prompter.Texts.clear();
        // "Yes" asks the same question, shows no dialog, and ends with a complete new database for
        // every one of the three states.
        Prompter.Answers = {true};
        ASSERT_TRUE(Connect());
        EXPECT_EQ(Prompter.Texts, QStringList{Question()});
        EXPECT_EQ(DialogsShown, 0);
        EXPECT_TRUE(Complete());
        Database->SetConnected(false);
    }
}

} // namespace
