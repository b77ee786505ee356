/*
 * Creates its progress set as the grid's child, binds it, then applies layout key 14.
 */
#include "production/ui/ttouprogressgrid.h"

#include "production/ttouchanprogressset.h"

TTouprogressGrid::TTouprogressGrid(QWidget *parent) : TzrDBGrid(parent), m_set(new TTouchanProgressSet(this))
{
    setObjectName(QStringLiteral("TouprogressGrid"));
    SetDataSet(m_set);
    SetLayoutId(LayoutKey);
}
