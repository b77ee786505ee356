/*
 * The import wizard for products; the public constructor makes the set, so the base and the goods
 * import get the same one.
 */
#include "masterdata/ui/tproductimporterfrm.h"

#include "masterdata/tproductset.h"

TProductImporterFrm::TProductImporterFrm(QWidget *owner) : TProductImporterFrm(owner, new TProductSet)
{
}

TProductImporterFrm::TProductImporterFrm(QWidget *owner, TProductSet *set)
    : TDataImporterFrm(owner, set, TGoodsImport(*set), QStringLiteral("products.xls"))
{
    setObjectName(QStringLiteral("ProductImporterFrm"));
}
