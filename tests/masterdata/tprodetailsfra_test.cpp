/*
 * Tests the frame that shows one product's bill of materials read-only and opens the BOM editor
 * for it. SetUp gives product 1 two lines and product 2 one line, drawn from two materials.
 * TModalSteps runs one scripted step for each modal editor the frame opens, in order, and counts
 * how many were shown.
 */
#include "core/tdatabase.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/ui/tbomeditorfrm.h"
#include "masterdata/ui/tprodetailsfra.h"
#include "masterdata/ui/tproductbomgrid.h"
#include "support/tmodalsteps.h"
#include "tmaterialdbtest.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class TProdetailsFraTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        InsertMaterial(10, "01", QStringLiteral("冷轧钢板"));
        InsertMaterial(11, "01", QStringLiteral("六角螺栓"));
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (1, '01', 'P001', '机柜')");
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (2, '01', 'P002', '机箱')");
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 10, 2.5)");
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (2, 1, 11, 16)");
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (3, 2, 11, 8)");
    }
};

TEST_P(TProdetailsFraTest, TheTitleAndTheLinesFollowTheProduct)
{
    TProdetailsFra frame;
    // Going back to product 1 checks that each ShowProduct rebuilds the title and the lines, not
    // just the first call.
    const struct
    {
        int productId;
        const char *title;
        int lines;
    } cases[] = {{1, " P001 产品 BOM 表    ", 2}, {2, " P002 产品 BOM 表    ", 1}, {1, " P001 产品 BOM 表    ", 2}};
    for (const auto &c : cases) {
        frame.ShowProduct(c.productId);
        EXPECT_EQ(frame.TitleLabel()->text(), c.title);
        EXPECT_EQ(frame.Grid()->BomSet()->RecordCount(), c.lines) << c.productId;
        EXPECT_EQ(frame.ProductId(), c.productId);
    }
    // Given the code directly, the frame builds the same title it built from the product's own
    // row.
    frame.ShowProduct(2, "P002");
    EXPECT_EQ(frame.TitleLabel()->text(), " P002 产品 BOM 表    ");
    // Every grid column in the frame is read-only.
    for (int column = 0; column < frame.Grid()->ColumnCount(); ++column)
        EXPECT_FALSE(frame.Grid()->ColumnEditable(column)) << column;
}

TEST_P(TProdetailsFraTest, ModifyOpensTheEditorForTheShownProductAndRereadsWhatItSaved)
{
    // The first editor deletes a line and confirms, so the frame must reread one line. The second
    // editor deletes another line and rejects, so nothing is saved and one line remains.
    TModalSteps<TBomEditorFrm> steps({[](TBomEditorFrm &dialog) {
                                          EXPECT_EQ(dialog.Grid()->BomSet()->ProductId2(), 1);
                                          dialog.DeleteAction()->trigger();
                                          QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                                      },
                                      [](TBomEditorFrm &dialog) {
                                          dialog.DeleteAction()->trigger();
                                          dialog.reject();
                                      }});
    TProdetailsFra frame;
    // With no product shown, the edit action opens no editor.
    frame.EditAction()->trigger();
    EXPECT_EQ(steps.Shown(), 0) << "no product shown yet";
    frame.ShowProduct(1);
    frame.EditAction()->trigger();
    EXPECT_EQ(frame.Grid()->BomSet()->RecordCount(), 1);
    frame.EditAction()->trigger();
    EXPECT_EQ(steps.Shown(), 2);
    EXPECT_EQ(frame.Grid()->BomSet()->RecordCount(), 1);
}

LANHE_DB_TEST_SUITE(TProdetailsFraTest);

} // namespace
