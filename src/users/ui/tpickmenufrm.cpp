/*
 * The shortcut picker, which works on a copy of the current operator's desktop menus read at
 * construction. Its left list mirrors the main menu bar's top menus, and the right list shows
 * every command beneath the chosen menu. Changing the menu first folds the visible checks into the
 * copy, so checks made on other pages are kept. `Menus` and `accept` apply the current page in the
 * same way; `accept` then writes the copy back and stays open if the write fails.
 */
#include "users/ui/tpickmenufrm.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "users/toperator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {

// Every command below the items, at any depth, in menu order.
void CollectCommands(const QList<QAction *> &items, QList<QAction *> &commands)
{
    for (QAction *item : items) {
        // Submenus are walked recursively, so nested commands appear flat under their top menu;
        // separators are dropped.
        if (item->menu())
            CollectCommands(item->menu()->actions(), commands);
        else if (!item->isSeparator())
            commands << item;
    }
}

// Both the left list and `ShowCommands` use this function, so row i matches top menu i while the
// menu bar stays unchanged.
QList<QAction *> TopMenus(const QMenuBar *menuBar)
{
    QList<QAction *> menus;
    for (QAction *item : menuBar->actions()) {
        if (item->menu())
            menus << item;
    }
    return menus;
}

} // namespace

TPickMenuFrm::TPickMenuFrm(QMenuBar *mainMenu, QWidget *owner)
    : TADlgFrm(owner), m_mainMenu(mainMenu), m_menuList(new QListWidget(Body())),
      m_commandList(new QListWidget(Body())), m_menus(TDesktopMenus::Read(CurrentOperator->LoginId))
{
    setObjectName(QStringLiteral("PickMenuFrm"));
    setWindowTitle(QStringLiteral("请选择您所常用的功能菜单"));
    m_menuList->setObjectName(QStringLiteral("lbMenus"));
    m_commandList->setObjectName(QStringLiteral("clbCommands"));
    m_menuList->setFixedWidth(140);
    m_commandList->setMinimumSize(240, 300);

    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_menuList);
    layout->addWidget(m_commandList, 1);

    for (const QAction *menu : TopMenus(m_mainMenu)) {
        // The `&` accelerator markers are removed for display.
        auto *entry = new QListWidgetItem(QString(menu->text()).remove(u'&'), m_menuList);
        entry->setIcon(menu->icon());
    }
    connect(m_menuList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Must run before `ShowCommands` clears the list, or the checks made on the page being
        // left would be lost. On the first call the command list is empty, so nothing is applied.
        ApplyChecks();
        ShowCommands(row);
    });
    // Selecting the first row fires `currentRowChanged`, which fills the command list. With no top
    // menus the row stays -1 and the command list stays empty.
    m_menuList->setCurrentRow(0);
}

void TPickMenuFrm::ShowCommands(int menu)
{
    m_commandList->clear();
    const QList<QAction *> menus = TopMenus(m_mainMenu);
    // Also covers row -1, when no menu is current.
    if (menu < 0 || menu >= menus.size())
        return;
    QList<QAction *> commands;
    CollectCommands(menus[menu]->menu()->actions(), commands);
    for (const QAction *command : commands) {
        auto *entry = new QListWidgetItem(command->icon(), command->text(), m_commandList);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Commands are matched to shortcuts by their text.
        entry->setCheckState(m_menus.Contains(command->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

void TPickMenuFrm::ApplyChecks()
{
    for (int row = 0; row < m_commandList->count(); ++row) {
        const QListWidgetItem *entry = m_commandList->item(row);
        const bool wanted = entry->checkState() == Qt::Checked;
        // The `Contains` tests keep a shortcut from being added twice and leave alone those that
        // already agree with their check.
        if (wanted && !m_menus.Contains(entry->text()))
            m_menus.Append(entry->text());
        else if (!wanted && m_menus.Contains(entry->text()))
            m_menus.Remove(entry->text());
    }
}

TDesktopMenus TPickMenuFrm::Menus()
{
    ApplyChecks();
    return m_menus;
}

void TPickMenuFrm::accept()
{
    ApplyChecks();
    // When the write fails, the message names the operator and the dialog stays open without
    // closing.
    if (!m_menus.Write(CurrentOperator->LoginId)) {
        ShowInfo(QStringLiteral("操作员 %1 已不存在,桌面设置没有保存.").arg(CurrentOperator->LoginId));
        return;
    }
    TADlgFrm::accept();
}
