/*
 * Tests drive the database-settings dialog through child widgets found by object name, and check
 * the results in the TDBConfiger settings store. Each test builds a TDBConfigFrm, shows it, then
 * inspects or edits its widgets. Confirming is a real mouse click on btnOk, so the dialog's own
 * checks run before anything is saved. Results are checked by rereading a fresh TDBConfiger or by
 * looking for cfg.ini in the test home. Prompter records every message shown, so a test can assert
 * that none appeared or exactly one did. The last test runs ConnectDatabase and answers its modal
 * dialog from a timer.
 */
#include "core/tdatabase.h"
#include "core/tdatabasefilemaker.h"
#include "core/tglobals.h"
#include "core/ui/tdbconfigfrm.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TDBConfigFrmTest : public ::testing::Test
{
protected:
    // The lookup is by object name. A widget renamed in the form makes the test throw here rather
    // than dereference a null pointer.
    template<typename T> static T *Find(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("no widget ") + name);
        return widget;
    }
    static QLineEdit *Edit(QWidget &dialog, const char *name) { return Find<QLineEdit>(dialog, name); }

    // Both members live for the whole test, so every dialog and TDBConfiger made in one test
    // shares the same Home and the same Prompter record.
    TTestHome Home;
    TTestPrompter Prompter;
};

TEST_F(TDBConfigFrmTest, OpensOnTheStoredSettingsAndConfirmingStoresTheFields)
{
    {
        // The inner block finishes writing before the dialog exists, so the dialog can only see
        // what SaveSettings stored.
        TDBConfiger configer;
        configer.ProviderIdx = TDBConfiger::PostgreSql;
        configer.PgServer = "pg.local";
        configer.PgPort = 5433;
        configer.PgPw = "秘密";
        configer.MssqlPort = 1500;
        configer.DefaultCon = false;
        configer.JetFile = "/厂/zr.mdb";
        configer.SaveSettings();
    }
    TDBConfigFrm dialog;
    dialog.show();
    EXPECT_EQ(Find<QComboBox>(dialog, "cbProvider")->currentIndex(), TDBConfiger::PostgreSql);
    // The page stack index is expected to equal the provider index, so the combo and pcParams must
    // be kept in step.
    EXPECT_EQ(Find<QStackedWidget>(dialog, "pcParams")->currentIndex(), TDBConfiger::PostgreSql);
    EXPECT_EQ(Edit(dialog, "edPgServer")->text(), "pg.local");
    EXPECT_EQ(Edit(dialog, "edPgPort")->text(), "5433");
    EXPECT_EQ(Edit(dialog, "edPgPw")->text(), "秘密");
    EXPECT_EQ(Edit(dialog, "edPgPw")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit(dialog, "edMssqlPort")->text(), "1500");
    EXPECT_EQ(Edit(dialog, "edJetFile")->text(), "/厂/zr.mdb");
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkDefaultCon")->isChecked());
    // The stored settings never set chkSmart, and it must come up unchecked.
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkSmart")->isChecked());
    EXPECT_TRUE(dialog.windowTitle().isEmpty());

    Edit(dialog, "edPgDb")->setText("生产");
    // The spaces around 6000 check that the port text is trimmed before it is parsed; the reread
    // PgPort must be exactly 6000.
    Edit(dialog, "edPgPort")->setText(" 6000 ");
    QTest::mouseClick(Find<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No prompt text at all means the settings were accepted silently.
    EXPECT_TRUE(Prompter.Texts.isEmpty());
    // A new TDBConfiger reads the stored settings again, which proves the click wrote them.
    const TDBConfiger reread;
    EXPECT_EQ(reread.PgDb, "生产");
    EXPECT_EQ(reread.PgPort, 6000);
    // The string is built from the reread fields. The Postgres user was never set, so User ID
    // stays empty.
    EXPECT_EQ(reread.GetConnectionString(), "Provider=PostgreSQL;Data Source=pg.local;Port=6000;Initial Catalog=生产;User ID=;Password=秘密;");
}

TEST_F(TDBConfigFrmTest, PortThatIsNotAWholeNumberIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char *field;
        const char *text;
        int page;
    };
    // Each case must be refused: letters, an empty field, a fraction, and 70000, which is above
    // 65535. Switching to the DipService page first shows that the dialog moves back to the page
    // holding the bad field.
    for (const Case &c : {Case{"edMssqlPort", "14x3", TDBConfiger::SqlServer}, Case{"edMssqlPort", "", TDBConfiger::SqlServer},
                          Case{"edPgPort", "5432.5", TDBConfiger::PostgreSql}, Case{"edPgPort", "70000", TDBConfiger::PostgreSql}}) {
        // The prompter outlives each dialog, so its record is cleared per case; exactly one
        // message is expected below.
        Prompter.Infos.clear();
        TDBConfigFrm dialog;
        dialog.show();
        Find<QComboBox>(dialog, "cbProvider")->setCurrentIndex(TDBConfiger::DipService);
        Edit(dialog, c.field)->setText(c.text);
        QTest::mouseClick(Find<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << c.text;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(Prompter.Infos.size(), 1);
        EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("端口\"%1\"无效,请输入 1 到 65535 之间的整数.").arg(c.text));
        // The field in question is on screen.
        EXPECT_EQ(Find<QStackedWidget>(dialog, "pcParams")->currentIndex(), c.page);
        // A refused confirm writes nothing, so cfg.ini must still be absent from the fresh home.
        EXPECT_FALSE(QFile::exists(Home.FilePath("cfg.ini")));
    }
}

TEST_F(TDBConfigFrmTest, ChoosingAProviderShowsItsPage)
{
    TDBConfigFrm dialog;
    dialog.show();
    auto *provider = Find<QComboBox>(dialog, "cbProvider");
    ASSERT_EQ(provider->count(), 4);
    EXPECT_EQ(provider->itemText(2), "Lanhe Dip Provider for Sql Server");
    EXPECT_EQ(provider->itemText(3), "PostgreSQL");
    // Each entry is an edit that sits only on the page of that provider index. Its visibility
    // tells which page is showing.
    const char *fieldOfPage[] = {"edMssqlServer", "edJetFile", "edDipUrl", "edPgServer"};
    // The pages are visited out of order, so every change shows a page other than the one just
    // shown.
    for (int page : {1, 3, 2, 0}) {
        provider->setCurrentIndex(page);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(Edit(dialog, fieldOfPage[other])->isVisible(), other == page) << page << " " << other;
    }
}

TEST_F(TDBConfigFrmTest, UseDefaultConnectionDisablesTheFileFields)
{
    TDBConfigFrm dialog;
    dialog.show();
    auto *useDefault = Find<QCheckBox>(dialog, "chkDefaultCon");
    // On a fresh home with no stored settings, the default connection starts checked.
    EXPECT_TRUE(useDefault->isChecked());
    const QList<QWidget *> fields{Edit(dialog, "edJetFile"), Find<QPushButton>(dialog, "btnJetFile"), Edit(dialog, "edJetUser"),
                                  Edit(dialog, "edJetPw")};
    // Toggling true, false, true checks that enabling and disabling both follow the box, not just
    // its first change.
    for (bool checked : {true, false, true}) {
        useDefault->setChecked(checked);
        for (QWidget *field : fields)
            EXPECT_EQ(field->isEnabled(), !checked) << field->objectName().toStdString();
    }
}

TEST_F(TDBConfigFrmTest, EnterMovesToTheNextField)
{
    TDBConfigFrm dialog;
    dialog.show();
    // Keys sent to the window handle reach the focus widget only while the dialog is the active
    // window.
    QApplication::setActiveWindow(&dialog);
    Edit(dialog, "edMssqlServer")->setFocus();
    // Keys reach the window the way the platform delivers them.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, "edMssqlPort"));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, "edMssqlDb"));
    // On a checkbox, Return must still move focus, yet neither toggle the box nor press btnOk.
    Find<QCheckBox>(dialog, "chkSmart")->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), Find<QCheckBox>(dialog, "chkSmart"));
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkSmart")->isChecked());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// A server connection never looks for the embedded database file.
class TUnusedFileMaker : public TDatabaseFileMaker
{
public:
    // Any lookup records a failure but still returns, so the test can go on.
    bool IsMissing(const QString &) const override
    {
        ADD_FAILURE() << "the default database file was looked for";
        return false;
    }
    void Create(const QString &) const override { ADD_FAILURE() << "a database file was made"; }
};

TEST_F(TDBConfigFrmTest, ConnectDatabaseWithoutSettingsOffersTheSqlServerPage)
{
    TDatabase database("dialog-loop");
    Database = &database;
    int offered = 0;
    // answer reschedules itself every 10 ms until ConnectDatabase's modal dialog is up. Then it
    // checks the SQL Server defaults and cancels. Declaring it as a std::function lets the lambda
    // refer to itself through the captured reference.
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<TDBConfigFrm *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        ++offered;
        EXPECT_EQ(Find<QComboBox>(*dialog, "cbProvider")->currentIndex(), TDBConfiger::SqlServer);
        EXPECT_EQ(Edit(*dialog, "edMssqlPort")->text(), "1433");
        QTest::mouseClick(Find<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
    };
    // The first attempt runs once the modal loop inside ConnectDatabase starts handling events.
    QTimer::singleShot(0, answer);
    // Cancelling the dialog makes ConnectDatabase return false.
    EXPECT_FALSE(ConnectDatabase(TUnusedFileMaker()));
    // The global is cleared before the local TDatabase it points to goes out of scope.
    Database = nullptr;
    EXPECT_EQ(offered, 1);
    // The cancelled setup still produces exactly one message about the failed connection.
    ASSERT_EQ(Prompter.Infos.size(), 1);
    EXPECT_TRUE(Prompter.LastInfo().startsWith("连接时失败,提示如下:\r\n"));
    EXPECT_FALSE(QFile::exists(Home.FilePath("cfg.ini")));
}

} // namespace
