#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "support/tdbtest.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

struct TRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

TRun RunAdmin(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(LANHE_ADMIN), args);
    TRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The tool on the test database of each engine: the SQLite test database is a new, empty file.
class TLanheAdminTest : public TDbTest
{
protected:
    QStringList Target(bool withProvider = true) const
    {
        const QString connection = TestDatabase().ConnectionString();
        if (!IsPostgres())
            return {TConnectionString(connection).Value("Data Source")};
        return {"--postgres", withProvider ? connection : QString(connection).remove("Provider=PostgreSQL;")};
    }
};

TEST_P(TLanheAdminTest, CreateAndCheckRoundTrip)
{
    TRun run = RunAdmin(QStringList{"create"} + Target(false));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已新建数据库"))) << run.out.toStdString();

    run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("完整"))) << run.out.toStdString();

    QSqlQuery query = Db().Select("select LoginId from operator");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "sa");
    query.finish();

    run = RunAdmin(QStringList{"create"} + Target());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("已经有"))) << run.err.toStdString();

    Db().Execute("drop view ProductBomView");
    Db().Execute("alter table materialsapp drop column Cancelman");
    run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("ProductBomView")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Cancelman")) << run.out.toStdString();
}

LANHE_DB_TEST_SUITE(TLanheAdminTest);

TEST(TLanheAdmin, ExplainsItselfAndRefusesWrongUse)
{
    TRun run = RunAdmin({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *text : {"lanhe-admin create <", "create --postgres", "check <", "check --postgres", "退出码"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;

    struct Case
    {
        QStringList args;
        const char *message;
    };
    const Case cases[] = {
        {{}, "缺少命令"},
        {{"drop", "x.mdb"}, "未知的命令"},
        {{"create"}, "需要一个数据库文件"},
        {{"check", "a.mdb", "b.mdb"}, "需要一个数据库文件"},
        {{"check", "--postgres", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb"}, "只能用于 PostgreSQL"},
    };
    for (const Case &c : cases) {
        run = RunAdmin(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

TEST(TLanheAdmin, LeavesFilesItCannotUseAsTheyAre)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("missing.mdb");
    TRun run = RunAdmin({"check", missing});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("不存在"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    run = RunAdmin({"create", folder.filePath("no/such/folder/new.mdb")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_FALSE(run.err.isEmpty());

    const QString jet = folder.filePath("old.mdb");
    const QByteArray jetBytes = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\1');
    QFile file(jet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jetBytes);
    file.close();
    run = RunAdmin({"create", jet});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("升级命令"))) << run.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jetBytes);
}

} // namespace
