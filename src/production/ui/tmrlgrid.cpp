/*
 * Shows its own TMRLSet under layout 6 and hands the selected rows to that set for requisition
 * drafts.
 */
#include "production/ui/tmrlgrid.h"

#include "production/tmrlset.h"

TMRLGrid::TMRLGrid(QWidget *parent) : TzrDBGrid(parent), m_mrlSet(new TMRLSet(this))
{
    SetDataSet(m_mrlSet);
    SetLayoutId(LayoutKey);
}

QList<RRequisitionDraft> TMRLGrid::SelectedShortages() const
{
    return m_mrlSet->Shortages(SelectedBookmarks());
}
