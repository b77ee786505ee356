/*
 * Checks that TProductionTemplates::InstallMissing writes a stock report layout only into a report
 * group that has none, and that the installed requirement and order layouts print the expected
 * texts. Each print test builds a TRep job, loads the template whose Id TemplateId finds for the
 * group, and runs TReportEngine::Prepare at the fixed time Now. Texts flattens the prepared pages
 * into one list, so the assertions check only that a text appears, not where. Stored reads the
 * report table back in insertion order.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "production/tmrlset.h"
#include "production/ttouchanset.h"
#include "production/tproductiontemplates.h"
#include "reports/trep.h"
#include "reports/treportengine.h"
#include "reports/treportsources.h"
#include "reports/treporttable.h"
#include "tmrldbtest.h"

#include <QSqlQuery>

namespace {

// A fixed preparation time keeps any date or time the layouts print independent of the clock.
const QDateTime Now(QDate(2012, 1, 4), QTime(9, 30));

// Object texts of all pages in page order, so containment checks don't depend on layout or page
// breaks.
QStringList Texts(const TPreparedReport &report)
{
    QStringList texts;
    for (const TPreparedPage &page : report.Pages)
        for (const TReportObject &item : page.Items)
            texts.append(item.Text);
    return texts;
}

class TProductionTemplatesTest : public TMRLDbTest
{
protected:
    // Each stored template as "group:title", ordered by Id.
    QStringList Stored()
    {
        QStringList rows;
        QSqlQuery query = Db().Select(QStringLiteral("select GrpId, Title from report order by Id"));
        while (query.next())
            rows << QStringLiteral("%1:%2").arg(query.value(0).toInt()).arg(query.value(1).toString());
        return rows;
    }

    // Returns 0 when no template has the group, otherwise the first row the query yields.
    int TemplateId(int group)
    {
        QSqlQuery query = Db().Select(QStringLiteral("select Id from report where GrpId=:GrpId"), {{"GrpId", group}});
        return query.next() ? query.value(0).toInt() : 0;
    }
};

TEST_P(TProductionTemplatesTest, EmptyGroupsGetTheirReadyLayoutOnce)
{
    // A template already in group 7 leaves only groups 8 and 9 empty, so 2 are installed; the
    // second call adds 0 and the existing title is kept.
    Db().Execute(QStringLiteral("insert into report (Id, GrpId, Title) values (1, 7, '我的投产单')"));
    EXPECT_EQ(TProductionTemplates::InstallMissing(Db()), 2);
    EXPECT_EQ(TProductionTemplates::InstallMissing(Db()), 0);
    EXPECT_EQ(Stored(), (QStringList{"7:我的投产单", "8:物料需求清单", "9:生产进度"}));
    Db().Execute(QStringLiteral("delete from report"));
    // With the table cleared all three groups are empty again, so 3 are installed and group 7 gets
    // the stock title.
    EXPECT_EQ(TProductionTemplates::InstallMissing(Db()), 3);
    EXPECT_EQ(Stored(), (QStringList{"7:投产单", "8:物料需求清单", "9:生产进度"}));
}

TEST_P(TProductionTemplatesTest, RequirementListPrintsEveryQuantityAndTheShortageTotal)
{
    TProductionTemplates::InstallMissing(Db());
    AddProduct(1);
    AddMaterial(1, 20.0, 5.0, QStringLiteral("冷轧钢板"), QStringLiteral("1.5mm"), QStringLiteral("张"));
    AddMaterial(2, 500.0, QVariant(), QStringLiteral("六角螺栓"), QStringLiteral("M8×30"), QStringLiteral("只"));
    AddBomLine(1, 1, 1, 2.0);
    AddBomLine(2, 1, 2, 8.0);
    // An order of 15 at 2 and 8 per product gives the requirements 30 and 120 expected below; M1's
    // shortage -5 is 20 + 5 − 30.
    AddOrder(1, 1, 15.0, TTouchanSet::Running);
    TMRLSet set;
    set.Load();
    TRep job;
    job.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械制造有限公司"));
    job.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("王芳"));
    job.AddDataSets({&set});
    job.LoadTemplate(TemplateId(TProductionTemplates::RequirementsGroup));

    const QStringList texts = Texts(TReportEngine::Prepare(job.Template(), job.Sources(), Now));
    for (const char *text : {"物料需求清单", "货号", "品名", "单位", "需求", "库存", "在途申购", "短缺", "M1", "冷轧钢板",
                             "1.5mm", "张", "30", "20", "5", "-5", "M2", "六角螺栓", "120", "500",
                             "合计: 2 种    短缺合计: -5", "第 1 页 共 1 页"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_P(TProductionTemplatesTest, OrderListPrintsTheOrdersWithTheirSums)
{
    TProductionTemplates::InstallMissing(Db());
    // The order sums expected below come from these two rows: ordered 100 + 50 = 150, completed 40
    // + 0 = 40.
    TReportTable orders({"Id", "ProductId", "TouDate", "Qty", "ComQty", "ComDate", "Notes", "ComNotes", "Status",
                         "ProductCode", "ProductName", "ProductS1"});
    orders.AppendRow({1, 1, QDateTime(QDate(2012, 1, 3), QTime()), 100, 40, QVariant(), "加急", "", "执行", "P001",
                      "铝合金门", "900×2100"});
    orders.AppendRow({2, 2, QDateTime(QDate(2012, 1, 4), QTime()), 50, 0, QVariant(), "", "", "暂停", "P002",
                      "铝合金窗", "1200×1500"});
    TReportSources sources;
    sources.AddDataSet(&orders);
    sources.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械制造有限公司"));
    sources.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("王芳"));
    TRep job;
    // No data set is added to the job; only its template is used, and the sources built above go
    // straight to Prepare.
    job.LoadTemplate(TemplateId(TProductionTemplates::OrdersGroup));

    const QStringList texts = Texts(TReportEngine::Prepare(job.Template(), sources, Now));
    for (const char *text : {"投产单", "投产日期", "投产数量", "完成数量", "状态", "P001", "铝合金门", "900×2100", "100",
                             "40", "执行", "加急", "P002", "暂停", "合计: 2 单    投产数量合计: 150    完成数量合计: 40"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

LANHE_DB_TEST_SUITE(TProductionTemplatesTest);

} // namespace
