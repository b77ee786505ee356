/*
 * Exercises TMaterialEditorFrm through its Add and Edit entry points, with TModalSteps acting on
 * each modal dialog, on the materials fixture whose operator holds rights 2 and 3. Labels reads
 * the form label beside each box, in Columns order, for comparison with the current captions. The
 * tests check that Add stores typed values under the given class, that boxes are labelled and
 * limited, that OK on a vanished row keeps the dialog open, that a word in a number box is
 * refused, and that rights are checked before any dialog opens.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/ui/tzredit.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialeditorfrm.h"
#include "support/tmodalsteps.h"
#include "tmaterialdbtest.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using TSteps = TModalSteps<TMaterialEditorFrm>;

// The order the boxes are labelled in; in add mode Price and F2–F5 are number boxes.
const QStringList Columns = {"LookId", "Code", "Name", "S1", "S2", "S3", "S4", "S5",
                             "Price",  "F2",   "F3",   "F4", "F5", "Notes"};

QStringList Labels(const TMaterialEditorFrm &dialog)
{
    QStringList labels;
    for (const QString &column : Columns) {
        TzrEdit *box = dialog.Box(column);
        // Each box sits in a QFormLayout, whose labelForField gives the label shown beside it.
        auto *form = qobject_cast<QFormLayout *>(box->parentWidget()->layout());
        labels << qobject_cast<QLabel *>(form->labelForField(box))->text();
    }
    return labels;
}

class TMaterialEditorFrmTest : public TMaterialDbTest
{
};

TEST_P(TMaterialEditorFrmTest, AddStoresTheTypedMaterialUnderTheClass)
{
    TMaterialSet set;
    set.Open();
    TSteps steps({[&](TMaterialEditorFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "原料");
        EXPECT_EQ(dialog.OkButton()->text(), "确定(&O)");
        EXPECT_EQ(dialog.LabelButton()->text(), "标签");
        EXPECT_EQ(dialog.focusWidget(), dialog.Box("Code"));
        for (const QString &column : Columns)
            EXPECT_EQ(dialog.Box(column)->EditType(), column.startsWith('F') || column == "Price" ? etNumber : etFree)
                << column.toStdString();
        dialog.Box("Code")->setText("M8");
        dialog.Box("Name")->setText("六角螺栓");
        dialog.Box("Price")->setText("0.35");
        dialog.Box("F3")->setText("12.5");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    // In an empty table the new row gets Id 1, and afterwards the set stands on that row in Browse
    // state.
    TMaterialEditorFrm::Add("0101", set);
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(Stored(1, "Name").toString(), "六角螺栓");
    EXPECT_EQ(Stored(1, "ClassId").toString(), "0101");
    EXPECT_DOUBLE_EQ(Stored(1, "Price").toDouble(), 0.35);
    EXPECT_EQ(Stored(1, "F3").toInt(), 12);
    // F2 was left empty and is stored as zero.
    EXPECT_EQ(Stored(1, "F2").toDouble(), 0.0);
    EXPECT_EQ(set.IdFld()->AsInteger(), 1);
    EXPECT_EQ(set.State(), TDataSetState::Browse);
}

// The dialog is built, put into edit and shown directly, without TModalSteps, so it can be
// inspected after it opens.
TEST_P(TMaterialEditorFrmTest, TheBoxesAreLabelledWithTheCurrentCaptionsAndFocusStartsInTheCode)
{
    InsertMaterial(1, "01", "bolt");
    TMaterialSet set;
    set.Open();
    TMaterialEditorFrm dialog(set);
    dialog.StartEdit();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(Labels(dialog), QStringList({"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "价格",
                                           "出库价", "库存下限", "库存上限", "其他", "备注"}));
    EXPECT_EQ(dialog.focusWidget(), dialog.Box("Code"));
    EXPECT_EQ(dialog.Box("Name")->text(), "bolt");
    EXPECT_EQ(dialog.Box("Price")->EditType(), etFree) << "edit mode keeps ordinary text boxes";
    // Name is limited to 50 characters and S1 to 200.
    EXPECT_EQ(dialog.Box("Name")->CharLimit(), 50);
    EXPECT_EQ(dialog.Box("S1")->CharLimit(), 200);
}

// In the second visit the row is deleted underneath the dialog before OK: the dialog must stay
// open with the typed text, report the deleted record, and leave the set in Browse state still
// holding "nut".
TEST_P(TMaterialEditorFrmTest, EditSavesChangesAndKeepsTheDialogOpenWhenTheRowIsGone)
{
    InsertMaterial(1, "01", "bolt");
    TMaterialSet set;
    set.Open();
    bool openAfterOk = false;
    TSteps steps({[&](TMaterialEditorFrm &dialog) {
                      dialog.Box("Name")->setText("nut");
                      dialog.Box("F4")->setText("2.5");
                      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                  },
                  [&](TMaterialEditorFrm &dialog) {
                      Db().Execute("delete from Materials where Id=1");
                      dialog.Box("Name")->setText("washer");
                      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                      openAfterOk = dialog.isVisible();
                      EXPECT_EQ(dialog.Box("Name")->text(), "washer") << "what was typed stays";
                      dialog.reject();
                  }});
    TMaterialEditorFrm::Edit(set);
    EXPECT_EQ(Stored(1, "Name").toString(), "nut");
    EXPECT_EQ(Stored(1, "F4").toInt(), 2);
    EXPECT_EQ(set.NameFld()->AsString(), "nut");

    TMaterialEditorFrm::Edit(set);
    EXPECT_EQ(steps.Shown(), 2);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(Prompter.LastInfo(), "该记录已被其他用户删除,不能保存.");
    EXPECT_EQ(set.NameFld()->AsString(), "nut");
    EXPECT_EQ(set.State(), TDataSetState::Browse);
}

// Edit mode leaves Price as an ordinary text box, yet OK still refuses "abc", moves focus to
// Price, and stores nothing, not even the valid name.
TEST_P(TMaterialEditorFrmTest, AWordInANumberBoxIsRefusedWithWhatWasTypedKept)
{
    InsertMaterial(1, "01", "bolt");
    TMaterialSet set;
    set.Open();
    TSteps steps({[&](TMaterialEditorFrm &dialog) {
        dialog.Box("Name")->setText("nut");
        dialog.Box("Price")->setText("abc");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.Box("Price"));
        dialog.reject();
    }});
    TMaterialEditorFrm::Edit(set);
    EXPECT_FALSE(Prompter.LastInfo().isEmpty());
    EXPECT_EQ(Stored(1, "Name").toString(), "bolt");
    EXPECT_EQ(set.NameFld()->AsString(), "bolt");
    EXPECT_EQ(set.State(), TDataSetState::Browse);
}

// Editing an empty set opens nothing and raises no prompt. With only right 3, Add is refused, and
// with only right 2, Edit is refused, giving exactly two prompts and no dialog.
TEST_P(TMaterialEditorFrmTest, RightsAreCheckedBeforeTheDialogOpensAndAnEmptySetOpensNothing)
{
    TMaterialSet set;
    set.Open();
    TSteps steps({});
    TMaterialEditorFrm::Edit(set);
    Operator.Rights = ",3,";
    EXPECT_THROW(TMaterialEditorFrm::Add("01", set), EAbort);
    InsertMaterial(1, "01", "bolt");
    // Reopened so the set sees the row just inserted.
    set.Open();
    Operator.Rights = ",2,";
    EXPECT_THROW(TMaterialEditorFrm::Edit(set), EAbort);
    EXPECT_EQ(steps.Shown(), 0);
    EXPECT_EQ(Prompter.Infos.size(), 2);
}

LANHE_DB_TEST_SUITE(TMaterialEditorFrmTest);

} // namespace
