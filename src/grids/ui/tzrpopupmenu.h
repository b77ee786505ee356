#pragma once

#include <QMenu>
#include <functional>

class QAction;

// The context menu of screens and grids, with the operations that build it. They take the
// menu they work on, so they serve any menu, a grid's own or a sub-menu of one.
class TzrPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TzrPopupMenu(QWidget *parent = nullptr);

    // An entry with the caption running `onClick`, put first when `first` is set (so entries
    // added later stand above earlier ones), otherwise last.
    static QAction *AddMenuItem(QMenu *menu, const QString &caption, bool first,
                                const std::function<void()> &onClick);
    // Shows `action` at `position` in `parent` (the menu itself when null); -1, or a position
    // past the end, appends. The action stays its owner's: other menus and tool bars share it.
    static QAction *AddActionItem(QMenu *menu, QAction *action, int position, QMenu *parent = nullptr);
    // A separator entry (caption "-") placed the same way.
    static QAction *AddSeparator(QMenu *menu, int position, QMenu *parent = nullptr);
    // Removes every entry, last first. Entries and sub-menus the menu owns are deleted;
    // shared actions are only taken off.
    static void ClearMenu(QMenu *menu);

private:
    static void Insert(QMenu *target, QAction *entry, int position);
};
