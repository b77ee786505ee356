/*
 * Tests TMasterDataTemplates: InstallMissing puts a ready-made template into the materials group
 * (5) and the products group (6) only where the group has none, and the reports those templates
 * print through TReportEngine. The fixture reads the report table back as "Id GrpId:Title",
 * inserts templates and materials by SQL, and PrintMaterials loads the group-5 template into a
 * TRep with an opened material set and two variables, then prepares it at a fixed time. The tests
 * cover which groups receive a copy, that a second run adds nothing, concurrent start-up on
 * PostgreSQL, the printed head, captions, rows, totals and page numbers, hidden prices, and a
 * product list followed by its BOM.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/tcaptions.h"
#include "masterdata/tmasterdatatemplates.h"
#include "masterdata/tmaterialset.h"
#include "reports/trep.h"
#include "reports/treportengine.h"
#include "reports/treportsources.h"
#include "reports/treporttable.h"
#include "tmaterialdbtest.h"

#include <QSqlQuery>
#include <chrono>
#include <thread>

namespace {

// Fixed preparation time, so the printed date line is known before the test runs.
const QDateTime Now(QDate(2012, 1, 4), QTime(9, 30));

// Texts of every item on one prepared page in page order; tests check both containment and
// relative position.
QStringList Texts(const TPreparedPage &page)
{
    QStringList texts;
    for (const TReportObject &item : page.Items)
        texts.append(item.Text);
    return texts;
}

class TMasterDataTemplatesTest : public TMaterialDbTest
{
protected:
    // "GrpId:Title" of every stored template, in key order, with its key.
    QStringList Stored()
    {
        QStringList rows;
        // Ordered by Id, so newly added templates show at the end and their keys can be checked.
        QSqlQuery query = Db().Select(QStringLiteral("select Id, GrpId, Title from report order by Id"));
        while (query.next())
            rows << QStringLiteral("%1 %2:%3").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(query.value(2).toString());
        return rows;
    }

    void AddTemplate(int id, int group, const QString &title)
    {
        Db().Execute(QStringLiteral("insert into report (Id, GrpId, Title) values (:Id, :GrpId, :Title)"),
                     {{"Id", id}, {"GrpId", group}, {"Title", title}});
    }

    int TemplateId(int group)
    {
        QSqlQuery query = Db().Select(QStringLiteral("select Id from report where GrpId=:GrpId"), {{"GrpId", group}});
        // Returns the Id of the first row found for the group, or 0 when the group has no
        // template.
        return query.next() ? query.value(0).toInt() : 0;
    }

    void InsertMaterial(int id, const QString &code, const QString &name, const QString &spec, const QString &unit,
                        double price, double stock)
    {
        // ClassId is always '01' and Notes is derived from the id, e.g. id 3 gives "备注3", which
        // the first print test looks for.
        Db().Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, Price, Stock, Notes) "
                                    "values (:Id, '01', :Code, :Name, :S1, :S5, :Price, :Stock, :Notes)"),
                     {{"Id", id}, {"Code", code}, {"Name", name}, {"S1", spec}, {"S5", unit}, {"Price", price},
                      {"Stock", stock}, {"Notes", QStringLiteral("备注%1").arg(id)}});
    }

    // The material list printed from the template installed in group 5, as the materials window
    // prints it: its set as "d0" and the company's variables.
    TPreparedReport PrintMaterials()
    {
        TMaterialSet set;
        set.Open();
        TRep job;
        job.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械制造有限公司"));
        job.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("王芳"));
        job.AddDataSets({&set});
        job.LoadTemplate(TemplateId(TMasterDataTemplates::MaterialsGroup));
        // Prepared from the template and sources the job now holds, at the fixed time, so the
        // printed date is predictable.
        return TReportEngine::Prepare(job.Template(), job.Sources(), Now);
    }
};

// New keys follow the highest existing Id: an empty table gets 1 and 2, a group-5 template at 7
// makes products 8, and rows 3 and 4 make materials 5. An untitled template still counts as the
// group being in use, and group 3 does not count for either.
TEST_P(TMasterDataTemplatesTest, OnlyAGroupWithoutAnyTemplateGetsItsReadyOneOnce)
{
    const struct
    {
        const char *name;
        QList<std::tuple<int, int, QString>> before;
        int added;
        QStringList after;
    } cases[] = {
        {"new database", {}, 2, {"1 5:原料清单", "2 6:产品资料及BOM"}},
        {"materials designed by the operator",
         {{7, 5, "我的原料表"}},
         1,
         {"7 5:我的原料表", "8 6:产品资料及BOM"}},
        {"an untitled template in the products group and another screen's",
         {{3, 6, ""}, {4, 3, "送货单"}},
         1,
         {"3 6:", "4 3:送货单", "5 5:原料清单"}},
        {"both groups in use", {{1, 5, "原料"}, {2, 6, "产品"}}, 0, {"1 5:原料", "2 6:产品"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts from an empty report table.
        Db().Execute(QStringLiteral("delete from report"));
        for (const auto &[id, group, title] : c.before)
            AddTemplate(id, group, title);
        EXPECT_EQ(TMasterDataTemplates::InstallMissing(Db()), c.added);
        EXPECT_EQ(Stored(), c.after);
        // Running again must add nothing and leave every row as it was.
        EXPECT_EQ(TMasterDataTemplates::InstallMissing(Db()), 0) << "a second start adds nothing";
        EXPECT_EQ(Stored(), c.after);
        // InstallMissing must not leave a transaction open on the connection it was given.
        EXPECT_FALSE(Db().InTransaction());
    }
}

// This connection installs both templates inside an uncommitted transaction; the second
// connection's InstallMissing must then see both committed rows and add nothing, so no group ends
// up with two copies.
TEST_P(TMasterDataTemplatesTest, TwoWorkstationsStartingTogetherAddOneCopy)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one writer at a time is all an SQLite file allows";
    // -1 tells a thread that never finished apart from one that added 0.
    int addedThere = -1;
    std::string failure;
    TTransaction starting(Db());
    EXPECT_EQ(TMasterDataTemplates::InstallMissing(Db()), 2);
    std::thread other([&] {
        // Exceptions are caught into a string, because one escaping a std::thread's function calls
        // std::terminate.
        try {
            auto database = TestDatabase().Connect("other");
            addedThere = TMasterDataTemplates::InstallMissing(*database);
        } catch (const std::exception &error) {
            failure = error.what();
        }
    });
    // The other workstation now waits for this start-up's lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Committing ends the transaction the other workstation is waiting on.
    starting.Commit();
    other.join();
    // An empty string means the other connection raised no exception.
    EXPECT_EQ(failure, "");
    EXPECT_EQ(addedThere, 0);
    EXPECT_EQ(Stored(), (QStringList{"1 5:原料清单", "2 6:产品资料及BOM"}));
}

// S1 is renamed before InstallMissing so the installed template carries the renamed caption.
// Worked total: three rows give "3 种", and stock 120 + 3000 + 45.5 = 3165.5; price 86.5 prints
// with two decimals as "86.50", while stock prints as "120" and "45.5".
TEST_P(TMasterDataTemplatesTest, MaterialListPrintsHeaderCaptionsRowsPageNumbersAndTotal)
{
    // A caption renamed by the company is what the template is built with.
    Captions->Material.S1 = QStringLiteral("材质规格");
    TMasterDataTemplates::InstallMissing(Db());
    InsertMaterial(1, "M001", "冷轧钢板", "1.5mm", "张", 86.5, 120);
    InsertMaterial(2, "M002", "六角螺栓", "M8×30", "只", 0.35, 3000);
    InsertMaterial(3, "M003", "铰链", "", "副", 4.2, 45.5);

    const TPreparedReport report = PrintMaterials();
    ASSERT_EQ(report.Pages.size(), 1);
    EXPECT_EQ(report.Pages.at(0).Orientation, TReportPage::poLandscape);
    const QStringList texts = Texts(report.Pages.at(0));
    for (const char *text : {"岚禾机械制造有限公司", "原料清单", "打印日期: 2012-01-04", "序号", "货号", "品名", "材质规格",
                             "单位", "价格", "库存", "备注", "1", "2", "3", "M001", "冷轧钢板", "1.5mm", "张", "86.50",
                             "120", "六角螺栓", "M8×30", "0.35", "3000", "45.5", "备注3", "合计: 3 种    库存合计: 3165.5",
                             "制表: 王芳", "第 1 页 共 1 页"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// Thirty rows at stock 10 total 300 and need two pages; codes are zero-padded to three digits, so
// id 30 gives "M030", which appears only on page 2 together with the total.
TEST_P(TMasterDataTemplatesTest, LongListRepeatsTheHeadAndCaptionsOnEveryPageWithTheTotalOnTheLast)
{
    TMasterDataTemplates::InstallMissing(Db());
    for (int id = 1; id <= 30; ++id)
        InsertMaterial(id, QStringLiteral("M%1").arg(id, 3, 10, QLatin1Char('0')), QStringLiteral("不锈钢螺母"), "M6", "只", 0.1, 10);
    const TPreparedReport report = PrintMaterials();
    ASSERT_EQ(report.Pages.size(), 2);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page + 1);
        const QStringList texts = Texts(report.Pages.at(page));
        EXPECT_TRUE(texts.contains("岚禾机械制造有限公司"));
        EXPECT_TRUE(texts.contains("品名"));
        EXPECT_TRUE(texts.contains(QStringLiteral("第 %1 页 共 2 页").arg(page + 1)));
        EXPECT_EQ(texts.contains("M030"), page == 1);
        EXPECT_EQ(texts.contains("合计: 30 种    库存合计: 300"), page == 1);
    }
}

TEST_P(TMasterDataTemplatesTest, PricesAnOperatorMayNotSeePrintEmpty)
{
    TMasterDataTemplates::InstallMissing(Db());
    InsertMaterial(1, "M001", "冷轧钢板", "1.5mm", "张", 86.5, 120);
    // Set after the fixture made prices visible; the price must vanish in both formatted and raw
    // form while the name and stock still print.
    PriceVisible = false;
    const QStringList texts = Texts(PrintMaterials().Pages.at(0));
    EXPECT_FALSE(texts.contains("86.50"));
    EXPECT_FALSE(texts.contains("86.5"));
    EXPECT_TRUE(texts.contains("冷轧钢板"));
    EXPECT_TRUE(texts.contains("120"));
}

TEST_P(TMasterDataTemplatesTest, ProductListIsFollowedByTheBomOfTheCurrentProduct)
{
    TReportTable products({"Id", "ClassId", "Code", "Name", "LookId", "S1", "S2", "S3", "S4", "S5", "F1", "F2", "F3",
                           "F4", "F5", "Notes"});
    products.AppendRow({1, "01", "P001", "铝合金门", "LHJM", "900×2100", "LM-90", "岚禾", "纸箱", "樘"});
    products.AppendRow({2, "01", "P002", "铝合金窗", "LHJC", "1200×1500", "LC-12", "岚禾", "纸箱", "樘"});
    TReportTable bom({"DeleId", "Id", "MaterialId", "MaterialCode", "MaterialName", "MaterialS1", "MaterialS2",
                      "MaterialS3", "MaterialS4", "MaterialS5", "MaterialPrice", "Qty", "Fund", "Notes", "BomS01",
                      "BomS02", "BomS03"});
    bom.AppendRow({1, 1, 5, "M005", "铰链", "100mm", "", "", "", "副", 4.2, 3, 12.6, "左右各半", "五金"});
    TReportSources sources;
    sources.AddDataSet(&products);
    sources.AddDataSet(&bom);
    sources.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾门窗厂"));
    sources.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("王芳"));

    const QStringList texts = Texts(TReportEngine::Prepare(TMasterDataTemplates::Products(), sources, Now).Pages.at(0));
    for (const char *text : {"岚禾门窗厂", "产品资料及BOM", "P001", "铝合金窗", "900×2100", "樘", "合计: 2 种", "当前产品的 BOM", "M005",
                             "铰链", "4.20", "12.60", "左右各半", "描述01", "五金", "合计: 1 项", "第 1 页 共 1 页"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The product total must come before the first BOM row on the page.
    EXPECT_LT(texts.indexOf("合计: 2 种"), texts.indexOf("M005")) << "the BOM follows the product list";
}

LANHE_DB_TEST_SUITE(TMasterDataTemplatesTest);

} // namespace
