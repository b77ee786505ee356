/*
 * A grid that owns a TTouchanSet opened with running orders only, bound and laid out under key 13.
 */
#include "production/ui/ttouchanpickgrid.h"

#include "production/ttouchanset.h"

TTouchanPickGrid::TTouchanPickGrid(QWidget *parent) : TzrGridcx(parent), m_set(new TTouchanSet(this))
{
    setObjectName(QStringLiteral("TouchanPickGrid"));
    SetTag(LayoutKey);
    m_set->OpenByStatus(TTouchanSet::Running);
    SetDataSet(m_set);
    LoadLayout(LayoutKey);
}
