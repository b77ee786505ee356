/*
 * Creates its receipt set as the grid's child, binds it, then applies layout key 16.
 */
#include "production/ui/ttourchaninsgrid.h"

#include "production/ttourchaninsset.h"

TTourchanInsGrid::TTourchanInsGrid(QWidget *parent) : TzrDBGrid(parent), m_set(new TTourchanInsSet(this))
{
    setObjectName(QStringLiteral("TourchanInsGrid"));
    SetDataSet(m_set);
    SetLayoutId(LayoutKey);
}
