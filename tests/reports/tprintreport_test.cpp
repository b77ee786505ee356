/*
 * Tests PrintReport and TProjRep against a settings database, with a fixture operator installed as
 * CurrentOperator for each test. The tests check the company and operator values passed to
 * reports. They check that printing is refused, naming right 10002, when the operator lacks it.
 * They also check that the reporter window's template commands follow right 10003.
 */
#include "ttestrows.h"

#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "reports/tprojrep.h"
#include "reports/ui/printreport.h"
#include "reports/ui/treporterfrm.h"
#include "support/tmodalsteps.h"
#include "support/tsettingsdbtest.h"
#include "users/tcompany.h"
#include "users/toperator.h"

#include <QAction>
#include <QListWidget>

namespace {

class TPrintReportTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        Operator.LoginId = "wang";
        // CurrentOperator points at the fixture's member, so TearDown must clear it before the
        // member is destroyed.
        CurrentOperator = &Operator;
    }

    void TearDown() override
    {
        CurrentOperator = nullptr;
        TSettingsDbTest::TearDown();
    }

    TOperator Operator;
};

TEST_P(TPrintReportTest, JobCarriesTheCompanyAndTheOperatorEmptyValuesAsASpace)
{
    Db().Execute("update Company set CompanyName='岚禾机械', Tel='', Fax='0571-2', Address='杭州', Zip='310000'");
    CurrentCompany->LoadCompany();
    TProjRep report;
    // The empty Tel comes back as a single space, and u_Operator carries the login id.
    const QList<QPair<QString, QString>> expected = {{"u_Company", "岚禾机械"}, {"u_Tel", " "}, {"u_Fax", "0571-2"},
        {"u_Address", "杭州"}, {"u_Zip", "310000"}, {"u_Operator", "wang"}};
    EXPECT_EQ(report.Sources().Variables(), expected);
    EXPECT_EQ(report.Sources().UserField("u_Tel"), " ");
}

TEST_P(TPrintReportTest, NeedsTheRightToPrint)
{
    Operator.Rights = ",10003,";
    TTestRows rows({"Code"}, {});
    // No steps are given: PrintReport must throw EAbort after the refusal, and the window must
    // never open.
    TModalSteps<TReporterFrm> window({});
    EXPECT_THROW(PrintReport({&rows}, 3), EAbort);
    EXPECT_EQ(Prompter.Infos, QStringList({"对不起,您没有该功能的操作权限,请与管理员联系(10002)."}));
    EXPECT_EQ(window.Shown(), 0);
}

TEST_P(TPrintReportTest, TemplateCommandsFollowTheRightToDesign)
{
    TTestRows header({"Code"}, {{"MT09120001"}});
    TTestRows lines({"Code", "Name"}, {{"M1", "螺栓"}});
    CurrentCompany->LoadCompany();
    // One template is stored for report 3, so the list shows one entry on each pass.
    TProjRep().NewTemplate("送货单", 3);
    // The first pass has only the print right, and the second adds the design right. All four
    // commands must be enabled exactly when 10003 is present.
    for (const QString &rights : {QString(",10002,"), QString(",10002,,10003,")}) {
        Operator.Rights = rights;
        QList<bool> enabled;
        QStringList dataSets;
        int listed = 0;
        TModalSteps<TReporterFrm> window({[&](TReporterFrm &form) {
            for (const char *command : {"actNew", "actDelete", "actRename", "actDesign"})
                enabled.append(form.findChild<QAction *>(command)->isEnabled());
            dataSets = form.Reper()->Sources().DataSetNames();
            listed = form.findChild<QListWidget *>("lbTemplates")->count();
            // Rejecting the window lets PrintReport return.
            form.reject();
        }});
        PrintReport({&header, &lines}, 3);
        EXPECT_EQ(window.Shown(), 1);
        EXPECT_EQ(enabled, QList<bool>(4, rights.contains("10003"))) << rights.toStdString();
        EXPECT_EQ(dataSets, QStringList({"d0", "d1"}));
        EXPECT_EQ(listed, 1);
    }
    // Neither pass showed the user any prompt.
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

LANHE_DB_TEST_SUITE(TPrintReportTest);

} // namespace
