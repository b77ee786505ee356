/*
 * A product grid on a new product set, routing add and edit to the product editor dialog.
 */
#include "masterdata/ui/tproductgrid.h"

#include "core/tprompter.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tproducteditorfrm.h"

TProductGrid::TProductGrid(QWidget *parent) : TGoodsGrid(new TProductSet, LayoutKey, parent)
{
}

TProductSet *TProductGrid::ProductSet() const
{
    // The cast holds because the constructor hands the base a TProductSet.
    return static_cast<TProductSet *>(GoodsSet());
}

void TProductGrid::AddRow(const QString &classId)
{
    if (classId.isEmpty()) {
        ShowInfo(QStringLiteral("请选择分类后再添加."));
        return;
    }
    TProductEditorFrm::Add(classId, *ProductSet(), this);
}

void TProductGrid::EditRow()
{
    TProductEditorFrm::Edit(*ProductSet(), this);
}
