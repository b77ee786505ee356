/*
 * The materials browsing window is a goods window over a new material class tree and material
 * grid, and it keeps its search field pick in MaterialSearchField. Open makes and shows a new
 * window on each call, first moving to the material with the given Id when that Id is not 0.
 * Printing sends the grid's material set to report group 5, and import uses the material wizard.
 */
#include "masterdata/ui/tmaterialsinfofrm.h"

#include "core/tglobals.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tmaterialclasstree.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialimporterfrm.h"
#include "reports/ui/printreport.h"

namespace {

constexpr int MaterialsReportGroup = 5;

} // namespace

TMaterialsInfoFrm::TMaterialsInfoFrm(QWidget *owner)
    : TGoodsInfoFrm(new TMaterialclassTree, new TMaterialGrid, MaterialSearchField, owner)
{
    setObjectName(QStringLiteral("MaterialsInfoFrm"));
    setWindowTitle(QStringLiteral("原料"));
}

TMaterialsInfoFrm *TMaterialsInfoFrm::Open(QWidget *owner, int materialId)
{
    auto *form = new TMaterialsInfoFrm(owner);
    // An Id of 0 means no material; Locate runs before show, so the window opens on the found row.
    if (materialId != 0)
        form->Grid()->MaterialSet()->Locate(QStringLiteral("Id"), materialId);
    form->show();
    return form;
}

TMaterialGrid *TMaterialsInfoFrm::Grid() const
{
    return static_cast<TMaterialGrid *>(Pane()->Grid());
}

void TMaterialsInfoFrm::PrintClick()
{
    PrintReport({Grid()->MaterialSet()}, MaterialsReportGroup);
}

std::unique_ptr<TDataImporterFrm> TMaterialsInfoFrm::MakeImporter()
{
    return std::make_unique<TMaterialImporterFrm>(this);
}
