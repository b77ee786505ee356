/*
 * Tests TBomEditorFrm, the dialog that edits a product's BOM lines. The database holds two
 * materials, product 1, and one stored line of material 10 with quantity 2.5. Lines are added
 * through the process-wide TMaterialsPickFrm that LinePicker returns after AddAction fires. OK
 * saves them, and StoredLines reads them back as "MaterialId×Qty" in Id order for comparison.
 * EditBom runs the dialog modally, and TModalSteps supplies one callback for each showing, in
 * order.
 */
#include "core/tdatabase.h"
#include "grids/ui/tzrpopupmenu.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/ui/tbomeditorfrm.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "masterdata/ui/tproductbomgrid.h"
#include "support/tmodalsteps.h"
#include "tmaterialdbtest.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

class TBomEditorFrmTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        InsertMaterial(10, "01", QStringLiteral("冷轧钢板"));
        InsertMaterial(11, "01", QStringLiteral("六角螺栓"));
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (1, '01', 'P001', '机柜')");
        Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 10, 2.5)");
    }

    void TearDown() override
    {
        // The shared picker shows the rows of this test's database only.
        delete TMaterialsPickFrm::LinePicker();
        TMaterialDbTest::TearDown();
    }

    // The shared picker after "添加", on the material.
    static TMaterialsPickFrm *PickerOn(TBomEditorFrm &editor, int materialId)
    {
        // Triggering AddAction shows the picker. Locate then puts the picker grid's cursor on the
        // material, which ChooseClick takes.
        editor.AddAction()->trigger();
        TMaterialsPickFrm *picker = TMaterialsPickFrm::LinePicker();
        EXPECT_TRUE(picker && picker->isVisible());
        if (picker) {
            EXPECT_TRUE(picker->Grid()->MaterialSet()->Locate("Id", materialId));
        }
        return picker;
    }

    QString StoredLines()
    {
        QSqlQuery query = Db().Select("select MaterialId, Qty from productbom where ProductId=1 order by Id");
        QStringList lines;
        while (query.next())
            lines << query.value(0).toString() + "×" + QString::number(query.value(1).toDouble());
        return lines.join(',');
    }
};

TEST_P(TBomEditorFrmTest, TheToolBarAndTheMenuCarryTheLineCommands)
{
    TBomEditorFrm editor;
    EXPECT_EQ(editor.windowTitle(), "BOM");
    EXPECT_EQ(editor.TitleLabel()->text(), " 产品 BOM 修订  ");
    QStringList texts;
    for (QAction *action : {editor.AddAction(), editor.DeleteAction(), editor.LabelAction(), editor.MoreAction()})
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"添加", "删除", "标签", "扩展  "}));
    // The grid's popup menu reuses the editor's own action objects, with a separator between Add
    // and Delete.
    const QList<QAction *> menu = editor.Grid()->PopupMenuZr()->actions();
    ASSERT_GE(menu.size(), 3);
    EXPECT_EQ(menu[0], editor.AddAction());
    EXPECT_TRUE(menu[1]->isSeparator());
    EXPECT_EQ(menu[2], editor.DeleteAction());
}

TEST_P(TBomEditorFrmTest, TwoPickerChoicesAddTwoLinesWithTheFocusInTheQuantity)
{
    TBomEditorFrm editor;
    editor.OpenBom(1);
    editor.show();
    for (int choice = 0; choice < 2; ++choice) {
        TMaterialsPickFrm *picker = PickerOn(editor, 11);
        ASSERT_TRUE(picker);
        // Each choice hides the picker and appends one line, so two choices of material 11 plus
        // the stored line make 3 records.
        picker->ChooseClick();
        EXPECT_FALSE(picker->isVisible());
    }
    TProductBomSet &bom = *editor.Grid()->BomSet();
    EXPECT_EQ(bom.RecordCount(), 3);
    EXPECT_EQ(bom.MaterialNameFld()->AsString(), "六角螺栓");
    // After a choice the grid's current column is Qty, ready for typing the amount.
    EXPECT_EQ(editor.Grid()->CurrentColumn(), editor.Grid()->FindColumn("Qty"));
    bom.Edit();
    bom.QtyFld()->SetAsFloat(16);
    bom.Post();
    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // The first added line never got a quantity and is stored as 0. The second holds 16.
    EXPECT_EQ(StoredLines(), "10×2.5,11×0,11×16") << "an empty quantity is stored as 0";
}

TEST_P(TBomEditorFrmTest, AChoiceAfterTheEditorClosedDoesNothing)
{
    auto *editor = new TBomEditorFrm;
    editor->OpenBom(1);
    editor->show();
    QPointer<TMaterialsPickFrm> picker = PickerOn(*editor, 11);
    ASSERT_TRUE(picker);
    // Deleting the editor hides the picker but does not destroy it, since the QPointer stays set.
    delete editor;
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isVisible()) << "the picker hides with its editor";
    // A choice with no editor behind it stores nothing.
    picker->ChooseClick();
    EXPECT_EQ(StoredLines(), "10×2.5");

    // The next editor takes the same picker over.
    TBomEditorFrm next;
    next.OpenBom(1);
    next.show();
    // The next editor gets the same picker object, and its choice lands in the new editor's set: 1
    // stored line plus 1 gives 2.
    EXPECT_EQ(PickerOn(next, 10), picker.data());
    picker->ChooseClick();
    EXPECT_EQ(next.Grid()->BomSet()->RecordCount(), 2);
}

TEST_P(TBomEditorFrmTest, OkSavesAFailedSaveKeepsTheDialogAndCancelWritesNothing)
{
    bool openAfterFailure = false;
    TModalSteps<TBomEditorFrm> steps(
        {[&](TBomEditorFrm &dialog) {
             dialog.DeleteAction()->trigger();
             EXPECT_EQ(dialog.Grid()->BomSet()->RecordCount(), 0);
             // Rejecting makes EditBom return false. The delete done in the dialog is never
             // written.
             dialog.reject();
         },
         [&](TBomEditorFrm &dialog) {
             dialog.AddLine(RMaterial{11, "01", "C11", "六角螺栓"});
             // Another workstation removes the stored line meanwhile.
             Db().Execute("delete from productbom where Id=1");
             QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
             openAfterFailure = dialog.isVisible();
             EXPECT_EQ(dialog.Grid()->BomSet()->RecordCount(), 2) << "every line stays on screen";
             dialog.Grid()->BomSet()->First();
             dialog.DeleteAction()->trigger();
             // The row is put back so that the retry's delete of the first line finds it. The
             // final store then holds only the added line, with quantity 0.
             Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 10, 2.5)");
             QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
         }});
    EXPECT_FALSE(TBomEditorFrm::EditBom(1));
    EXPECT_EQ(StoredLines(), "10×2.5") << "Cancel writes nothing";
    EXPECT_TRUE(TBomEditorFrm::EditBom(1));
    EXPECT_EQ(steps.Shown(), 2);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_TRUE(Prompter.LastInfo().contains("已被其他用户修改或删除")) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(StoredLines(), "11×0");
}

LANHE_DB_TEST_SUITE(TBomEditorFrmTest);

} // namespace
