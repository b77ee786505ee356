#include "core/tfield.h"
#include "production/tmrlset.h"
#include "production/ui/tmrlgrid.h"
#include "production/ui/tmrlreportfrm.h"
#include "tmrldbtest.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPointer>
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
        AddOrder(1, 1, 15.0, TMRLSet::RunningStatus);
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
    EXPECT_EQ(tools, (QStringList{"查询", "", "操作", "打印", "", "  退出  "}));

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
    AddOrder(2, 1, 5.0, TMRLSet::RunningStatus);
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

    const QList<RShortage> shortages = grid->SelectedShortages();

    ASSERT_EQ(shortages.size(), 2);
    EXPECT_EQ(shortages[0].MaterialId, 1);
    EXPECT_EQ(shortages[0].Name, QStringLiteral("冷轧钢板"));
    EXPECT_EQ(shortages[0].Qty, 5.0);
    EXPECT_EQ(shortages[1].MaterialId, 3);
    EXPECT_EQ(shortages[1].S5, QStringLiteral("副"));
    EXPECT_EQ(shortages[1].Qty, 15.0);
}

LANHE_DB_TEST_SUITE(TMRLreportFrmTest);

} // namespace
