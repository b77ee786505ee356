/*
 * Builds the goods picker dialog: a goods pane with a grouped tree in the dialog body, then the
 * "选择" button as OK and a "关闭" button. A double-click on the grid does the same as "选择".
 * ChooseClick passes on to the subclass's Choose only when the set is active and has rows.
 */
#include "masterdata/ui/tgoodspickfrm.h"

#include "core/ui/tcommandrunner.h"
#include "masterdata/tgoodsset.h"
#include "masterdata/ui/tgoodsgrid.h"
#include "masterdata/ui/tgoodspane.h"

#include <QPushButton>
#include <QVBoxLayout>

TGoodsPickFrm::TGoodsPickFrm(TClassTree *tree, TGoodsGrid *grid, QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnMainForm), m_pane(new TGoodsPane(tree, grid, TGoodsPane::GroupedTree, Body()))
{
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pane);
    m_choose = AddButton(QStringLiteral("选择"), [this] { ChooseClick(); });
    m_close = AddButton(QStringLiteral("关闭"), [this] { close(); });
    m_choose->setObjectName(QStringLiteral("btnChoose"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    SetOkButton(m_choose);
    TCommandRunner::Connect(grid, &TGoodsGrid::DblClick, this, [this] { ChooseClick(); });
    resize(860, 520);
}

void TGoodsPickFrm::ChooseClick()
{
    const TGoodsSet *set = m_pane->Grid()->GoodsSet();
    // An inactive set has no current row, and neither has an empty one, so both return before
    // Choose.
    if (!set->Active() || set->IsEmpty())
        return;
    Choose();
}
