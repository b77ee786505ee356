/*
 * Drives TStartup::RunConnected against a freshly created database of each engine and checks what
 * the operator sees and what shutdown leaves behind. Start opens the global Database, answers the
 * login dialog through TModalSteps, and lets a 5 ms timer record the running window into Running
 * and then close it. Afterwards the tests read the database through the fixture's own setup
 * connection to find the stored search fields, desktop positions, reports and backups.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tapplication.h"
#include "app/tstartup.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "shell/ui/tmaincommands.h"
#include "support/tdbtest.h"
#include "support/tmodalsteps.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"
#include "users/tkeyvalue2.h"
#include "users/ui/tloginfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What the running program showed, seen once its main window was up and no dialog was open.
struct TRunningState
{
    QString OperatorLabel;
    bool Maximised = false;
    QList<TMainCommand> Opened;
    QStringList Shortcuts;
};

// The start-up after the connection, on a new database of one engine: the login dialog is
// answered by the test, commands of other subsystems are only recorded, and the main window is
// closed by the operator as soon as it runs on its own.
class TStartupSequenceTest : public ::testing::TestWithParam<std::string>
{
protected:
    // Each test and engine gets a new TTestDatabase with the current schema, created through a
    // separate setup connection so the tests can read and write apart from the global Database
    // that Start opens. Set returns the opener it replaced, and they are appended in the order
    // CompanyInfo, Tips, which is the order TearDown reads them back by index.
    void SetUp() override
    {
        m_testDatabase = std::make_unique<TTestDatabase>(GetParam());
        m_setup = m_testDatabase->Connect(QStringLiteral("startupSetup"));
        TSchemaCreator(*m_setup).Create(TSchema::Current());
        for (const TMainCommand command : {TMainCommand::CompanyInfo, TMainCommand::Tips})
            m_previousOpeners.append(TMainCommands::Set(command, [this, command](QWidget *) { Opened.append(command); }));
    }

    // The previous openers go back first, then the setup connection is released before the test
    // database it was opened on.
    void TearDown() override
    {
        TMainCommands::Set(TMainCommand::CompanyInfo, m_previousOpeners.value(0));
        TMainCommands::Set(TMainCommand::Tips, m_previousOpeners.value(1));
        m_setup.reset();
        m_testDatabase.reset();
    }

    void Write(const QString &sql, const TDBParameters &params = {}) { m_setup->Execute(sql, params); }

    // TKeyValue2 works on the global Database, so it is pointed at the setup connection for this
    // one call and put back afterwards.
    void SetDailyTipPrompt(bool prompt)
    {
        TDatabase *previous = Database;
        Database = m_setup.get();
        TKeyValue2().SetDailyTipPrompt(prompt);
        Database = previous;
    }

    // Yields the first column of the first row, or a null QVariant when there is no row, which
    // toInt turns into 0.
    QVariant Read(const QString &sql)
    {
        QSqlQuery query = m_setup->Select(sql);
        return query.next() ? query.value(0) : QVariant();
    }

    // Runs the start-up logging in as `loginId` with an empty password, or cancelling the login
    // dialog for an empty name.
    int Start(const QString &loginId)
    {
        TStartup startup;
        TTestPrompter prompter;
        // RunConnected starts from an open connection, so the global Database is opened on the
        // test database here, apart from the setup connection.
        EXPECT_TRUE(Database->Open(m_testDatabase->ConnectionString()));
        // A single step, so the login dialog is answered once; Shown later tells how many times it
        // appeared.
        TModalSteps<TLoginFrm> login({[loginId](TLoginFrm &dialog) {
            if (loginId.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.findChild<QComboBox *>(QStringLiteral("cbUserId"))->setEditText(loginId);
            dialog.findChild<QLineEdit *>(QStringLiteral("edPasswd"))->clear();
            dialog.accept();
        }});
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget *form = TApplication::MainForm();
            // The snapshot is taken only once the main window runs on its own: visible, with no
            // modal dialog over it, and not yet recorded, so later ticks during shutdown change
            // nothing.
            if (!form || !form->isVisible() || QApplication::activeModalWidget() || Running)
                return;
            QStringList shortcuts;
            const auto *desk = form->findChild<QListWidget *>(QStringLiteral("deskView"));
            for (int row = 0; row < desk->count(); ++row)
                shortcuts << desk->item(row)->text();
            // Opened is copied at this moment, so it holds the commands the start-up ran before
            // the window became idle.
            Running = TRunningState{form->findChild<QLabel *>(QStringLiteral("lbOperator"))->text(),
                                    bool(form->windowState() & Qt::WindowMaximized), Opened, shortcuts};
            // What a browsing screen remembers while the program runs.
            ProductSearchField = 3;
            MaterialSearchField = 5;
            // Closing the main window ends the run; until then the timer keeps firing every 5 ms.
            form->close();
        });
        closer.start(5);
        const int exitCode = startup.RunConnected();
        StillConnected = Database->IsConnected();
        LoginShown = login.Shown();
        return exitCode;
    }

    QList<TMainCommand> Opened;
    std::optional<TRunningState> Running;
    bool StillConnected = true;
    int LoginShown = 0;

private:
    TTestHome m_home;
    std::unique_ptr<TTestDatabase> m_testDatabase;
    std::unique_ptr<TDatabase> m_setup;
    QList<TMainCommands::TOpener> m_previousOpeners;
};

TEST_P(TStartupSequenceTest, LoginShowsTheMaximisedWindowAndClosingStoresAndDisconnects)
{
    EXPECT_EQ(Start(QStringLiteral("sa")), 0);
    EXPECT_EQ(LoginShown, 1);
    ASSERT_TRUE(Running.has_value());
    EXPECT_EQ(Running->OperatorLabel, QStringLiteral("sa"));
    EXPECT_TRUE(Running->Maximised);
    EXPECT_FALSE(StillConnected);
    // KeyIds 101 and 102 hold the 3 and 5 that the closer put into ProductSearchField and
    // MaterialSearchField, so shutdown stored those globals.
    EXPECT_EQ(Read(QStringLiteral("select Vint from keyvalue where KeyId=101")).toInt(), 3);
    EXPECT_EQ(Read(QStringLiteral("select Vint from keyvalue where KeyId=102")).toInt(), 5);
    // A new database prints its master-data and production lists and its document slips at once.
    EXPECT_EQ(Read(QStringLiteral("select count(*) from report where GrpId in (3,4,5,6,7,8,9,10)")).toInt(), 8);
}

TEST_P(TStartupSequenceTest, CancelledLoginEndsWithoutTheEventLoopAfterTheShutdown)
{
    // Plan 1 backs up at every shutdown, also the one of a cancelled login.
    QTemporaryDir backups;
    // Backup plan 1 is pointed at a temporary folder, written with a trailing slash, so the
    // shutdown's backup file can be looked for there.
    Write(QStringLiteral("update [backup] set TypeId=1, BackDir=:BackDir"), {{QStringLiteral("BackDir"), backups.path() + u'/'}});
    EXPECT_EQ(Start(QString()), 0);
    // The backup file is named bak, then today's date as yyyyMMdd, then .bak.
    EXPECT_TRUE(QFileInfo::exists(backups.filePath(QStringLiteral("bak%1.bak").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))))));
    EXPECT_EQ(LoginShown, 1);
    // There is no snapshot, because with the login cancelled the main window never ran, yet the
    // exit code is still 0.
    EXPECT_FALSE(Running.has_value());
    EXPECT_FALSE(StillConnected);
    // The remembered positions went back as they were read.
    EXPECT_EQ(Read(QStringLiteral("select count(*) from keyvalue where KeyId in (101,102)")).toInt(), 2);
}

TEST_P(TStartupSequenceTest, CompanyIsOfferedToRight10000WhileItsNameIsUnderEightBytes)
{
    struct TCase
    {
        QString LoginId;
        QString Rights;
        QString CompanyName;
        bool Offered;
    };
    // sa is offered the company information whenever the name is short, and zhao is offered it
    // because the list holds 10000 as a whole entry. qian's 100001 and 10005 only resemble that
    // entry, so qian is not offered it even with an empty name. In GBK a Chinese character takes
    // two bytes, so 3 × 2 + 1 = 7 stays under eight while 4 × 2 = 8 does not.
    const TCase cases[] = {
        {QStringLiteral("sa"), QString(), QString(), true},
        {QStringLiteral("sa"), QString(), QStringLiteral("岚禾厂A"), true}, // 7 bytes in GBK
        {QStringLiteral("sa"), QString(), QStringLiteral("岚禾机械"), false}, // 8 bytes
        {QStringLiteral("zhao"), QStringLiteral(",1,,10000,"), QString(), true},
        {QStringLiteral("qian"), QStringLiteral(",1,,100001,,10005,"), QString(), false},
    };
    // Both operators get an empty password, since Start clears the password field before
    // accepting.
    Write(QStringLiteral("insert into operator (LoginId,Password,Rights) values ('zhao','',',1,,10000,')"));
    Write(QStringLiteral("insert into operator (LoginId,Password,Rights) values ('qian','',',1,,100001,,10005,')"));
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.LoginId + QLatin1Char(' ') + c.CompanyName).toStdString());
        // The name is changed through the setup connection before each run; an empty name counts
        // as under eight bytes.
        Write(QStringLiteral("update Company set CompanyName=:Name where Id=1"), {{QStringLiteral("Name"), c.CompanyName}});
        // The fixture lives across the loop, so what the previous run recorded is cleared first.
        Opened.clear();
        Running.reset();
        Start(c.LoginId);
        ASSERT_TRUE(Running.has_value());
        EXPECT_EQ(Running->OperatorLabel, c.LoginId);
        EXPECT_EQ(Running->Opened, c.Offered ? QList<TMainCommand>{TMainCommand::CompanyInfo} : QList<TMainCommand>{});
    }
}

TEST_P(TStartupSequenceTest, TipsOpenWhenTheSettingAsksForThem)
{
    // A name of 16 GBK bytes keeps the company information from being offered to sa, so Opened can
    // only hold Tips.
    Write(QStringLiteral("update Company set CompanyName=:Name where Id=1"),
          {{QStringLiteral("Name"), QStringLiteral("岚禾机械有限公司")}});
    for (const bool prompt : {false, true}) {
        SCOPED_TRACE(prompt);
        SetDailyTipPrompt(prompt);
        Opened.clear();
        Running.reset();
        Start(QStringLiteral("sa"));
        ASSERT_TRUE(Running.has_value());
        EXPECT_EQ(Running->Opened, prompt ? QList<TMainCommand>{TMainCommand::Tips} : QList<TMainCommand>{});
    }
}

TEST_P(TStartupSequenceTest, TheDesktopComesBackAtLoginAndIsStoredAtShutdown)
{
    // One unreadable place: that shortcut is placed by the desktop, the others keep theirs.
    Write(QStringLiteral("update operator set Menus=:Menus where LoginId='sa'"),
          {{QStringLiteral("Menus"), QStringLiteral("A=10,20\r\nB=abc\r\nC=30,40")}});
    Start(QStringLiteral("sa"));
    ASSERT_TRUE(Running.has_value());
    EXPECT_EQ(Running->Shortcuts, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const QStringList stored = Read(QStringLiteral("select Menus from operator where LoginId='sa'")).toString().split(QStringLiteral("\r\n"));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0], QStringLiteral("A=10,20"));
    // B had no readable position, so shutdown stored whatever position the desktop gave it, as two
    // integers, while A and C keep theirs.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^B=\\d+,\\d+$")).match(stored[1]).hasMatch()) << stored[1].toStdString();
    EXPECT_EQ(stored[2], QStringLiteral("C=30,40"));

    // A cancelled login stores no desktop.
    Start(QString());
    // Compared with the text the first run stored, joined back with the same CRLF separators.
    EXPECT_EQ(Read(QStringLiteral("select Menus from operator where LoginId='sa'")).toString(), stored.join(QStringLiteral("\r\n")));
}

LANHE_DB_TEST_SUITE(TStartupSequenceTest);

} // namespace
