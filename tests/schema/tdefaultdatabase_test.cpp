/*
 * Covers CreateDefaultIfMissing. Only when the file is absent does it build a current-schema
 * database and tell the operator once. For any existing file, whatever it holds, it returns false
 * and leaves the file untouched. On failure it reports through the prompter and leaves no partial
 * file. TTestPrompter records what would be shown, so the size of Infos proves how many messages
 * appeared.
 */
#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"
#include "support/ttestprompter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(TDefaultDatabase, AMissingFileIsCreatedAndTheOperatorToldOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("lanhe.mdb");
    TTestPrompter prompter;

    EXPECT_TRUE(TSchemaCreator::CreateDefaultIfMissing(path));
    ASSERT_EQ(prompter.Infos.size(), 1);
    EXPECT_TRUE(prompter.LastInfo().contains("lanhe.mdb")) << prompter.LastInfo().toStdString();
    {
        TDatabase database("default-check");
        ASSERT_TRUE(database.Open(TSchemaCreator::FileConnectionString(path)));
        // The created file passes the full schema check with no problems.
        EXPECT_TRUE(TSchemaChecker::Check(database, TSchema::Current()).isEmpty());
    }

    const QByteArray bytes = Read(path);
    // A second call finds the file, so it neither writes to it nor prompts again.
    EXPECT_FALSE(TSchemaCreator::CreateDefaultIfMissing(path));
    EXPECT_EQ(prompter.Infos.size(), 1);
    EXPECT_EQ(Read(path), bytes);
}

TEST(TDefaultDatabase, AnExistingFileIsNeverChanged)
{
    QTemporaryDir folder;
    const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(500, '\2');
    // Empty, plain-text and older-format contents must each stay exactly as written, modification
    // time included.
    const QByteArray contents[] = {QByteArray(), QByteArray("not a database"), jet};
    TTestPrompter prompter;
    int n = 0;
    for (const QByteArray &content : contents) {
        const QString path = folder.filePath(QStringLiteral("db%1.mdb").arg(++n));
        Write(path, content);
        const QDateTime modified = QFileInfo(path).lastModified();
        EXPECT_FALSE(TSchemaCreator::CreateDefaultIfMissing(path));
        EXPECT_EQ(Read(path), content);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    }
    EXPECT_TRUE(prompter.Texts.isEmpty());
}

TEST(TDefaultDatabase, AFailedCreationIsShownAndLeavesNoFile)
{
    QTemporaryDir folder;
    // A path inside a folder that does not exist makes the creation fail.
    const QString path = folder.filePath("missing-folder/lanhe.mdb");
    TTestPrompter prompter;
    EXPECT_FALSE(TSchemaCreator::CreateDefaultIfMissing(path));
    ASSERT_EQ(prompter.Infos.size(), 1);
    EXPECT_TRUE(prompter.LastInfo().startsWith(QStringLiteral("新建数据库失败"))) << prompter.LastInfo().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
