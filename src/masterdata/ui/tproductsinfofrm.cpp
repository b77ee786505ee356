/*
 * Builds the products window from a class tree, a product grid and a BOM frame placed as the
 * pane's detail. A zero-delay single-shot timer sits between the grid's selection signal and
 * ShowCurrentBom. Printing and importing go through the product set and the BOM that is shown.
 */
#include "masterdata/ui/tproductsinfofrm.h"

#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tprodetailsfra.h"
#include "masterdata/ui/tproductbomgrid.h"
#include "masterdata/ui/tproductclasstree.h"
#include "masterdata/ui/tproductgrid.h"
#include "masterdata/ui/tproductimporterfrm.h"
#include "reports/ui/printreport.h"

#include <QTimer>

namespace {

constexpr int ProductsReportGroup = 6;

} // namespace

TProductsInfoFrm::TProductsInfoFrm(QWidget *owner)
    : TGoodsInfoFrm(new TProductclassTree, new TProductGrid, ProductSearchField, owner),
      m_detail(new TProdetailsFra(this)),
      m_settle(new QTimer(this))
{
    setObjectName(QStringLiteral("ProductsInfoFrm"));
    setWindowTitle(QStringLiteral("产品资料"));
    setWindowState(Qt::WindowMaximized);
    Pane()->SetDetail(m_detail);

    // Zero delay: the moves already queued are all taken before the BOM is read once.
    m_settle->setSingleShot(true);
    m_settle->setInterval(0);
    TCommandRunner::Connect(m_settle, &QTimer::timeout, this, [this] { ShowCurrentBom(); });
    // Each selection change restarts the timer, so only the last change before control returns to
    // the event loop leads to a read.
    connect(Grid(), &TProductGrid::SelectChanged, m_settle, qOverload<>(&QTimer::start));
    // Fills the frame at once for the row that is current when the window opens.
    ShowCurrentBom();
}

TProductsInfoFrm *TProductsInfoFrm::Open(QWidget *owner)
{
    auto *form = new TProductsInfoFrm(owner);
    form->showMaximized();
    return form;
}

TProductGrid *TProductsInfoFrm::Grid() const
{
    return static_cast<TProductGrid *>(Pane()->Grid());
}

void TProductsInfoFrm::ShowCurrentBom()
{
    const TProductSet *products = Grid()->ProductSet();
    // The code is passed along, so the frame does not reopen the product just to read it.
    if (products->Active() && !products->IsEmpty())
        m_detail->ShowProduct(products->IdFld()->AsInteger(), products->CodeFld()->AsString());
}

void TProductsInfoFrm::PrintClick()
{
    PrintReport({Grid()->ProductSet(), m_detail->Grid()->BomSet()}, ProductsReportGroup);
}

std::unique_ptr<TDataImporterFrm> TProductsInfoFrm::MakeImporter()
{
    return std::make_unique<TProductImporterFrm>(this);
}
