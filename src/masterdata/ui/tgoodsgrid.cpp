/*
 * Base of the goods grids: it takes its set over, opens it and shows it, narrows it to one class
 * through the set's filter record, and sends add and edit to the subclass's AddRow and EditRow and
 * delete to the set. With two or more rows selected, edit becomes the batch update, which checks
 * the operator for the set's edit right first.
 */
#include "masterdata/ui/tgoodsgrid.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "masterdata/tgoodsset.h"
#include "users/toperator.h"

TGoodsGrid::TGoodsGrid(TGoodsSet *set, int layoutKey, QWidget *parent) : TzrGridcx(parent), m_set(set)
{
    // The set becomes a child of the grid, so Qt frees it with the grid.
    m_set->setParent(this);
    SetTag(layoutKey);
    m_set->Open();
    SetDataSet(m_set);
    SetBatchProc(m_set->BatchProc());
}

void TGoodsGrid::SetClassId(const QString &code)
{
    m_classId = code;
    TGoodsFilter &filters = m_set->Filters();
    filters.Edit();
    filters.ClassIdFld()->SetAsString(code);
    // Filtering again after the edit is what makes the new class code take effect on the rows.
    m_set->SetFiltered(true);
}

void TGoodsGrid::BatchUpdateClick()
{
    CurrentOperator->CheckRight(m_set->EditRight(), true);
    TzrGridcx::BatchUpdateClick();
}

void TGoodsGrid::AddClick()
{
    AddRow(m_classId);
}

void TGoodsGrid::EditClick()
{
    if (SelectedCount() < 2)
        EditRow();
    else
        BatchUpdateClick();
}

void TGoodsGrid::DeleteClick()
{
    // An empty set has no current row to delete, so no confirmation is asked.
    if (m_set->IsEmpty() || !ConfirmDelete())
        return;
    m_set->DeleteCurrent();
}
