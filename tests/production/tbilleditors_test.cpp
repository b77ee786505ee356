#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"
#include "documents/tbilllist.h"
#include "documents/tbillheaderset.h"
#include "documents/tdocumenttemplates.h"
#include "documents/ui/tmaterialsoutfinderfrm.h"
#include "documents/ui/tproductsinfinderfrm.h"
#include "grids/ui/tzrbillgrid.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "production/ui/tmaterialsoutbillfrm.h"
#include "production/ui/tproductsinbillfrm.h"
#include "production/ui/ttouchanpickfrm.h"
#include "production/ui/ttouchanpickgrid.h"
#include "reports/trep.h"
#include "reports/treportengine.h"
#include "reports/ui/treportrenderer.h"
#include "support/tmodalsteps.h"
#include "ttouchandbtest.h"

#include "support/tpdfcheck.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The issue and product receipt editors over running orders 1 (product P001) and 2 (P002), and
// three materials.
class TBillEditorsTest : public TTouchanDbTest
{
protected:
    void SetUp() override
    {
        TTouchanDbTest::SetUp();
        Operator.Rights = QStringLiteral(",10,,11,");
        InsertOrder(1, 1, 50, QStringLiteral("执行"));
        InsertOrder(2, 2, 20, QStringLiteral("执行"));
        for (int id : {1, 2, 3})
            Db().ExecSQL("insert into Materials (Id, Code, Name, S1) values (:Id, :Code, :Name, '2mm')",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("冷轧板%1").arg(id)}});
    }

    // Chooses order `id` in the next order picker.
    static TModalSteps<TTouchanPickFrm> *PickOrder(int row)
    {
        return new TModalSteps<TTouchanPickFrm>({[row](TTouchanPickFrm &picker) {
            TDataSet *orders = picker.Grid()->DataSet();
            orders->SetCurrentRow(row);
            picker.ChooseClick();
        }});
    }
    // A saved issue to order 1 with `lines` materials of 10 each at 2.5.
    std::unique_ptr<TMaterialsoutBillFrm> SavedIssue(int lines)
    {
        auto form = std::make_unique<TMaterialsoutBillFrm>();
        form->NewClick();
        std::unique_ptr<TModalSteps<TTouchanPickFrm>> steps(PickOrder(0));
        form->ChooseOrderClick();
        for (int id = 1; id <= lines; ++id) {
            RMaterialOutdl line;
            line.MaterialId = id;
            line.MaterialCode = QStringLiteral("M%1").arg(id);
            line.MaterialName = QStringLiteral("冷轧板%1").arg(id);
            line.Qty = 10.0;
            line.Price = 2.5;
            form->Lines()->AppendLine(line);
        }
        EXPECT_TRUE(form->SaveClick()) << Prompter.Texts.join('|').toStdString();
        return form;
    }
    QVariant Value(const QString &sql)
    {
        QSqlQuery query = Db().Select(sql);
        return query.next() ? query.value(0) : QVariant();
    }
};

TEST_P(TBillEditorsTest, AnAuditedIssueIsReadOnlyAndOffersNoDelete)
{
    auto form = SavedIssue(2);
    EXPECT_TRUE(form->Code().startsWith("MT"));
    EXPECT_EQ(form->windowTitle(), "领料出库 - 浏览 - " + form->Code());
    EXPECT_EQ(form->ProductCodeBox()->text(), "P001");
    EXPECT_EQ(Value("select Fund from materialsoutdl where MaterialId=2").toDouble(), 25);
    EXPECT_TRUE(form->Action("删除")->isEnabled());

    Operator.LoginId = QStringLiteral("auditor");
    form->AuditClick();
    EXPECT_TRUE(form->Checked());
    EXPECT_EQ(form->StateText(), "浏览");
    EXPECT_EQ(form->Action("审核")->text(), "审核");
    EXPECT_FALSE(form->Action("删除")->isEnabled());
    EXPECT_FALSE(form->OrderButton()->isEnabled());
    EXPECT_FALSE(form->AddLineButton()->isEnabled());
    EXPECT_TRUE(form->NotesBox()->isReadOnly());
    // Stock is recomputed from the audited documents alone: this issue is the only one.
    EXPECT_EQ(Value("select Stock from Materials where Id=1").toDouble(), -10);
    form->DeleteClick();
    EXPECT_EQ(Value("select count(*) from materialsout").toInt(), 1);

    // Anyone un-audits an issue; then only its writer deletes it.
    form->AuditClick();
    EXPECT_TRUE(form->Action("删除")->isEnabled());
    form->DeleteClick();
    EXPECT_EQ(Prompter.LastInfo(), "您不是单据的制定人,不能删除操作.");
    Operator.LoginId = QStringLiteral("wang");
    form->DeleteClick();
    EXPECT_EQ(form->StateText(), "关闭");
    EXPECT_EQ(Value("select count(*) from materialsout").toInt(), 0);
}

TEST_P(TBillEditorsTest, TheIssueMaterialPickerAddsALinePerChoice)
{
    TMaterialsoutBillFrm form;
    form.NewClick();
    std::unique_ptr<TModalSteps<TTouchanPickFrm>> steps(PickOrder(0));
    form.ChooseOrderClick();
    form.AddLineClick();
    QPointer<TMaterialsPickFrm> picker = TMaterialsPickFrm::LinePicker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    TMaterialSet &materials = *picker->Grid()->MaterialSet();
    for (int id : {2, 3}) {
        form.AddLineClick();
        ASSERT_TRUE(materials.Locate("Id", id));
        picker->ChooseClick();
        EXPECT_FALSE(picker->isVisible());
    }
    ASSERT_EQ(form.Lines()->RecordCount(), 2);
    EXPECT_EQ(form.Lines()->MaterialCodeFld()->AsString(), "M3");
    EXPECT_EQ(form.Lines()->FieldByName("MaterialName")->AsString(), "冷轧板3");
    EXPECT_EQ(form.Lines()->FieldByName("MaterialS1")->AsString(), "2mm");
    EXPECT_EQ(form.Grid()->CurrentColumn(), form.Grid()->FindColumn("Qty")) << "the quantity is typed next";

    form.Lines()->Edit();
    form.Lines()->QtyFld()->SetAsFloat(4);
    form.Lines()->Post();
    form.Lines()->First();
    form.Lines()->Edit();
    form.Lines()->QtyFld()->SetAsFloat(6);
    form.Lines()->Post();
    ASSERT_TRUE(form.SaveClick()) << Prompter.Texts.join('|').toStdString();
    EXPECT_EQ(Value("select sum(Qty) from materialsoutdl where MaterialId in (2, 3)").toDouble(), 10);
    delete picker.data();
}

TEST_P(TBillEditorsTest, WithoutRight10NewKeepsTheShownIssue)
{
    auto form = SavedIssue(1);
    Operator.Rights = QStringLiteral(",11,");
    form->Action("新建")->trigger();
    EXPECT_EQ(Prompter.LastInfo(), "对不起,您没有该功能的操作权限,请与管理员联系(10).");
    EXPECT_EQ(form->StateText(), "浏览");
}

TEST_P(TBillEditorsTest, TheOneIssueFinderOpensInTheEditorThatAskedLast)
{
    auto first = SavedIssue(1);
    auto second = SavedIssue(2);
    const int firstId = first->Bill().Id;
    first->FindClick();
    second->FindClick();
    TMaterialsoutFinderFrm *finder = TMaterialsoutFinderFrm::Current();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->Editor(), second.get());
    EXPECT_EQ(finder->parent(), first.get()) << "owned by the editor that made it";
    finder->SearchClick();
    EXPECT_EQ(finder->List()->RecordCount(), 2);
    finder->List()->First();
    finder->OpenClick();
    EXPECT_EQ(second->Bill().Id, firstId);
    EXPECT_FALSE(finder->isVisible());

    // Unsaved changes are asked about first; Cancel keeps them.
    QTest::keyClicks(second->NotesBox(), "B2");
    EXPECT_EQ(second->StateText(), "修改");
    finder->List()->Last();
    Prompter.Choices = {TPrompter::TChoice::Cancel};
    finder->OpenClick();
    EXPECT_EQ(Prompter.Texts.last(), "\r\n单据已修改,是否保存?\t\t");
    EXPECT_EQ(second->Bill().Id, firstId);
    EXPECT_EQ(second->StateText(), "修改");
    Prompter.Choices = {TPrompter::TChoice::Yes};
    finder->OpenClick();
    EXPECT_EQ(Value(QString("select Notes from materialsout where Id=%1").arg(firstId)).toString(), "B2");
    EXPECT_NE(second->Bill().Id, firstId);

    // Bound to an editor that has closed, "打开" does nothing.
    second->FindClick();
    second.reset();
    const int shown = first->Bill().Id;
    finder->List()->First();
    finder->OpenClick();
    EXPECT_EQ(first->Bill().Id, shown);
    EXPECT_EQ(first->StateText(), "浏览");
    first.reset();
    EXPECT_EQ(TMaterialsoutFinderFrm::Current(), nullptr) << "it went with its owner";
}

TEST_P(TBillEditorsTest, ProductReceiptLinesComeFromTheRunningOrders)
{
    TProductsinBillFrm form;
    EXPECT_EQ(form.StateText(), "关闭");
    form.NewClick();
    EXPECT_EQ(form.StateText(), "新增");
    EXPECT_EQ(form.SignBox()->currentText(), "入库");
    for (int row : {0, 1}) {
        std::unique_ptr<TModalSteps<TTouchanPickFrm>> steps(PickOrder(row));
        form.AddLineClick();
    }
    ASSERT_EQ(form.Lines()->RecordCount(), 2);
    form.Lines()->Edit();
    form.Lines()->QtyFld()->SetAsFloat(5);
    form.Lines()->Post();
    ASSERT_TRUE(form.SaveClick());
    EXPECT_TRUE(form.Code().startsWith("MI"));
    EXPECT_EQ(Value("select count(*) from productsindl").toInt(), 2);
    form.AuditClick();
    EXPECT_EQ(Value("select ComQty from touchans where Id=2").toDouble(), 5);
}

TEST_P(TBillEditorsTest, AThreeLineIssuePrintsFromItsShippedSlip)
{
    TDocumentTemplates::InstallMissing(Db());
    auto form = SavedIssue(3);
    TBillHeaderSet header;
    header.SetHeader(form->Bill(), QStringLiteral("领料"), QString(), &form->Bill());
    TRep job;
    job.AddVariable(QStringLiteral("u_Company"), QStringLiteral("岚禾机械制造有限公司"));
    job.AddVariable(QStringLiteral("u_Operator"), QStringLiteral("wang"));
    job.AddDataSets({&header, form->Lines()});
    QSqlQuery stored = Db().Select(QStringLiteral("select Id from report where GrpId=3"));
    ASSERT_TRUE(stored.next());
    job.LoadTemplate(stored.value(0).toInt());
    const TPreparedReport report = TReportEngine::Prepare(job.Template(), job.Sources(), QDateTime(QDate(2026, 11, 8), QTime()));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("领料单.pdf"));
    TReportRenderer().WritePdf(report, file, form->Code());
    const QStringList pages = TPdfCheck::PageTexts(file);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages.first();
    for (const QString &expected : {QStringLiteral("岚禾机械制造有限公司"), QStringLiteral("领料单"), form->Code(),
                                    QStringLiteral("P001"), QStringLiteral("冷轧板1"), QStringLiteral("冷轧板3"),
                                    QStringLiteral("合计: 3 行"), QStringLiteral("数量合计: 30"), QStringLiteral("金额合计: 75.00"),
                                    QStringLiteral("制单人: wang"), QStringLiteral("第 1 页 共 1 页")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

LANHE_DB_TEST_SUITE(TBillEditorsTest);

} // namespace
