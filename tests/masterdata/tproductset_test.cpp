#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tproductfilter.h"
#include "masterdata/tproductset.h"
#include "tmaterialdbtest.h"

#include <QSqlQuery>

namespace {

class TProductSetTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        Operator.Rights = QStringLiteral(",5,,6,");
        InsertMaterial(10, "01", QStringLiteral("冷轧钢板"));
        InsertMaterial(11, "01", QStringLiteral("六角螺栓"));
    }

    void InsertProduct(int id, const QString &code)
    {
        Db().Execute(QStringLiteral("insert into Products (Id, ClassId, Code, Name) values (:Id, '01', :Code, :Name)"),
                     {{"Id", id}, {"Code", code}, {"Name", QStringLiteral("机柜") + code}});
    }

    void InsertLine(int id, int productId, int materialId)
    {
        Db().Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty) values (:Id, :ProductId, :MaterialId, 2)"),
                     {{"Id", id}, {"ProductId", productId}, {"MaterialId", materialId}});
    }

    int Count(const QString &table, const QString &condition)
    {
        QSqlQuery query = Db().Select(QStringLiteral("select count(*) from %1 where %2").arg(table, condition));
        query.next();
        return query.value(0).toInt();
    }
};

TEST_P(TProductSetTest, TheShapeFollowsTheProductCaptionsAndTheSchema)
{
    Captions->Product.Code = QStringLiteral("产品编号");
    TProductSet set;
    QStringList names;
    for (int i = 0; i < set.FieldCount(); ++i)
        names << set.Field(i)->FieldName();
    EXPECT_EQ(names, QStringList({"Id", "ClassId", "Code", "Name", "LookId", "S1", "S2", "S3", "S4", "S5", "F1", "F2",
                                  "F3", "F4", "F5", "Notes"}));
    const struct
    {
        const char *field;
        int size;
    } sizes[] = {{"ClassId", 50}, {"Code", 30}, {"Name", 30}, {"LookId", 20}, {"S1", 200},
                 {"S2", 30},      {"S3", 20},   {"S4", 20},   {"S5", 10},     {"Notes", 50}};
    for (const auto &c : sizes)
        EXPECT_EQ(set.FieldByName(c.field)->Size(), c.size) << c.field;
    EXPECT_EQ(set.CodeFld()->Caption(), "产品编号");
    EXPECT_EQ(set.F1Fld()->Caption(), Captions->Product.F1);
    EXPECT_EQ(set.ClassIdFld()->Caption(), "分类编码");

    TProductFilter filter;
    EXPECT_EQ(filter.CodeFld()->Caption(), "产品编号");
    EXPECT_EQ(filter.FieldCount(), 9);
}

TEST_P(TProductSetTest, F3ToF5AreStoredAsWholeNumbersAndF1F2AsTheyAre)
{
    TProductSet set;
    set.Open();
    set.Append();
    set.CodeFld()->SetAsString("P001");
    const double typed[] = {1.25, 2.75, 12.5, 13.5, -2.5};
    for (int i = 0; i < 5; ++i)
        set.FieldByName(QStringLiteral("F%1").arg(i + 1))->SetAsFloat(typed[i]);
    ASSERT_TRUE(set.SaveCurrent());
    QSqlQuery query = Db().Select("select F1, F2, F3, F4, F5, CostId from Products where Id=1");
    ASSERT_TRUE(query.next());
    EXPECT_DOUBLE_EQ(query.value(0).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(query.value(1).toDouble(), 2.75);
    EXPECT_EQ(query.value(2).toDouble(), 12.0);
    EXPECT_EQ(query.value(3).toDouble(), 14.0);
    EXPECT_EQ(query.value(4).toDouble(), -2.0);
    EXPECT_TRUE(query.value(5).isNull());
}

TEST_P(TProductSetTest, DeletingAProductRemovesItsBillOfMaterialsOnly)
{
    InsertProduct(1, "P001");
    InsertProduct(2, "P002");
    InsertLine(1, 1, 10);
    InsertLine(2, 1, 11);
    InsertLine(3, 2, 10);
    TProductSet set;
    set.Open();
    set.DeleteCurrent();
    EXPECT_TRUE(Prompter.Infos.isEmpty()) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(set.CodeFld()->AsString(), "P002");
    EXPECT_EQ(Count("Products", "Id=1"), 0);
    EXPECT_EQ(Count("productbom", "ProductId=1"), 0);
    EXPECT_EQ(Count("productbom", "ProductId=2"), 1);
}

TEST_P(TProductSetTest, AProductOnAnOrderRefusesDeletionAndKeepsItsBillOfMaterials)
{
    InsertProduct(1, "P001");
    InsertLine(1, 1, 10);
    InsertLine(2, 1, 11);
    Db().Execute("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 5, '执行')");
    TProductSet set;
    set.Open();
    set.DeleteCurrent();
    EXPECT_TRUE(Prompter.LastInfo().startsWith("为了数据的完整性,现在不能删除该记录.")) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(Count("Products", "Id=1"), 1);
    EXPECT_EQ(Count("productbom", "ProductId=1"), 2) << "the lines deleted first come back with the rollback";
}

TEST_P(TProductSetTest, TheBatchUpdateNeedsRightSix)
{
    InsertProduct(1, "P001");
    InsertProduct(2, "P002");
    TProductSet set;
    set.Open();
    std::vector<TBookmark> rows;
    for (int row = 0; row < 2; ++row) {
        set.SetCurrentRow(row);
        rows.push_back(set.Bookmark());
    }
    const TBatchProc proc = set.BatchProc();
    Operator.Rights = ",3,,5,";
    EXPECT_THROW(proc(set, rows, *set.S5Fld(), QString("台")), EAbort);
    EXPECT_EQ(Prompter.LastInfo(), "对不起,您没有该功能的操作权限,请与管理员联系(6).");
    EXPECT_EQ(Count("Products", "S5='台'"), 0);
    Operator.Rights = ",6,";
    proc(set, rows, *set.S5Fld(), QString("台"));
    EXPECT_EQ(Count("Products", "S5='台'"), 2);
}

LANHE_DB_TEST_SUITE(TProductSetTest);

} // namespace
