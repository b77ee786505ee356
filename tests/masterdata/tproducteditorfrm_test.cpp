/*
 * Tests the product editor dialog opened through the static Add and Edit entry points: box order
 * and labels, box kinds and text limits, what is stored, and the rights checked before the dialog
 * opens. SetUp grants rights 5 and 6. Labels and BoxOrder read the dialog's QFormLayout so that
 * layout changes show up as test failures.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/ui/tzredit.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tproducteditorfrm.h"
#include "support/tmodalsteps.h"
#include "tmaterialdbtest.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using TSteps = TModalSteps<TProductEditorFrm>;

// The order in which the boxes must appear from top to bottom. The F fields are deliberately not
// in numeric order.
const QStringList Columns = {"LookId", "Code", "Name", "S1", "S2", "S3", "S4", "S5",
                             "F1",     "F3",   "F5",   "F2", "F4", "Notes"};

QStringList Labels(const TProductEditorFrm &dialog)
{
    QStringList labels;
    for (const QString &column : Columns) {
        TzrEdit *box = dialog.Box(column);
        auto *form = qobject_cast<QFormLayout *>(box->parentWidget()->layout());
        labels << qobject_cast<QLabel *>(form->labelForField(box))->text();
    }
    return labels;
}

// The boxes from top to bottom, by their place in the form.
QStringList BoxOrder(const TProductEditorFrm &dialog)
{
    auto *form = qobject_cast<QFormLayout *>(dialog.Box("Code")->parentWidget()->layout());
    QStringList order;
    for (int row = 0; row < form->rowCount(); ++row)
        order << form->itemAt(row, QFormLayout::FieldRole)->widget()->objectName().mid(2);
    return order;
}

class TProductEditorFrmTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        Operator.Rights = QStringLiteral(",5,,6,");
    }
};

TEST_P(TProductEditorFrmTest, AddShowsNewAndStoresTheTypedProductUnderTheClass)
{
    TProductSet set;
    set.Open();
    TSteps steps({[&](TProductEditorFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "新建");
        EXPECT_EQ(BoxOrder(dialog), Columns);
        EXPECT_EQ(Labels(dialog), QStringList({"助查码", "货号", "品名", "规格", "型号", "品牌", "包装", "单位", "入库价",
                                               "库存下限", "其他", "出库价", "库存上限", "备注"}));
        EXPECT_EQ(dialog.focusWidget(), dialog.Box("Code"));
        EXPECT_EQ(dialog.Box("F5")->EditType(), etNumber);
        EXPECT_EQ(dialog.Box("Code")->CharLimit(), 30);
        EXPECT_EQ(dialog.Box("S5")->CharLimit(), 10);
        dialog.Box("Code")->setText("P001");
        dialog.Box("Name")->setText("机柜");
        dialog.Box("F1")->setText("1250.5");
        dialog.Box("F4")->setText("20.5");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    // The class code given to Add is stored as the product's ClassId, and the set's Id field then
    // holds the new key 1.
    TProductEditorFrm::Add("0102", set);
    EXPECT_EQ(steps.Shown(), 1);
    QSqlQuery query = Db().Select("select ClassId, Code, Name, F1, F4 from Products where Id=1");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "0102");
    EXPECT_EQ(query.value(2).toString(), "机柜");
    EXPECT_DOUBLE_EQ(query.value(3).toDouble(), 1250.5);
    // F4 keeps only a whole number, so the typed 20.5 is stored as 20. F1 keeps 1250.5.
    EXPECT_EQ(query.value(4).toDouble(), 20.0);
    EXPECT_EQ(set.IdFld()->AsInteger(), 1);
}

TEST_P(TProductEditorFrmTest, EditShowsTheCurrentProductUnderModify)
{
    Db().Execute("insert into Products (Id, ClassId, Code, Name, F3) values (1, '01', 'P001', '机柜', 4)");
    TProductSet set;
    set.Open();
    TSteps steps({[&](TProductEditorFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "修改");
        EXPECT_EQ(dialog.Box("Name")->text(), "机柜");
        // In edit mode F3 is a free-text box, while in add mode F5 is a number box.
        EXPECT_EQ(dialog.Box("F3")->EditType(), etFree) << "edit mode keeps ordinary text boxes";
        dialog.Box("Name")->setText("机柜 600×600");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    TProductEditorFrm::Edit(set);
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(set.NameFld()->AsString(), "机柜 600×600");
    QSqlQuery query = Db().Select("select Name, F3 from Products where Id=1");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "机柜 600×600");
    // F3 was not touched in the dialog and keeps its stored 4.
    EXPECT_EQ(query.value(1).toInt(), 4);
}

TEST_P(TProductEditorFrmTest, AddNeedsRightFiveAndEditRightSix)
{
    Db().Execute("insert into Products (Id, ClassId, Code, Name) values (1, '01', 'P001', '机柜')");
    TProductSet set;
    set.Open();
    TSteps steps({});
    // Each right is checked before any dialog is built: no step runs, and each message carries the
    // missing right's number.
    Operator.Rights = ",2,,6,";
    EXPECT_THROW(TProductEditorFrm::Add("01", set), EAbort);
    Operator.Rights = ",3,,5,";
    EXPECT_THROW(TProductEditorFrm::Edit(set), EAbort);
    EXPECT_EQ(steps.Shown(), 0);
    EXPECT_EQ(Prompter.Infos, QStringList({"对不起,您没有该功能的操作权限,请与管理员联系(5).",
                                           "对不起,您没有该功能的操作权限,请与管理员联系(6)."}));
}

LANHE_DB_TEST_SUITE(TProductEditorFrmTest);

} // namespace
