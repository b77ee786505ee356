/*
 * Tests the requisition screens against a schema with two materials, with the operator logged in
 * as "writer". The edit dialog refuses to save over an audit made elsewhere and then shows that
 * audit. The confirmation list raises one requisition per draft with the quantities edited in it.
 * The main window's audit, cancel and delete commands keep its rows in step with the store. Tests
 * switch LoginId to act as other users.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tzrclientdataset.h"
#include "core/ui/tzredit.h"
#include "documents/tmaterialsappset.h"
#include "documents/ui/tmaterialsappeditfrm.h"
#include "documents/ui/tmaterialsappfrm.h"
#include "documents/ui/traiserequisitionsfrm.h"
#include "support/tschemadbtest.h"
#include "users/toperator.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// The requisition dialog and the confirmation list of raised requisitions, over two materials.
class TMaterialsAppEditFrmTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        // CurrentOperator points at this member, so changing LoginId changes who acts.
        Operator.LoginId = QStringLiteral("writer");
        CurrentOperator = &Operator;
        for (int id : {1, 2})
            Db().ExecSQL("insert into Materials (Id, Code, Name) values (:Id, :Code, :Name)",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("料%1").arg(id)}});
    }
    void TearDown() override
    {
        CurrentOperator = nullptr;
        TSchemaDbTest::TearDown();
    }
    QVariant Value(const QString &sql)
    {
        QSqlQuery query = Db().Select(sql);
        return query.next() ? query.value(0) : QVariant();
    }

    TOperator Operator;
};

TEST_P(TMaterialsAppEditFrmTest, AnOpenDialogRefusesToSaveARequisitionAuditedElsewhere)
{
    TMaterialsAppSet set;
    RMaterialApp bill;
    bill.MaterialId = 1;
    bill.Qty = 100.0;
    QString reason;
    ASSERT_TRUE(set.SaveBill(bill, reason));

    TMaterialsAppEditFrm dialog(set, bill);
    EXPECT_EQ(dialog.windowTitle(), "原料申请");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.AuditButton()->text(), "审核");
    EXPECT_EQ(dialog.CancelBillButton()->text(), "中止");

    // A separate copy is audited as "auditor" while the dialog still holds the unaudited bill.
    RMaterialApp elsewhere = bill;
    Operator.LoginId = QStringLiteral("auditor");
    ASSERT_TRUE(set.ToggleAudit(elsewhere));
    Operator.LoginId = QStringLiteral("writer");

    dialog.QtyEdit()->setText("500");
    // The save is refused with the auditor named. The dialog then reloads, disables OK and offers
    // un-audit; the stored quantity stays 100.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("单据已经被其他用户auditor审核,不允许修改."));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "the dialog now shows the audit";
    EXPECT_EQ(dialog.AuditButton()->text(), "反审核");
    EXPECT_EQ(Value("select Qty from materialsapp").toDouble(), 100);
}

TEST_P(TMaterialsAppEditFrmTest, TheConfirmationListRaisesTheEditedQuantities)
{
    // Two drafts, for material 1 with quantity 30 and material 2 with quantity 5.
    const QList<RRequisitionDraft> drafts = {{1, "M1", "料1", "", "张", 30}, {2, "M2", "料2", "", "只", 5}};
    TRaiseRequisitionsFrm dialog(drafts);
    EXPECT_TRUE(dialog.AuditBox()->isChecked());
    EXPECT_EQ(dialog.AuditBox()->text(), "同时审核");
    // The operator sorts the list and lowers the second material's quantity.
    dialog.Lines()->SetSort("MaterialCode DESC");
    dialog.Lines()->First();
    dialog.Lines()->Edit();
    dialog.Lines()->FieldByName("Qty")->SetAsFloat(4);
    dialog.Lines()->Post();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("已生成 2 张申购单."));
    EXPECT_EQ(Value("select Qty from materialsapp where MaterialId=2").toDouble(), 4);
    // "同时审核" is checked by default, so the requisitions are raised audited and material 1 has 30
    // in transit.
    EXPECT_EQ(Value("select Apps from Materials where Id=1").toDouble(), 30);

    // A zero quantity refuses the whole list, and nothing beyond the first two requisitions is
    // written.
    TRaiseRequisitionsFrm refused({{1, "M1", "料1", "", "张", 0}});
    QTest::mouseClick(refused.OkButton(), Qt::LeftButton);
    EXPECT_NE(refused.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("原料M1的数量必须大于0."));
    EXPECT_EQ(Value("select count(*) from materialsapp").toInt(), 2);
}

TEST_P(TMaterialsAppEditFrmTest, TheWindowsCommandsKeepTheRowsInStepWithTheStore)
{
    TMaterialsAppSet store;
    // Two requisitions for material 1, of 100 and 20.
    for (double qty : {100.0, 20.0}) {
        RMaterialApp bill;
        bill.MaterialId = 1;
        bill.Qty = qty;
        QString reason;
        ASSERT_TRUE(store.SaveBill(bill, reason));
    }
    TMaterialsAppFrm window;
    EXPECT_EQ(window.windowTitle(), "原料采购申请");
    TMaterialsAppSet &rows = *window.Set();
    ASSERT_EQ(rows.RecordCount(), 2);

    rows.First();
    Operator.LoginId = QStringLiteral("auditor");
    // Audits the first row as "auditor", then cancels it; a cancelled requisition leaves Apps
    // null.
    window.AuditClick();
    EXPECT_EQ(rows.Record().Checkman, "auditor");
    window.CancelClick();
    EXPECT_EQ(rows.Record().Cancelman, "auditor");
    EXPECT_TRUE(Value("select Apps from Materials where Id=1").isNull());

    // Another operator may neither resume nor un-audit it, nor delete it, and is told only the
    // first two.
    Operator.LoginId = QStringLiteral("other");
    // Neither refusal changes the row.
    window.CancelClick();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("你不是中止人不能取消中止"));
    window.AuditClick();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("你不是审核人不能取消审核"));
    const int shown = Prompter.Texts.size();
    // Delete asks for confirmation and then silently keeps the audited row: one new prompt, no
    // further message.
    window.DeleteClick();
    EXPECT_EQ(Prompter.Texts.size(), shown + 1);
    EXPECT_EQ(Prompter.Texts.last(), QStringLiteral("\r\n确定要删除记录吗?\t"));
    EXPECT_EQ(rows.RecordCount(), 2);

    // The last row is the unaudited 20, which deletes from both the window and the table.
    rows.Last();
    window.DeleteClick();
    EXPECT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(Value("select count(*) from materialsapp").toInt(), 1);
}

LANHE_DB_TEST_SUITE(TMaterialsAppEditFrmTest);

} // namespace
