/*
 * Checks the material and product grids over a test database: filtering by class code, where a
 * class also shows its sub-classes, and the add, delete and edit commands with their rights checks
 * and prompts. SetUp stores three materials under classes 01, 0101 and 02 and two products under
 * class 01, and the row counts below follow from these codes. Editors that would open modally are
 * handled by TModalSteps, which counts how often each is shown.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tmaterialeditorfrm.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tproducteditorfrm.h"
#include "masterdata/ui/tproductgrid.h"
#include "support/tmodalsteps.h"
#include "tmaterialdbtest.h"

#include <QItemSelectionModel>
#include <QSqlQuery>
#include <memory>

namespace {

class TGoodsGridTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        InsertMaterial(1, "01", QStringLiteral("冷轧钢板"));
        InsertMaterial(2, "0101", QStringLiteral("六角螺栓"));
        InsertMaterial(3, "02", QStringLiteral("铰链"));
        // The products get codes P001 and P002.
        for (int id = 1; id <= 2; ++id)
            Db().Execute("insert into Products (Id, ClassId, Code, Name) values (:Id, '01', :Code, '机柜')",
                         {{"Id", id}, {"Code", QStringLiteral("P00%1").arg(id)}});
    }

    // Each row is added to the selection, so afterwards the grid has every row selected at once.
    static void SelectAll(TGoodsGrid &grid)
    {
        for (int row = 0; row < grid.RowCount(); ++row)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    int Count(const QString &table)
    {
        // The table name is spliced into the statement; the tests pass only fixed names.
        QSqlQuery query = Db().Select(QStringLiteral("select count(*) from %1").arg(table));
        query.next();
        return query.value(0).toInt();
    }
};

TEST_P(TGoodsGridTest, TheGridOpensEveryRowAndFollowsTheClassWithItsSubClasses)
{
    TMaterialGrid grid;
    EXPECT_EQ(grid.Tag(), 2);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_TRUE(grid.BatchProc());
    const struct
    {
        QString classId;
        int rows;
    } cases[] = {{"01", 2}, {"0101", 1}, {"03", 0}, {"", 3}};
    for (const auto &c : cases) {
        grid.SetClassId(c.classId);
        EXPECT_EQ(grid.ClassId(), c.classId);
        EXPECT_EQ(grid.MaterialSet()->Filters().ClassIdFld()->AsString(), c.classId);
        EXPECT_TRUE(grid.MaterialSet()->Filtered());
        EXPECT_EQ(grid.RowCount(), c.rows) << c.classId.toStdString();
    }
    TProductGrid products;
    EXPECT_EQ(products.Tag(), 3);
    EXPECT_EQ(products.ProductSet()->RecordCount(), 2);
}

TEST_P(TGoodsGridTest, AProductNeedsAClassBeforeAnyRightIsAskedWhileAMaterialDoesNot)
{
    // Under this rights list, adding a product with no class chosen stops at the prompt before any
    // editor is shown, while the material grid goes on to open its editor in add mode.
    Operator.Rights = ",2,";
    TModalSteps<TProductEditorFrm> productSteps({});
    TProductGrid products;
    products.AddClick();
    EXPECT_EQ(Prompter.Infos, QStringList({"请选择分类后再添加."}));
    EXPECT_EQ(productSteps.Shown(), 0);

    TModalSteps<TMaterialEditorFrm> materialSteps({[](TMaterialEditorFrm &dialog) {
        EXPECT_TRUE(dialog.AddMode());
        dialog.reject();
    }});
    TMaterialGrid materials;
    materials.AddClick();
    EXPECT_EQ(materialSteps.Shown(), 1);
}

TEST_P(TGoodsGridTest, DeleteAsksForTheCurrentRecordFirst)
{
    TProductGrid grid;
    // The first answer declines, so nothing is deleted; the second removes the current row from
    // both the table and the grid.
    Prompter.Answers = {false, true};
    grid.DeleteClick();
    EXPECT_EQ(Count("Products"), 2);
    grid.DeleteClick();
    EXPECT_EQ(Count("Products"), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_TRUE(Prompter.Texts.first().contains("您确定要删除 当前记录 吗?")) << Prompter.Texts.first().toStdString();

    // Class 09 has no products, so delete finds no current record and asks nothing.
    grid.SetClassId("09");
    Prompter.Texts.clear();
    grid.DeleteClick();
    EXPECT_TRUE(Prompter.Texts.isEmpty()) << "nothing to delete, nothing asked";
}

TEST_P(TGoodsGridTest, EditOpensTheDialogForOneRowAndNeedsTheEditRightForSeveral)
{
    TModalSteps<TProductEditorFrm> steps({[](TProductEditorFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "修改");
        dialog.reject();
    }});
    // With a single current row, edit opens the dialog titled 修改 under this rights list.
    Operator.Rights = ",6,";
    TProductGrid products;
    products.EditClick();
    EXPECT_EQ(steps.Shown(), 1);

    // With several rows selected under this list, edit raises EAbort for each grid, the prompter
    // gives a different right number for the material and the product grid, and no further dialog
    // is shown.
    Operator.Rights = ",2,,5,";
    const std::unique_ptr<TGoodsGrid> grids[] = {std::make_unique<TMaterialGrid>(), std::make_unique<TProductGrid>()};
    for (const auto &grid : grids) {
        SelectAll(*grid);
        ASSERT_GE(grid->SelectedCount(), 2);
        EXPECT_THROW(grid->EditClick(), EAbort);
    }
    EXPECT_EQ(Prompter.Infos, QStringList({"对不起,您没有该功能的操作权限,请与管理员联系(3).",
                                           "对不起,您没有该功能的操作权限,请与管理员联系(6)."}));
    EXPECT_EQ(steps.Shown(), 1);
}

LANHE_DB_TEST_SUITE(TGoodsGridTest);

} // namespace
