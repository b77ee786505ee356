/*
 * Receipt-line window for one order. The public constructor creates its own receipt grid and
 * passes it, with the order set behind the grid's receipt set, to the shared per-order base.
 * LoadSet reads that receipt set for the order.
 */
#include "production/ui/ttouinsreportfrm.h"

#include "production/ttourchaninsset.h"
#include "production/ui/ttourchaninsgrid.h"

TTouInsreportFrm::TTouInsreportFrm(QWidget *owner) : TTouInsreportFrm(new TTourchanInsGrid, owner)
{
}

TTouInsreportFrm::TTouInsreportFrm(TTourchanInsGrid *grid, QWidget *owner)
    : TTouReportXFrm(QStringLiteral("产品入库明细表"), grid, grid->InsSet()->Touchans(), owner), m_grid(grid)
{
    setObjectName(QStringLiteral("TouInsreportFrm"));
}

TTouInsreportFrm *TTouInsreportFrm::Open(int touchanId, QWidget *owner)
{
    auto *form = new TTouInsreportFrm(owner);
    form->LoadOrder(touchanId);
    form->showMaximized();
    return form;
}

void TTouInsreportFrm::LoadSet(int touchanId)
{
    m_grid->InsSet()->Load(touchanId);
}
