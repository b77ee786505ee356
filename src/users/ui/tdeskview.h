#pragma once

#include <QListWidget>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

// The operator's personal desktop: shortcuts to commands of the main menu, each where the
// operator put it, stored per operator in `operator`.`Menus`. A double-click runs the command
// of the same caption (on empty space it opens the shortcut picker instead); dragging moves the
// selected shortcuts by the pointer's own movement. Shortcuts stored without a place, or with a
// place that cannot be read, take the first free cell of the view's grid, left to right, and
// keep following the view's width until they are moved.
class TDeskView : public QListWidget
{
    Q_OBJECT

public:
    // `mainMenu` holds the commands the shortcuts name and offers them to the picker.
    explicit TDeskView(QMenuBar *mainMenu, QWidget *parent = nullptr);

    // Fills the view from the current operator's shortcuts, at their stored places when
    // `withPositions`, otherwise every one in the view's own order.
    void LoadDesktop(bool withPositions);
    // Stores the shortcuts in their order with their places; nothing without an operator.
    void SaveDesktop();
    // Runs the selected shortcut's command as if chosen from the menu, with the wait cursor;
    // with none selected, EditDesktop. "没有找到该功能, 请删除该快捷方式." when no menu item has
    // its caption any more.
    void OpenShortcut();
    // Stores the desktop, lets the operator pick the shortcuts and shows what was picked.
    void EditDesktop();

    // The commands of the pop-up menu.
    void DeleteSelected();
    void AlignTop();
    void AlignLeft();
    void Rearrange();

    QMenu *PopupMenu() const { return m_popup; }
    // A shortcut's left and top within the view.
    QPoint ShortcutPosition(const QListWidgetItem *item) const;
    void MoveShortcut(QListWidgetItem *item, const QPoint &position);

    // The main menu's item whose caption matches, letter case and "&" aside: the direct items
    // of a menu first, then those below each of its items, in order. Null when there is none.
    static QAction *FindMenuItem(const QList<QAction *> &items, const QString &caption);

    void doItemsLayout() override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidgetItem *AddShortcut(const QString &caption);
    // The selected shortcut that comes first in the view's order.
    QListWidgetItem *FirstSelected() const;
    // Gives every shortcut without a place of its own the first free grid cell.
    void PlaceFree();
    void ApplyPositions();
    QAction *AddPopupItem(const QString &caption, void (TDeskView::*command)());

    QMenuBar *m_mainMenu;
    QMenu *m_popup;
    // Where the pointer was when the drag last moved the shortcuts; none while not dragging.
    std::optional<QPoint> m_dragFrom;
    bool m_dragging = false;
};
