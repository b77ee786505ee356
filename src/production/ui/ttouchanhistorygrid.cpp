/*
 * A grid of completed production orders. It creates and owns its history set, opens it and loads
 * its saved column layout under key 5. "返工" goes at position 0 of the popup menu with a separator
 * at 1, and it runs ResetClick through the command runner.
 */
#include "production/ui/ttouchanhistorygrid.h"

#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "grids/ui/tzrpopupmenu.h"
#include "production/ttouchanhistoryset.h"

#include <QAction>

TTouchanHistoryGrid::TTouchanHistoryGrid(QWidget *parent)
    : TzrGridcx(parent), m_set(new TTouchanHistorySet(this)), m_reset(new QAction(QStringLiteral("返工"), this))
{
    setObjectName(QStringLiteral("TouchanHistoryGrid"));
    SetTag(LayoutKey);
    // The set is opened before it is bound, so the grid shows its rows as soon as SetDataSet runs.
    m_set->OpenCompleted();
    SetDataSet(m_set);
    LoadLayout(LayoutKey);
    TzrPopupMenu::AddActionItem(PopupMenuZr(), m_reset, 0);
    TzrPopupMenu::AddSeparator(PopupMenuZr(), 1);
    TCommandRunner::Connect(m_reset, &QAction::triggered, this, [this] { ResetClick(); });
}

void TTouchanHistoryGrid::ResetClick()
{
    // The reset works on the set's current record, the one the grid's cursor is on.
    m_set->ResetStatus();
    ShowInfo(QStringLiteral("重置处理"));
}
