#include "core/tdatabase.h"
#include "core/tfield.h"
#include "core/tglobals.h"
#include "core/tzrclientdataset.h"
#include "production/tmrlset.h"
#include "production/ttouchanset.h"
#include "production/ui/tmrlgrid.h"
#include "production/ui/tmrlreportfrm.h"
#include "documents/ui/traiserequisitionsfrm.h"
#include "support/tmodalsteps.h"
#include "tmrldbtest.h"
#include "users/toperator.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>

namespace {

class TMRLreportFrmTest : public TMRLDbTest
{
protected:
    void SetUp() override
    {
        TMRLDbTest::SetUp();
        AddProduct(1);
        AddMaterial(1, 20.0, 5.0, QStringLiteral("冷轧钢板"), QStringLiteral("1.5mm"), QStringLiteral("张"));
        AddMaterial(2, 500.0, 0.0, QStringLiteral("六角螺栓"), QStringLiteral("M8×30"), QStringLiteral("只"));
        AddMaterial(3, 0.0, 0.0, QStringLiteral("铰链"), QStringLiteral("100mm"), QStringLiteral("副"));
        AddBomLine(1, 1, 1, 2.0);
        AddBomLine(2, 1, 2, 8.0);
        AddBomLine(3, 1, 3, 1.0);
        AddOrder(1, 1, 15.0, TTouchanSet::Running);
    }
};

TEST_P(TMRLreportFrmTest, OpensWithTheListItsToolBarAndCaptions)
{
    QPointer<TMRLreportFrm> form = TMRLreportFrm::Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("物料需求"));
    EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
    QStringList tools;
    for (QAction *action : form->ToolBar()->actions())
        tools << action->text();
    EXPECT_EQ(tools, (QStringList{"查询", "", "操作", "生成申购", "打印", "", "  退出  "}));

    TMRLSet *set = form->Grid()->MRLSet();
    EXPECT_EQ(form->Grid()->LayoutId(), TMRLGrid::LayoutKey);
    QStringList captions;
    for (int i = 0; i < set->FieldCount(); ++i)
        captions << set->Field(i)->DisplayLabel();
    EXPECT_EQ(captions, (QStringList{"Id", "MaterialId", "货号", "品名", "规格", "型号", "品牌", "包装", "单位",
                                     "物料|需求", "物料|库存", "物料|在途申购", "物料|短缺"}));
    EXPECT_EQ(set->RecordCount(), 3);
    EXPECT_EQ(set->CurrentRow(), 0);

    form->ExitAction()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_P(TMRLreportFrmTest, QueryComputesTheListAgain)
{
    TMRLreportFrm form;
    AddOrder(2, 1, 5.0, TTouchanSet::Running);
    form.QueryAction()->trigger();
    TMRLSet *set = form.Grid()->MRLSet();
    ASSERT_EQ(set->RecordCount(), 3);
    EXPECT_EQ(set->RequireQtyFld()->AsFloat(), 40.0);
    EXPECT_EQ(set->DuanQtyFld()->AsFloat(), -15.0);
}

// What "生成申购" is given: the selected rows that are short, for the quantity missing.
TEST_P(TMRLreportFrmTest, SelectedShortagesLeaveOutRowsWithoutOne)
{
    TMRLreportFrm form;
    TMRLGrid *grid = form.Grid();
    for (int row = 0; row < 3; ++row)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const QList<RRequisitionDraft> shortages = grid->SelectedShortages();

    ASSERT_EQ(shortages.size(), 2);
    EXPECT_EQ(shortages[0].MaterialId, 1);
    EXPECT_EQ(shortages[0].MaterialName, QStringLiteral("冷轧钢板"));
    EXPECT_EQ(shortages[0].Qty, 5.0);
    EXPECT_EQ(shortages[1].MaterialId, 3);
    EXPECT_EQ(shortages[1].MaterialUnit, QStringLiteral("副"));
    EXPECT_EQ(shortages[1].Qty, 15.0);
}

// The operator selects every row and raises what is short: one numbered requisition per short
// material, audited at once, and the list computed again shows them in transit.
TEST_P(TMRLreportFrmTest, RaisingRequisitionsForTheSelectedShortagesShowsThemInTransit)
{
    TOperator writer;
    writer.LoginId = QStringLiteral("writer");
    CurrentOperator = &writer;
    const auto signedOut = qScopeGuard([] { CurrentOperator = nullptr; });
    // In transit is recomputed from the requisitions stored, so none stands in the fixture.
    Db().ExecSQL("update Materials set Apps=null");
    TMRLreportFrm form;
    TMRLGrid *grid = form.Grid();
    grid->selectAll();
    TModalSteps<TRaiseRequisitionsFrm> confirm({[](TRaiseRequisitionsFrm &dialog) {
        EXPECT_EQ(dialog.Lines()->RecordCount(), 2);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});

    form.RaiseAction()->trigger();

    EXPECT_EQ(confirm.Shown(), 1);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("已生成 2 张申购单."));
    const QString month = Db().ServerNow().toString(QStringLiteral("yyMM"));
    QSqlQuery raised = Db().Select("select Code, MaterialId, Qty, Checkman from materialsapp order by MaterialId");
    QStringList rows;
    while (raised.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(raised.value(0).toString(), raised.value(1).toString(),
                                                  raised.value(2).toString(), raised.value(3).toString());
    EXPECT_EQ(rows, (QStringList{"MA" + month + "0001 1 10 writer", "MA" + month + "0002 3 15 writer"}));
    TMRLSet *set = grid->MRLSet();
    for (set->First(); !set->Eof(); set->Next())
        EXPECT_TRUE(set->DuanQtyFld()->IsNull()) << set->MaterialNameFld()->AsString().toStdString();
    set->First();
    EXPECT_EQ(set->AppQtyFld()->AsFloat(), 10.0);
}

// Nothing short among the selected rows: the operator is told so and nothing is written.
TEST_P(TMRLreportFrmTest, RaisingWithoutAShortageSelectedWritesNothing)
{
    TMRLreportFrm form;
    TMRLGrid *grid = form.Grid();
    grid->selectionModel()->select(grid->model()->index(1, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    TModalSteps<TRaiseRequisitionsFrm> confirm({});

    form.RaiseAction()->trigger();

    EXPECT_EQ(confirm.Shown(), 0);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("没有短缺的原料, 不需要生成申购单."));
    QSqlQuery raised = Db().Select("select count(*) from materialsapp");
    ASSERT_TRUE(raised.next());
    EXPECT_EQ(raised.value(0).toInt(), 0);
}

LANHE_DB_TEST_SUITE(TMRLreportFrmTest);

} // namespace
