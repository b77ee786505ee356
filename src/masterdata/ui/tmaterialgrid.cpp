/*
 * The materials grid: a goods grid over a new material set under layout key 2, whose add and edit
 * open the material editor on that set.
 */
#include "masterdata/ui/tmaterialgrid.h"

#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialeditorfrm.h"

TMaterialGrid::TMaterialGrid(QWidget *parent) : TGoodsGrid(new TMaterialSet, LayoutKey, parent)
{
}

TMaterialSet *TMaterialGrid::MaterialSet() const
{
    // The cast holds because the constructor gave the base a TMaterialSet.
    return static_cast<TMaterialSet *>(GoodsSet());
}

void TMaterialGrid::AddRow(const QString &classId)
{
    TMaterialEditorFrm::Add(classId, *MaterialSet(), this);
}

void TMaterialGrid::EditRow()
{
    TMaterialEditorFrm::Edit(*MaterialSet(), this);
}
