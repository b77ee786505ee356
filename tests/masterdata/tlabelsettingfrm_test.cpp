/*
 * Drives the product, material and BOM label-caption dialogs through their static Edit entry
 * points, with TModalSteps running one queued step each time a dialog is shown modally and
 * counting how many were shown. The fixture logs in an operator holding right 13, which every
 * entry point demands, and clears the global operator afterwards. StoredCaptions snapshots
 * keyvalue rows 1000–1099 so a test can compare storage before and after a dialog. The tests check
 * the listed slots and captions, that OK stores keys while Cancel stores nothing, that in-memory
 * captions change only after LoadCaptions, and that a missing right aborts before any dialog
 * opens.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tzredit.h"
#include "masterdata/tcaptions.h"
#include "masterdata/ui/tbomlabelsettingfrm.h"
#include "masterdata/ui/tmatlabelsettingfrm.h"
#include "masterdata/ui/tprolabelsettingfrm.h"
#include "support/tmodalsteps.h"
#include "tcaptionsdbtest.h"
#include "users/tkeyvalue2.h"
#include "users/toperator.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

using TSteps = TModalSteps<TLabelSettingFrm>;

// Reads one column of the dialog's table top to bottom, so a whole column can be compared with an
// expected list in one assertion.
QStringList Column(const TLabelSettingFrm &dialog, int column)
{
    QStringList texts;
    for (int row = 0; row < dialog.List()->rowCount(); ++row)
        texts << dialog.List()->item(row, column)->text();
    return texts;
}

class TLabelSettingFrmTest : public TCaptionsDbTest
{
protected:
    // The base fixture runs first so the database and captions exist before the operator is
    // installed; rights are comma-delimited, so ",13," grants right 13 alone.
    void SetUp() override
    {
        TCaptionsDbTest::SetUp();
        m_operator.LoginId = "wang";
        m_operator.Rights = ",13,";
        CurrentOperator = &m_operator;
    }

    // The global is cleared before the base teardown so no later test sees a pointer to this
    // fixture's member.
    void TearDown() override
    {
        CurrentOperator = nullptr;
        TCaptionsDbTest::TearDown();
    }

    // Every stored caption row, "key:text".
    QStringList StoredCaptions()
    {
        // Ordered by key, so two snapshots line up entry for entry and a changed row shows as a
        // changed string at the same position.
        QSqlQuery query = Db().Select("select KeyId, Vstr from keyvalue where KeyId between 1000 and 1099 order by KeyId");
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + ":" + query.value(1).toString();
        return rows;
    }

    TOperator m_operator;
};

// Key 1003 is stored first, so the product dialog's second caption shows "编号" from storage while
// the material dialog still shows its own default for the code slot.
TEST_P(TLabelSettingFrmTest, EachDialogListsItsSlotsWithTheirCaptions)
{
    Settings->SetStr(1003, "编号");
    const QStringList character = {"字符型1", "字符型2", "字符型3", "字符型4", "字符型5", "字符型6", "字符型7"};
    struct Case
    {
        const char *name;
        std::function<bool()> edit;
        QStringList slotNames;
        QStringList captions;
    };
    // Products list 14 rows (1 + 7 character + 6), materials 13 (1 + 7 + 5) with the price caption
    // fixed to "不可更改", and BOM 3.
    const Case cases[] = {
        {"products", [] { return TProlabelSettingFrm::EditProductCaptions(); },
         QStringList{"助查码"} + character + QStringList{"数字型1", "数字型2", "数字型3", "数字型4", "数字型5", "备注型"},
         {"助查码", "编号", "品名", "规格", "型号", "品牌", "包装", "单位", "入库价", "出库价", "库存下限", "库存上限", "其他", "备注"}},
        {"materials", [] { return TMatlabelSettingFrm::EditMaterialCaptions(); },
         QStringList{"助查码"} + character + QStringList{"价格", "数字型2", "数字型3", "数字型4", "数字型5"},
         {"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "不可更改", "出库价", "库存下限", "库存上限", "其他"}},
        {"bom", [] { return TBomlabelSettingFrm::EditBomCaptions(); }, {"字符型1", "字符型2", "字符型3"},
         {"描述01", "描述02", "描述03"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSteps steps({[&](TLabelSettingFrm &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "标签自定义");
            EXPECT_EQ(dialog.List()->horizontalHeaderItem(0)->text(), "项目");
            EXPECT_EQ(dialog.List()->horizontalHeaderItem(1)->text(), "名称");
            EXPECT_EQ(dialog.OkButton()->text(), "确定(&O)");
            EXPECT_EQ(dialog.CancelButton()->text(), "取消");
            EXPECT_EQ(dialog.HelpButton()->text(), "帮助");
            EXPECT_EQ(Column(dialog, 0), c.slotNames);
            EXPECT_EQ(Column(dialog, 1), c.captions);
            // Only the captions can be changed, and not the price.
            for (int row = 0; row < dialog.List()->rowCount(); ++row) {
                // Column 0 is never editable; column 1 is editable exactly when its text is not
                // "不可更改", so only the material price row is locked.
                EXPECT_FALSE(dialog.List()->item(row, 0)->flags() & Qt::ItemIsEditable);
                EXPECT_EQ(bool(dialog.List()->item(row, 1)->flags() & Qt::ItemIsEditable),
                          dialog.List()->item(row, 1)->text() != "不可更改");
            }
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        }});
        // Cancelling makes the entry point return false, and a count of 1 proves each call opened
        // exactly one dialog.
        EXPECT_FALSE(c.edit());
        EXPECT_EQ(steps.Shown(), 1);
    }
}

// Material rows run LookId, Code, Name, S1, S2…, so row 3 is S1 stored under key 1020 and row 4 is
// S2 under key 1021.
TEST_P(TLabelSettingFrmTest, RenamingMaterialSlotThreeStoresKey1020ForTheNextStart)
{
    const QStringList before = StoredCaptions();
    TSteps steps({[](TLabelSettingFrm &dialog) {
        dialog.List()->item(3, 1)->setText("颜色");
        // A caption still being typed when OK is chosen counts as well.
        dialog.List()->setCurrentCell(4, 1);
        // Row 4 is left open in its editor, so accepting must commit the pending edit before the
        // captions are saved.
        dialog.List()->editItem(dialog.List()->item(4, 1));
        // A caption cell types like every other box of the program.
        auto *editor = dialog.List()->viewport()->findChild<TzrEdit *>();
        ASSERT_NE(editor, nullptr);
        // Ctrl+A selects the caption already in the box, so the typed "Model" replaces it instead
        // of being appended.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "Model");
        dialog.accept();
    }});
    EXPECT_TRUE(TMatlabelSettingFrm::EditMaterialCaptions());
    ASSERT_EQ(steps.Shown(), 1);
    EXPECT_EQ(Prompter.Infos, QStringList({"部份更改将在下次启动时生效."}));
    QStringList expected = before;
    // Only keys 1020 and 1021 may differ from the earlier snapshot; a change to any other row
    // would make the lists unequal.
    expected.replaceInStrings("1020:规格", "1020:颜色").replaceInStrings("1021:型号", "1021:Model");
    EXPECT_EQ(StoredCaptions(), expected);
    // The price has no key of its own, and the captions in memory wait for the next start.
    EXPECT_EQ(Captions->Material.S1, "规格");

    // Fresh settings and captions objects swapped into the globals, followed by LoadCaptions,
    // stand in for the next start; Product.S1 staying at its default shows key 1020 belongs to
    // materials only.
    TKeyValue2 settings;
    TCaptions captions;
    Settings = &settings;
    Captions = &captions;
    LoadCaptions();
    EXPECT_EQ(captions.Material.S1, "颜色");
    EXPECT_EQ(captions.Material.S2, "Model");
    EXPECT_EQ(captions.Material.Price, "价格");
    EXPECT_EQ(captions.Product.S1, "规格");
}

// The second dialog shows "描述A" while Captions->Bom.BomS01 is still the default, so the dialog
// reads its rows from stored settings rather than from the in-memory captions.
TEST_P(TLabelSettingFrmTest, ASecondVisitInTheSameRunShowsAndKeepsTheFirstRename)
{
    TSteps steps({[](TLabelSettingFrm &dialog) {
                      dialog.List()->item(0, 1)->setText("描述A");
                      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                  },
                  [](TLabelSettingFrm &dialog) {
                      EXPECT_EQ(dialog.List()->item(0, 1)->text(), "描述A");
                      dialog.List()->item(1, 1)->setText("描述B");
                      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                  }});
    EXPECT_TRUE(TBomlabelSettingFrm::EditBomCaptions());
    EXPECT_TRUE(TBomlabelSettingFrm::EditBomCaptions());
    EXPECT_EQ(steps.Shown(), 2);
    // A separate TKeyValue2 is read here, so keys 1031 and 1032 are checked without going through
    // the global Settings object.
    TKeyValue2 settings;
    EXPECT_EQ(settings.GetStr(1031), "描述A");
    EXPECT_EQ(settings.GetStr(1032), "描述B");
    EXPECT_EQ(Captions->Bom.BomS01, "描述01");
}

// Every caption is overwritten and then cancelled; the snapshot must match and no prompt of any
// kind may have been raised.
TEST_P(TLabelSettingFrmTest, CancelAfterEditingStoresNothing)
{
    const QStringList before = StoredCaptions();
    TSteps steps({[](TLabelSettingFrm &dialog) {
        for (int row = 0; row < dialog.List()->rowCount(); ++row)
            dialog.List()->item(row, 1)->setText("改");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }});
    EXPECT_FALSE(TProlabelSettingFrm::EditProductCaptions());
    EXPECT_EQ(StoredCaptions(), before);
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TLabelSettingFrmTest, WithoutRight13EveryLabelButtonIsRefused)
{
    // The rights string holds other rights but not 13.
    m_operator.Rights = ",1,,10000,";
    // No steps are queued, so any dialog that opened would be counted.
    TSteps steps({});
    const std::function<bool()> edits[] = {[] { return TProlabelSettingFrm::EditProductCaptions(); },
                                           [] { return TMatlabelSettingFrm::EditMaterialCaptions(); },
                                           [] { return TBomlabelSettingFrm::EditBomCaptions(); }};
    for (const auto &edit : edits) {
        // Cleared before each entry point so each must raise exactly one refusal of its own.
        Prompter.Infos.clear();
        EXPECT_THROW(edit(), EAbort);
        EXPECT_EQ(Prompter.Infos, QStringList({"对不起,您没有该功能的操作权限,请与管理员联系(13)."}));
    }
    // Processes pending events so a dialog shown late would still be counted before the check.
    QTest::qWait(30);
    EXPECT_EQ(steps.Shown(), 0);
}

LANHE_DB_TEST_SUITE(TLabelSettingFrmTest);

} // namespace
