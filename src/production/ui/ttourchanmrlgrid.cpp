/*
 * Creates its material set as the grid's child, binds it, then applies layout key 15.
 */
#include "production/ui/ttourchanmrlgrid.h"

#include "production/ttourchanmrlset.h"

TTourchanMRLGrid::TTourchanMRLGrid(QWidget *parent) : TzrDBGrid(parent), m_set(new TTourchanMRLSet(this))
{
    setObjectName(QStringLiteral("TourchanMRLGrid"));
    SetDataSet(m_set);
    SetLayoutId(LayoutKey);
}
