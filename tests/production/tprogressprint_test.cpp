/*
 * Prints the production progress layout: templates are installed, two orders of one product and
 * two receipts are written, TTouchanProgressSet is loaded into a TRep job, and the group-9
 * template is prepared. The test then checks that one page results and that it carries the
 * company, headings, row values and both totals.
 */
#include "core/tdatabase.h"
#include "production/tproductiontemplates.h"
#include "production/ttouchanprogressset.h"
#include "reports/trep.h"
#include "reports/treportengine.h"
#include "tprogressdbtest.h"

#include <QSqlQuery>

namespace {

using TProgressPrintTest = TProgressDbTest;

TEST_P(TProgressPrintTest, ProgressListPrintsEveryOrderWithItsSums)
{
    TProductionTemplates::InstallMissing(Db());
    InsertProduct(1, QStringLiteral("JG-01"), QStringLiteral("机柜"));
    InsertOrder(1, 1, 10);
    InsertOrder(2, 1, 20);
    // Receipt 1 adds 8 to order 1 and 12.5 to order 2, giving the received total 20.5; receipt 2
    // is an unaudited return of 2 on order 2 and still counts, giving the return total 2.
    InsertReceipt(1, QStringLiteral("2012-03-05"), 1, true, {{1, 1, 8}, {2, 2, 12.5}});
    InsertReceipt(2, QStringLiteral("2012-03-06"), -1, false, {{3, 2, 2}});

    TTouchanProgressSet set;
    set.Load();
    TRep job;
    job.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械制造有限公司"));
    job.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("王芳"));
    job.AddDataSets({&set});
    // The template is looked up by group directly; the ASSERT stops the test if none was
    // installed.
    QSqlQuery stored = Db().Select(QStringLiteral("select Id from report where GrpId=9"));
    ASSERT_TRUE(stored.next());
    job.LoadTemplate(stored.value(0).toInt());
    const TPreparedReport report = TReportEngine::Prepare(job.Template(), job.Sources(), QDateTime(QDate(2012, 3, 8), QTime()));
    ASSERT_EQ(report.Pages.size(), 1);
    QStringList texts;
    for (const TReportObject &item : report.Pages.at(0).Items)
        texts << item.Text;
    for (const char *text : {"岚禾机械制造有限公司", "生产进度", "投产单", "成品入库", "成品退库", "JG-01", "机柜", "8", "12.5", "2",
                             "合计: 2 单    入库合计: 20.5    退库合计: 2"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

LANHE_DB_TEST_SUITE(TProgressPrintTest);

} // namespace
