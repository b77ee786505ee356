/*
 * Material-issue window for one order. The public constructor creates its own material grid and
 * passes it, with the order set behind the grid's material set, to the shared per-order base.
 * LoadSet reads that material set for the order.
 */
#include "production/ui/ttoumrlreportfrm.h"

#include "production/ttourchanmrlset.h"
#include "production/ui/ttourchanmrlgrid.h"

TTouMRLreportFrm::TTouMRLreportFrm(QWidget *owner) : TTouMRLreportFrm(new TTourchanMRLGrid, owner)
{
}

TTouMRLreportFrm::TTouMRLreportFrm(TTourchanMRLGrid *grid, QWidget *owner)
    : TTouReportXFrm(QStringLiteral("领料进度"), grid, grid->MRLSet()->Touchans(), owner), m_grid(grid)
{
    setObjectName(QStringLiteral("TouMRLreportFrm"));
}

TTouMRLreportFrm *TTouMRLreportFrm::Open(int touchanId, QWidget *owner)
{
    auto *form = new TTouMRLreportFrm(owner);
    form->LoadOrder(touchanId);
    form->showMaximized();
    return form;
}

void TTouMRLreportFrm::LoadSet(int touchanId)
{
    m_grid->MRLSet()->Load(touchanId);
}
