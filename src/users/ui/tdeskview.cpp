/*
 * Shows the current operator's desktop shortcuts as icons in a free-moving list view and stores
 * them back. Each item keeps its place in PositionRole and, in FreeRole, whether the view may
 * choose that place. PlaceFree puts the free ones into grid cells that no placed shortcut covers,
 * and ApplyPositions pushes every kept place into the view after each layout and resize. The mouse
 * handlers move the selected shortcuts themselves. The pop-up and the double-click reach commands
 * through TCommandRunner, finding each command by its caption in the main menu.
 */
#include "users/ui/tdeskview.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "core/ui/twaitcursor.h"
#include "users/tdesktopmenus.h"
#include "users/toperator.h"
#include "users/ui/tpickmenufrm.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <algorithm>

namespace {

// The cell a shortcut takes: its icon with two lines of caption below.
constexpr int CellWidth = 96;
constexpr int CellHeight = 80;
// Margin is both the gap left inside each cell and the distance of the first row and column from
// the view's edge.
constexpr int Margin = 8;
// Item data role that holds the shortcut's top-left point in view coordinates.
constexpr int PositionRole = Qt::UserRole;
// The shortcut has no place of its own yet: the view places it.
constexpr int FreeRole = Qt::UserRole + 1;

// Removes every '&', so a caption with an accelerator mark compares equal to the same caption
// without it; for example '选项(&O)' becomes '选项(O)'.
QString PlainCaption(QString caption)
{
    return caption.remove(u'&');
}

} // namespace

TDeskView::TDeskView(QMenuBar *mainMenu, QWidget *parent)
    : QListWidget(parent), m_mainMenu(mainMenu), m_popup(new QMenu(this))
{
    setObjectName(QStringLiteral("deskView"));
    setViewMode(QListView::IconMode);
    // Free movement lets setPositionForIndex put each item at any point instead of on the view's
    // flow.
    setMovement(QListView::Free);
    // Shortcuts move under the pointer, not through the platform's drag and drop.
    setDragEnabled(false);
    viewport()->setAcceptDrops(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(32, 32));
    setWordWrap(true);
    setUniformItemSizes(true);
    // The base colour, and so the desktop background, is white whatever the style's palette says.
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);

    AddPopupItem(QStringLiteral("打开"), &TDeskView::OpenShortcut);
    AddPopupItem(QStringLiteral("设置我的桌面"), &TDeskView::EditDesktop);
    m_popup->addSeparator();
    AddPopupItem(QStringLiteral("从我的桌面中删除"), &TDeskView::DeleteSelected);
    m_popup->addSeparator();
    AddPopupItem(QStringLiteral("顶对齐"), &TDeskView::AlignTop);
    AddPopupItem(QStringLiteral("左对齐"), &TDeskView::AlignLeft);
    m_popup->addSeparator();
    AddPopupItem(QStringLiteral("重新排列我的桌面"), &TDeskView::Rearrange);
}

QAction *TDeskView::AddPopupItem(const QString &caption, void (TDeskView::*command)())
{
    QAction *item = m_popup->addAction(caption);
    // The lambda captures the member pointer, so one helper serves every pop-up command, each run
    // through TCommandRunner.
    TCommandRunner::Connect(item, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return item;
}

void TDeskView::LoadDesktop(bool withPositions)
{
    // Clearing first drops any shortcut that is no longer stored; the items are rebuilt in stored
    // order.
    clear();
    const TDesktopMenus menus = TDesktopMenus::Read(CurrentOperator->LoginId);
    for (const TDesktopMenus::TEntry &entry : menus.Entries()) {
        QListWidgetItem *item = AddShortcut(entry.Caption);
        // Without positions, every shortcut is marked free, and PlaceFree lays them all out in
        // stored order.
        const std::optional<QPoint> position = withPositions ? entry.Position() : std::nullopt;
        item->setData(FreeRole, !position);
        // A free shortcut gets a placeholder point here; PlaceFree overwrites it before
        // ApplyPositions uses it.
        item->setData(PositionRole, position.value_or(QPoint()));
    }
    // PlaceFree has to run before ApplyPositions so that the free shortcuts have cells by the time
    // their places are pushed into the view.
    PlaceFree();
    ApplyPositions();
    viewport()->update();
}

void TDeskView::SaveDesktop()
{
    if (CurrentOperator->LoginId.isEmpty())
        return;
    TDesktopMenus menus;
    // Free shortcuts are written with the cell PlaceFree gave them, the same as any other.
    for (int row = 0; row < count(); ++row)
        menus.Append(item(row)->text(), ShortcutPosition(item(row)));
    // An operator deleted meanwhile by another workstation has no desktop left to keep.
    menus.Write(CurrentOperator->LoginId);
}

void TDeskView::OpenShortcut()
{
    // Several shortcuts may be selected; only the first in view order runs.
    const QListWidgetItem *shortcut = FirstSelected();
    if (!shortcut) {
        EditDesktop();
        return;
    }
    QAction *command = FindMenuItem(m_mainMenu->actions(), shortcut->text());
    if (!command) {
        ShowInfo(QStringLiteral("没有找到该功能, 请删除该快捷方式."));
        return;
    }
    // The wait cursor lasts until trigger returns, so it covers everything the command does before
    // returning.
    const TWaitCursor wait;
    command->trigger();
}

void TDeskView::EditDesktop()
{
    // Saving first keeps the current places, because LoadDesktop reads the shortcuts back from
    // storage after the picker closes.
    SaveDesktop();
    TPickMenuFrm picker(m_mainMenu, window());
    // On Cancel the view stays as it was.
    if (picker.exec() == QDialog::Accepted)
        LoadDesktop(true);
}

void TDeskView::DeleteSelected()
{
    // Walking from the last row keeps the rows still to be visited at their indexes after takeItem
    // removes one. The removal is stored only when SaveDesktop next runs.
    for (int row = count() - 1; row >= 0; --row) {
        if (item(row)->isSelected())
            delete takeItem(row);
    }
}

void TDeskView::AlignTop()
{
    const QList<QListWidgetItem *> selected = selectedItems();
    // A single selected shortcut has nothing to align with.
    if (selected.size() < 2)
        return;
    // The reference is the first selected shortcut in view order, not the one selected first.
    const int top = ShortcutPosition(FirstSelected()).y();
    for (QListWidgetItem *shortcut : selected)
        MoveShortcut(shortcut, QPoint(ShortcutPosition(shortcut).x(), top));
}

void TDeskView::AlignLeft()
{
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.size() < 2)
        return;
    const int left = ShortcutPosition(FirstSelected()).x();
    for (QListWidgetItem *shortcut : selected)
        MoveShortcut(shortcut, QPoint(left, ShortcutPosition(shortcut).y()));
}

void TDeskView::Rearrange()
{
    // Saving and then loading without positions keeps the order but drops every place, so the
    // whole desktop flows into the grid.
    SaveDesktop();
    LoadDesktop(false);
}

QListWidgetItem *TDeskView::FirstSelected() const
{
    // The rows are walked in order so that the result follows the view's order.
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            return item(row);
    }
    return nullptr;
}

QPoint TDeskView::ShortcutPosition(const QListWidgetItem *item) const
{
    return item->data(PositionRole).toPoint();
}

void TDeskView::MoveShortcut(QListWidgetItem *item, const QPoint &position)
{
    // Clearing FreeRole is what keeps PlaceFree, and with it every resize, from putting the
    // shortcut back into the grid.
    item->setData(FreeRole, false);
    item->setData(PositionRole, position);
    // The view is told at once, so the move shows without waiting for a layout.
    setPositionForIndex(position, indexFromItem(item));
}

QAction *TDeskView::FindMenuItem(const QList<QAction *> &items, const QString &caption)
{
    // The wanted caption is cleaned once; each candidate is cleaned as it is compared.
    const QString wanted = PlainCaption(caption);
    for (QAction *item : items) {
        // Separators are skipped; an item that opens a submenu can match here by its own caption.
        if (!item->isSeparator() && PlainCaption(item->text()).compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    }
    // The submenus are searched only when no direct item matched, each one to its full depth
    // before the next; the first hit wins.
    for (QAction *item : items) {
        if (item->menu()) {
            if (QAction *found = FindMenuItem(item->menu()->actions(), caption))
                return found;
        }
    }
    return nullptr;
}

QListWidgetItem *TDeskView::AddShortcut(const QString &caption)
{
    auto *shortcut = new QListWidgetItem(caption, this);
    // The icon comes from the menu command of the same caption; a shortcut whose command is gone,
    // or has no icon, gets the generic "desktop" icon.
    const QAction *command = FindMenuItem(m_mainMenu->actions(), caption);
    const QIcon icon = command ? command->icon() : QIcon();
    shortcut->setIcon(icon.isNull() ? TIcons::Icon(QStringLiteral("desktop")) : icon);
    shortcut->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The size hint is smaller than the cell by Margin, which leaves the gap between neighbours.
    shortcut->setSizeHint(QSize(CellWidth - Margin, CellHeight - Margin));
    return shortcut;
}

void TDeskView::PlaceFree()
{
    // Every placed shortcut claims a full cell-sized rectangle from its own point, even when that
    // point is off the grid.
    QList<QRect> taken;
    for (int row = 0; row < count(); ++row) {
        if (!item(row)->data(FreeRole).toBool())
            taken << QRect(ShortcutPosition(item(row)), QSize(CellWidth, CellHeight));
    }
    // The number of columns that fit the viewport, never less than one. For example, a width of
    // 400 gives (400 - 8) / 96 = 4 columns, and cell 5 then lies at x = 8 + 1 * 96 = 104, y = 8 +
    // 1 * 80 = 88.
    const int columns = std::max(1, (viewport()->width() - Margin) / CellWidth);
    // The cell counter carries on from one free shortcut to the next, so each takes the first free
    // cell after the previous one, in row order.
    int cell = 0;
    for (int row = 0; row < count(); ++row) {
        if (!item(row)->data(FreeRole).toBool())
            continue;
        QRect free;
        // The search moves on through the grid past every cell that meets a claimed rectangle;
        // there are only so many claims, so it ends. For example, a placed shortcut at (50, 50)
        // claims a 96 by 80 rectangle that meets cells 0, 1, 4 and 5 of a 4-column grid, so the
        // first free shortcut takes cell 2.
        do {
            free = QRect(QPoint(Margin + cell % columns * CellWidth, Margin + cell / columns * CellHeight),
                         QSize(CellWidth, CellHeight));
            ++cell;
        } while (std::any_of(taken.cbegin(), taken.cend(), [&free](const QRect &r) { return r.intersects(free); }));
        // The chosen cell is claimed as well, so no two free shortcuts share one.
        taken << free;
        item(row)->setData(PositionRole, free.topLeft());
    }
}

void TDeskView::ApplyPositions()
{
    // The places kept in the items are the only record of where shortcuts go; whatever positions
    // the view held are overwritten.
    for (int row = 0; row < count(); ++row)
        setPositionForIndex(ShortcutPosition(item(row)), indexFromItem(item(row)));
}

void TDeskView::doItemsLayout()
{
    // The view's own layout flows the shortcuts; their places are the ones kept here.
    QListWidget::doItemsLayout();
    // Without this, every relayout would leave the shortcuts where the view's flow put them.
    ApplyPositions();
}

void TDeskView::contextMenuEvent(QContextMenuEvent *event)
{
    // The pop-up opens wherever the click was, over a shortcut or not, and its commands act on the
    // current selection.
    m_popup->popup(event->globalPos());
}

void TDeskView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler runs first, so the selection already reflects this click when OpenShortcut
    // reads it.
    QListWidget::mouseDoubleClickEvent(event);
    // Only the left button opens, and it runs through TCommandRunner like the pop-up commands.
    if (event->button() == Qt::LeftButton)
        TCommandRunner::Run([this] { OpenShortcut(); }, this);
}

void TDeskView::mousePressEvent(QMouseEvent *event)
{
    // The base handler updates the selection first, so a drag moves the shortcuts as they are
    // selected after this press.
    QListWidget::mousePressEvent(event);
    m_dragging = false;
    m_dragFrom.reset();
    // A drag can start only with the left button on a shortcut; a press on empty space is left to
    // the base view.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        m_dragFrom = event->position().toPoint();
}

void TDeskView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || !(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Below the platform's drag distance nothing happens, and the base handler does not see the
    // move either, so a slightly shaky click stays a click.
    if (!m_dragging && (at - *m_dragFrom).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Moves are measured from the last handled point, so each event adds only its own step; from
    // (100, 100) to (112, 105), every selected shortcut shifts by (12, 5).
    const QPoint moved = at - *m_dragFrom;
    for (QListWidgetItem *shortcut : selectedItems())
        MoveShortcut(shortcut, ShortcutPosition(shortcut) + moved);
    m_dragFrom = at;
    viewport()->update();
}

void TDeskView::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag state is reset before the base handler is called or skipped, whichever happens.
    const bool dragged = m_dragging;
    m_dragging = false;
    m_dragFrom.reset();
    // After a drag the selection stays as it was, so the shortcuts can be moved on together.
    if (!dragged)
        QListWidget::mouseReleaseEvent(event);
}

void TDeskView::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    // Free shortcuts are laid out again for the new width; placed ones keep their points.
    PlaceFree();
    ApplyPositions();
}
