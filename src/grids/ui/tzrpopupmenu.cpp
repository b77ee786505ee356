/*
 * Provides static helpers that add, place and remove menu entries on any QMenu passed in. Each
 * placement goes through Insert, which appends when the position is negative or out of range.
 */
#include "grids/ui/tzrpopupmenu.h"

#include <QAction>

TzrPopupMenu::TzrPopupMenu(QWidget *parent) : QMenu(parent)
{
}

QAction *TzrPopupMenu::AddMenuItem(QMenu *menu, const QString &caption, bool first,
                                   const std::function<void()> &onClick)
{
    auto *entry = new QAction(caption, menu);
    // The entry is the connection's context, so the connection ends when the entry is deleted.
    // onClick is copied into the lambda.
    if (onClick)
        connect(entry, &QAction::triggered, entry, [onClick] { onClick(); });
    Insert(menu, entry, first ? 0 : -1);
    return entry;
}

QAction *TzrPopupMenu::AddActionItem(QMenu *menu, QAction *action, int position, QMenu *parent)
{
    Insert(parent ? parent : menu, action, position);
    return action;
}

QAction *TzrPopupMenu::AddSeparator(QMenu *menu, int position, QMenu *parent)
{
    QMenu *target = parent ? parent : menu;
    // The menu receiving the separator owns it, so ClearMenu deletes it.
    auto *entry = new QAction(QStringLiteral("-"), target);
    entry->setSeparator(true);
    Insert(target, entry, position);
    return entry;
}

void TzrPopupMenu::ClearMenu(QMenu *menu)
{
    const QList<QAction *> entries = menu->actions();
    // Works on a copy of the entry list, removing entries from last to first.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        QAction *entry = *it;
        menu->removeAction(entry);
        // A sub-menu's entry belongs to the sub-menu and goes with it.
        if (QMenu *sub = entry->menu(); sub && sub->parent() == menu)
            delete sub;
        else if (entry->parent() == menu)
            delete entry;
    }
}

void TzrPopupMenu::Insert(QMenu *target, QAction *entry, int position)
{
    const QList<QAction *> entries = target->actions();
    // Positions that are negative or out of range append. With 3 entries, position 5 goes at the
    // end.
    if (position < 0 || position >= entries.size())
        target->addAction(entry);
    else
        target->insertAction(entries.at(position), entry);
}
