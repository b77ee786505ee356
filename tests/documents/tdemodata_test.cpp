/*
 * Tests TDemoData::Fill on a new schema and on one already in use. The first test checks lower
 * bounds on list sizes, every order status, audited and unaudited documents of each kind, and
 * stock agreeing with the documents. It also checks for stock warnings, shortages for running
 * orders, and unique codes. The second shows that a database with materials is refused before
 * anything is written.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "documents/tdemodata.h"
#include "documents/tstockdrift.h"
#include "support/tschemadbtest.h"

#include <QSqlQuery>

namespace {

class TDemoDataTest : public TSchemaDbTest
{
protected:
    // First column of the first row as an integer, or -1 when there is no row, so a missing result
    // never reads as a zero count.
    int Count(const QString &sql)
    {
        QSqlQuery query = Db().Select(sql);
        return query.next() ? query.value(0).toInt() : -1;
    }
};

// What a first look needs to show: every kind of list filled, every order state, figures that
// agree with the documents, stock warnings and shortages for the running orders.
TEST_P(TDemoDataTest, AFirstLookFindsEveryListFilledAndEveryFigureAgreeingWithTheDocuments)
{
    TDemoData(Db()).Fill(QDate(2026, 12, 13));

    // An empty drift list means stored stock agrees with the documents.
    EXPECT_TRUE(TStockDrift(Db()).Check().isEmpty());
    EXPECT_GE(Count("select count(*) from materialclass"), 20);
    EXPECT_GE(Count("select count(*) from Materials"), 150);
    EXPECT_GE(Count("select count(*) from Products"), 20);
    EXPECT_EQ(Count("select count(*) from Products p where not exists (select 1 from productbom b where b.ProductId=p.Id)"), 0);
    // The empty status is a state of its own and must appear too.
    for (const char *state : {"", "执行", "暂停", "完工"})
        EXPECT_GT(Count(QStringLiteral("select count(*) from touchans where Status='%1'").arg(QString::fromUtf8(state))), 0)
            << state;
    for (const char *table : {"materialsin", "materialsout", "productsin"}) {
        EXPECT_GT(Count(QStringLiteral("select count(*) from %1 where Checkman is not null").arg(table)), 0) << table;
        EXPECT_GT(Count(QStringLiteral("select count(*) from %1 where Checkman is null").arg(table)), 0) << table;
    }
    EXPECT_EQ(Count("select count(*) from Materials where Stock<0"), 0);
    // Some material has stock below its F3 value; the test's own comment calls these stock
    // warnings.
    EXPECT_GT(Count("select count(*) from Materials where Stock<F3"), 0);
    EXPECT_GT(Count("select count(*) from Materials where Apps>0"), 0);
    EXPECT_GT(Count("select count(*) from touchans where Status='完工' and ComQty=Qty"), 0);
    // For running orders, need per material is BOM quantity times order quantity, summed. At least
    // one material must have less stock than that.
    EXPECT_GT(Count("select count(*) from (select b.MaterialId, sum(b.Qty*t.Qty) as Need from touchans t "
                    "join productbom b on b.ProductId=t.ProductId where t.Status='执行' group by b.MaterialId) r "
                    "join Materials m on m.Id=r.MaterialId where m.Stock<r.Need"),
              0);
    // Numbers are unique per kind, as the program's own numbering keeps them.
    for (const char *table : {"materialsin", "materialsout", "productsin", "materialsapp"})
        EXPECT_EQ(Count(QStringLiteral("select count(*)-count(distinct Code) from %1").arg(table)), 0) << table;
}

TEST_P(TDemoDataTest, ADatabaseInUseIsRefusedAndKeptAsItWas)
{
    // One material row is enough for the database to count as in use.
    Db().Execute("insert into Materials (Id, Code, Name) values (1, 'M1', '钢板')");
    try {
        TDemoData(Db()).Fill(QDate(2026, 12, 13));
        FAIL() << "filled a database in use";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("数据库中已有原料或产品资料, 演示数据只能放入新建的数据库."));
    }
    // Still one material and no classes: the refusal comes before any write.
    EXPECT_EQ(Count("select count(*) from Materials"), 1);
    EXPECT_EQ(Count("select count(*) from materialclass"), 0);
}

LANHE_DB_TEST_SUITE(TDemoDataTest);

} // namespace
