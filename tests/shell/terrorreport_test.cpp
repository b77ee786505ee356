/*
 * Checks the error report end to end: the text lines it builds, the OS description, posting the
 * report to the service, the report dialog, and the command runner's handler that offers the
 * report. The first fixture points the report URL in the test home's cfg.ini at a local HTTP
 * server and clears the current company, restoring it afterwards. Tests read the posted form back
 * through PostedData. The second fixture runs against a database so that a failing query can be
 * traced through the same handler.
 */
#include "core/eerror.h"
#include "core/trecordset.h"
#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "shell/terrorreport.h"
#include "shell/ui/tbuggerfrm.h"
#include "shell/ui/tpubfrm.h"
#include "support/tlocalhttpserver.h"
#include "support/tmodalsteps.h"
#include "support/tsettingsdbtest.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"
#include "users/tcompany.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The report service is a server of the test's own, named in the program folder's cfg.ini.
class TErrorReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is written before each test so SendReport reads the server's URL. A test may
        // overwrite it, as the unreachable-port case does.
        Home.Write("cfg.ini", "[report]\r\nurl=" + Server.Url("/bug").toEncoded() + "\r\n");
        m_previousCompany = CurrentCompany;
        // Cleared so that reports built here show an empty company line unless a test sets one.
        CurrentCompany = nullptr;
    }

    void TearDown() override { CurrentCompany = m_previousCompany; }

    // The field "Data" of the last form posted.
    QString PostedData() const
    {
        // The body is a URL-encoded form. FullyDecoded undoes the percent escapes, so text
        // containing '&', '=', '+' and '%' compares equal to what was sent.
        return QUrlQuery(QString::fromLatin1(Server.LastBody)).queryItemValue("Data", QUrl::FullyDecoded);
    }

    TTestHome Home;
    TTestPrompter Prompter;
    TLocalHttpServer Server;

private:
    TCompany *m_previousCompany = nullptr;
};

TEST_F(TErrorReportTest, ReportLinesPadEveryLabelToOneColumn)
{
    TCompany company;
    company.CompanyName = QStringLiteral("岚禾机械");
    CurrentCompany = &company;
    const TErrorReport::TContext context{QStringLiteral("MaterialsInfoFrm"), QStringLiteral("edName"),
                                         QStringLiteral("EDatabaseError"), QStringLiteral("磁盘已满"),
                                         QDateTime(QDate(2012, 1, 4), QTime(9, 5, 7)),
                                         QStringLiteral("Ubuntu 24.04 LTS Version 6.8 Build 0.45-generic")};
    // Each label is padded to the 17 characters of 'ExceptionDescribe' so the values line up. For
    // example, 'ProductName' has 11 characters and gets 6 spaces. The time prints as yyyy-MM-dd
    // hh:mm:ss, so 9:05:07 becomes 09:05:07.
    const QStringList expected = {
        "运行期异常：",
        "=========================================",
        "ProductName：      " + AppTitle,
        "ProductVersion：   " + AppVersion + " " + AppBuild,
        "OS：               Ubuntu 24.04 LTS Version 6.8 Build 0.45-generic",
        "CompanyName：      岚禾机械",
        "ActiveForm：       MaterialsInfoFrm",
        "ActiveControl：    edName",
        "ExceptionClass：   EDatabaseError",
        "ExceptionDescribe：磁盘已满",
        "ExceptionTime：    2012-01-04 09:05:07",
        "=========================================",
        "",
        "请您选择描述以下问题：",
        "-----------------------------------------",
        "1.出现以异常时,您曾做过哪些操作?",
        "2.您认为是什么原因导致此异常的发生?",
        "3.此异常是否经常发生,是否有规律性?",
        "4.以及其他您需要描述的问题：",
        "",
        "请留下联系方式,以便我们能及时与您联系并请教：",
        "-----------------------------------------",
        "电话：",
        "电子邮件：",
        "QQ：",
        "MSN：",
    };
    EXPECT_EQ(TErrorReport::Lines(context), expected);
    // Start-up has not loaded the company yet: the line stays empty instead of failing.
    CurrentCompany = nullptr;
    // Index 5 is the company line. The padding stays even though the value is empty.
    EXPECT_EQ(TErrorReport::Lines(context)[5], "CompanyName：      ");
}

TEST_F(TErrorReportTest, OsTextFromProductNameAndKernelVersion)
{
    // Kernel '6.8.0-45-generic' gives 'Version 6.8 Build 0.45-generic': the first two numbers,
    // then the third, a dot, and what follows the dash. '6.1' has no third number and gives 'Build
    // 0.'. An empty or 'unknown' kernel gives 'Unknown' and drops the name.
    const struct
    {
        const char *Name;
        const char *Kernel;
        const char *Expected;
    } cases[] = {
        {"Ubuntu 24.04.1 LTS", "6.8.0-45-generic", "Ubuntu 24.04.1 LTS Version 6.8 Build 0.45-generic"},
        {"Debian GNU/Linux 12 (bookworm)", "6.1", "Debian GNU/Linux 12 (bookworm) Version 6.1 Build 0."},
        {"Windows 10 Version 22H2", "10.0.19045", "Windows 10 Version 22H2 Version 10.0 Build 19045."},
        {"Linux", "", "Unknown"},
        {"Linux", "unknown", "Unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TErrorReport::OsText(QString::fromUtf8(c.Name), QString::fromUtf8(c.Kernel)),
                  QString::fromUtf8(c.Expected)) << c.Kernel;
    // The live system's text depends on the machine, so it is only checked for being non-empty.
    EXPECT_FALSE(TErrorReport::SystemOsText().isEmpty());
}

TEST_F(TErrorReportTest, OnlyTheReplyOkCountsAsSent)
{
    const QString text = QStringLiteral("运行期异常：\r\nExceptionDescribe：a&b=c+d 100%");
    const struct
    {
        QByteArray Reply;
        bool Sent;
    } cases[] = {{"ok", true}, {"ok\n", false}, {"OK", false}, {"服务器忙", false}, {"", false}};
    for (const auto &c : cases) {
        Server.Reply = c.Reply;
        QString reply = QStringLiteral("stale");
        EXPECT_EQ(TErrorReport::SendReport(text, reply), c.Sent) << c.Reply.constData();
        EXPECT_EQ(reply, QString::fromUtf8(c.Reply));
        EXPECT_EQ(PostedData(), text);
    }
    // One request per case, so five in all.
    EXPECT_EQ(Server.Requests, 5);

    // Nobody listens there: not sent, with no reply to show.
    Home.Write("cfg.ini", "[report]\r\nurl=http://127.0.0.1:1/bug\r\n");
    QString reply = QStringLiteral("stale");
    EXPECT_FALSE(TErrorReport::SendReport(text, reply));
    EXPECT_TRUE(reply.isEmpty());
}

TEST_F(TErrorReportTest, DialogStaysOpenUntilTheServiceTookTheReport)
{
    TBuggerFrm dialog({QStringLiteral("运行期异常：")});
    EXPECT_EQ(dialog.windowTitle(), "错误与缺陷报告");
    EXPECT_EQ(dialog.OkButton()->text(), "确定(&O)");
    dialog.show();
    dialog.Editor()->appendPlainText(QStringLiteral("电话：0571-8888"));

    // 'ok\n' is not 'ok', so the dialog stays open and shows the server's text. The OK button is
    // enabled again for a retry.
    Server.Reply = "ok\n";
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Prompter.Infos, QStringList{"ok\n"});
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // An empty reply shows the fixed failure text, which ends with the support contact.
    Server.Reply = "";
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Prompter.LastInfo(), TBuggerFrm::SendFailedText());
    EXPECT_TRUE(TBuggerFrm::SendFailedText().endsWith(TErrorReport::SupportQQ() + "."));

    Server.Reply = "ok";
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Only 'ok' closes the dialog as accepted. The editor's whole text is posted, with the
    // appended line after a '\n'.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter.LastInfo(), "报告成功！我们会尽快处理并与您联系，谢谢！");
    EXPECT_EQ(PostedData(), QStringLiteral("运行期异常：\n电话：0571-8888"));
}

TEST_F(TErrorReportTest, HandlerOffersTheReportOnceAndDoesNotReenter)
{
    // Created first, because the question asked on an error comes from the data module.
    TPubFrm dataModule;
    QWidget form;
    form.setObjectName("MaterialsInfoFrm");
    auto *edit = new QLineEdit(&form);
    edit->setObjectName("edName");
    form.show();
    // The report names the active window and its focused control by object name. So the form is
    // made active and the edit focused before the error.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();

    // No: nothing more happens and the program goes on.
    Prompter.Answers = {false};
    // Run returns false when the command threw.
    EXPECT_FALSE(TCommandRunner::Run([] { throw EError(QStringLiteral("磁盘已满")); }));
    EXPECT_EQ(Prompter.Texts, QStringList{TPubFrm::ErrorQuestion("磁盘已满")});
    EXPECT_TRUE(Prompter.Texts.first().contains("您可以点击\"是\"将此问题作为Bug发送到我们的网站上!"));

    // Yes: the report opens for this error; a second error while it is open is only shown.
    Prompter.Texts.clear();
    Prompter.Answers = {true};
    QStringList report;
    // The step runs while the dialog is modal. It captures the report, raises a second error that
    // only shows its message without another question or dialog, and then rejects.
    TModalSteps<TBuggerFrm> steps({[&](TBuggerFrm &dialog) {
        report = dialog.Editor()->toPlainText().split('\n');
        TCommandRunner::Run([] { throw EError(QStringLiteral("内存不足")); });
        dialog.reject();
    }});
    TCommandRunner::Run([] { throw EError(QStringLiteral("磁盘已满")); });
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(Prompter.Texts, (QStringList{TPubFrm::ErrorQuestion("磁盘已满"), "内存不足"}));
    // The report has the 26 lines of the fixed layout. Indexes 5 to 9 hold the company, form,
    // control, exception class and description.
    ASSERT_EQ(report.size(), 26);
    EXPECT_EQ(report[5], "CompanyName：      ");
    EXPECT_EQ(report[6], "ActiveForm：       MaterialsInfoFrm");
    EXPECT_EQ(report[7], "ActiveControl：    edName");
    EXPECT_EQ(report[8], "ExceptionClass：   EError");
    EXPECT_EQ(report[9], "ExceptionDescribe：磁盘已满");
    // Rejecting the dialog posts nothing.
    EXPECT_EQ(Server.Requests, 0);

    // Over again once the report is closed.
    Prompter.Texts.clear();
    Prompter.Answers = {false};
    // Once the dialog has closed, a new error asks the question again instead of only showing its
    // text.
    TCommandRunner::Run([] { throw EError(QStringLiteral("内存不足")); });
    EXPECT_EQ(Prompter.Texts, QStringList{TPubFrm::ErrorQuestion("内存不足")});
}

// A query that cannot be opened shows its statement once, then reaches the handler like any
// other failure of a command.
class TQueryErrorReportTest : public TSettingsDbTest
{
};

TEST_P(TQueryErrorReportTest, FailedQueryShowsItsMessageOnceThenOffersTheReport)
{
    TPubFrm dataModule;
    Prompter.Answers = {false};
    bool ranOn = false;
    // Open throws after showing the statement, so ranOn is never set and Run reports failure.
    EXPECT_FALSE(TCommandRunner::Run([&] {
        TRecordSet set;
        set.Open(QStringLiteral("select * from nosuchtable"));
        ranOn = true;
    }));
    EXPECT_FALSE(ranOn);
    // Two prompts appear: first the SQL error quoting the statement, then the handler's question,
    // whose message also holds the statement.
    ASSERT_EQ(Prompter.Texts.size(), 2);
    EXPECT_TRUE(Prompter.Texts[0].startsWith("\r\nSQL语句错误,原文如下:\r\nselect * from nosuchtable")) << Prompter.Texts[0].toStdString();
    EXPECT_TRUE(Prompter.Texts[1].startsWith("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n"));
    EXPECT_TRUE(Prompter.Texts[1].contains("select * from nosuchtable"));
}

LANHE_DB_TEST_SUITE(TQueryErrorReportTest);

} // namespace
