/*
 * Drives TCompanyInfoFrm through EditCompany while it is shown modally. Each lambda given to
 * TSteps acts on one showing of the dialog in turn, and Shown() counts the showings. SetUp writes
 * a known Company row, installs a logged-in operator and reloads CurrentCompany. After each test
 * the file checks what EditCompany returned, the columns read by Stored, the global company object
 * and what Prompter recorded.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tzredit.h"
#include "support/tmodalsteps.h"
#include "support/tsettingsdbtest.h"
#include "support/ttesthome.h"
#include "users/tcompany.h"
#include "users/toperator.h"
#include "users/ui/tcompanyinfofrm.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using TSteps = TModalSteps<TCompanyInfoFrm>;

TzrEdit *Edit(TCompanyInfoFrm &dialog, const char *name)
{
    // Looks a box up by its object name; Qt returns nullptr when nothing matches.
    return dialog.findChild<TzrEdit *>(name);
}

class TCompanyInfoFrmTest : public TSettingsDbTest
{
protected:
    // The base SetUp must run first so Db() is ready. The row is then overwritten and
    // CurrentCompany reloaded, so the object and the row start out equal.
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        Db().Execute("update Company set CompanyName='岚禾机械', Manager='张三', Tel='0571-1', Fax='0571-2', "
                     "Address='杭州', Zip='310000', Profile='五金'");
        m_operator.LoginId = "wang";
        m_operator.Rights = ",10000,";
        CurrentOperator = &m_operator;
        CurrentCompany->LoadCompany();
    }

    // CurrentOperator is cleared before the base teardown, so the global no longer points at this
    // fixture's member once the fixture is gone.
    void TearDown() override
    {
        CurrentOperator = nullptr;
        TSettingsDbTest::TearDown();
    }

    // Reads the column from the first row, or returns "no row" if the table is empty. The column
    // name is joined straight into the SQL, so only fixed names are passed in.
    QString Stored(const QString &column)
    {
        QSqlQuery query = Db().Select("select " + column + " from Company");
        return query.next() ? query.value(0).toString() : QString("no row");
    }

    // EditCompany edits this global object, and the tests compare it with the stored row.
    static TCompany &Company() { return *CurrentCompany; }

    TTestHome m_home;
    TOperator m_operator;

};

TEST_P(TCompanyInfoFrmTest, ShowsTheCompanyInItsBoxesAndSavesWhatIsConfirmed)
{
    TSteps steps({[](TCompanyInfoFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "公司信息");
        EXPECT_EQ(dialog.OkButton()->text(), "确定(&O)");
        EXPECT_EQ(dialog.CancelButton()->text(), "取消");
        EXPECT_EQ(dialog.HelpButton()->text(), "帮助");
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        // Labels and boxes in tab order: Tab and Enter walk them from the company name on.
        auto *form = qobject_cast<QFormLayout *>(dialog.findChild<QWidget *>("edCompanyName")->parentWidget()->layout());
        QStringList labels;
        for (int row = 0; row < form->rowCount(); ++row)
            labels << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
        EXPECT_EQ(labels, QStringList({"企业名称", "负责人", "联系电话", "传真号码", "地址", "邮编", "公司简介"}));
        QStringList visited;
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Edit(dialog, "edCompanyName")->setFocus();
        // Even presses send Return and odd presses send Tab. Six presses therefore visit seven
        // boxes, which shows that both keys move focus forward.
        for (int i = 0; i < 6; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Return);
        }
        visited << QApplication::focusWidget()->objectName();
        EXPECT_EQ(visited, QStringList({"edCompanyName", "edLawman", "edTel", "edFax", "edAddress", "edZip", "edProfile"}));
        EXPECT_EQ(dialog.CompanyName(), "岚禾机械");
        EXPECT_EQ(dialog.Lawman(), "张三");
        EXPECT_EQ(dialog.Tel(), "0571-1");
        EXPECT_EQ(dialog.Fax(), "0571-2");
        EXPECT_EQ(dialog.Address(), "杭州");
        EXPECT_EQ(dialog.Zip(), "310000");
        EXPECT_EQ(dialog.Profile(), "五金");
        dialog.SetCompanyName("岚禾机械制造有限公司");
        Edit(dialog, "edLawman")->clear();
        // keyClicks goes through the box's own key handling, unlike the setters used for the name
        // and profile.
        QTest::keyClicks(Edit(dialog, "edLawman"), "Li Si");
        dialog.SetProfile("第一行\n第二行");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    // In editable mode, OK returns true and saves only what changed; Tel keeps the value it had
    // before.
    EXPECT_TRUE(TCompanyInfoFrm::EditCompany(Company(), false));
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(Stored("CompanyName"), "岚禾机械制造有限公司");
    EXPECT_EQ(Stored("Manager"), "Li Si");
    EXPECT_EQ(Stored("Profile"), "第一行\n第二行");
    EXPECT_EQ(Stored("Tel"), "0571-1");
    EXPECT_EQ(Company().Manager, "Li Si");
    // Prompter recorded no text, so the save raised no message.
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TCompanyInfoFrmTest, ReadOnlyDialogOfTheAboutBoxHasOkDisabledAndCancelKeepsEverything)
{
    TSteps steps({[](TCompanyInfoFrm &dialog) {
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_TRUE(dialog.CancelButton()->isEnabled());
        EXPECT_EQ(dialog.CompanyName(), "岚禾机械");
        dialog.SetCompanyName("别的公司");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }});
    // Passing true opens the dialog read-only. Cancel returns false, and the name typed into the
    // box reaches neither the object nor the row.
    EXPECT_FALSE(TCompanyInfoFrm::EditCompany(Company(), true));
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(Company().CompanyName, "岚禾机械");
    EXPECT_EQ(Stored("CompanyName"), "岚禾机械");
}

TEST_P(TCompanyInfoFrmTest, FailedSaveShowsTheErrorReloadsAndOffersTheDialogAgain)
{
    // The boxes hold no more than the columns, so the database is made to refuse one name.
    Db().Execute(IsPostgres() ? "create function refuse_name() returns trigger language plpgsql as $$ begin "
                                "if new.CompanyName = '拒绝' then raise exception 'refused'; end if; return new; end $$"
                              : "create trigger refuse_name before update on Company when new.CompanyName = '拒绝' "
                                "begin select raise(abort, 'refused'); end");
    // PostgreSQL needs the trigger function and the trigger as separate statements, whereas the
    // other branch puts the condition in a single trigger.
    if (IsPostgres())
        Db().Execute("create trigger refuse_name before update on Company for each row execute function refuse_name()");
    // The first showing hits the refused name. The second is the dialog offered again after the
    // error.
    TSteps steps({[&](TCompanyInfoFrm &dialog) {
                      dialog.SetCompanyName("拒绝");
                      dialog.SetTel("0571-9");
                      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                  },
                  [&](TCompanyInfoFrm &dialog) {
                      // The error was shown and the object matches the database again, while
                      // the dialog still shows what was typed.
                      EXPECT_EQ(Prompter.Infos.size(), 1);
                      EXPECT_EQ(Company().CompanyName, "岚禾机械");
                      EXPECT_EQ(Company().Tel, "0571-1");
                      EXPECT_EQ(dialog.CompanyName(), "拒绝");
                      EXPECT_EQ(dialog.Tel(), "0571-9");
                      dialog.SetCompanyName("岚禾机械厂");
                      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                  }});
    // The second OK saves the new name together with the Tel typed during the first showing,
    // because the dialog kept its boxes.
    EXPECT_TRUE(TCompanyInfoFrm::EditCompany(Company(), false));
    EXPECT_EQ(steps.Shown(), 2);
    ASSERT_EQ(Prompter.Infos.size(), 1);
    // The recorded error contains the failing update statement.
    EXPECT_TRUE(Prompter.Infos[0].contains("update Company set")) << Prompter.Infos[0].toStdString();
    EXPECT_EQ(Stored("CompanyName"), "岚禾机械厂");
    EXPECT_EQ(Stored("Tel"), "0571-9");
    EXPECT_EQ(Company().Tel, "0571-9");
}

TEST_P(TCompanyInfoFrmTest, BoxesHoldNoMoreThanTheirColumnsAndAFullBoxIsSaved)
{
    // A character outside the basic plane is one character to both engines, two to UTF-16.
    const QString wide = QString::fromUcs4(U"\U00020000");
    const QString full = wide + QString(99, QChar(u'岚'));
    TSteps steps({[&](TCompanyInfoFrm &dialog) {
        TzrEdit *name = Edit(dialog, "edCompanyName");
        name->clear();
        QTest::keyClicks(name, QString(103, QChar(u'a')));
        EXPECT_EQ(dialog.CompanyName(), QString(100, QChar(u'a'))) << "typing stops at the column's length";

        name->clear();
        QApplication::clipboard()->setText(QString(103, QChar(u'厂')));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dialog.CompanyName(), QString(100, QChar(u'厂'))) << "a paste is cut at the column's length";

        // What was there stays; what goes beyond is cut from the inserted text.
        name->setText(full);
        EXPECT_EQ(dialog.CompanyName(), full);
        // Position 2 falls after the surrogate pair. The inserted "x" would go past the limit, so
        // it is cut away and the text stays unchanged.
        name->setCursorPosition(2);
        QTest::keyClicks(name, QStringLiteral("x"));
        EXPECT_EQ(dialog.CompanyName(), full);

        // The setter trims to the box's limit as well: of the 25 digits, only the first 20 remain.
        dialog.SetZip(QStringLiteral("3100001234567890123456789"));
        EXPECT_EQ(dialog.Zip(), QStringLiteral("31000012345678901234"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    EXPECT_TRUE(TCompanyInfoFrm::EditCompany(Company(), false));
    EXPECT_EQ(steps.Shown(), 1);
    // A box filled to its limit, including the wide character, saves with no message.
    EXPECT_TRUE(Prompter.Texts.isEmpty()) << Prompter.Texts.join("|").toStdString();
    EXPECT_EQ(Stored("CompanyName"), full);
    EXPECT_EQ(Stored("Zip"), QStringLiteral("31000012345678901234"));
}

LANHE_DB_TEST_SUITE(TCompanyInfoFrmTest);

} // namespace
