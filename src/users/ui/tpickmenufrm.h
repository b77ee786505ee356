#pragma once

#include "core/ui/tadlgfrm.h"
#include "users/tdesktopmenus.h"

class QListWidget;
class QMenuBar;

// "请选择您所常用的功能菜单": the shortcut picker. The menus of the main menu on the left, the
// commands below the chosen one on the right, checked when the operator's desktop has them.
// Checking adds a shortcut without a place, unchecking removes one; shortcuts of the other
// menus keep their places. "确定(&O)" stores the choice as the operator's shortcuts.
class TPickMenuFrm : public TADlgFrm
{
    Q_OBJECT

public:
    // Reads the current operator's shortcuts.
    explicit TPickMenuFrm(QMenuBar *mainMenu, QWidget *owner = nullptr);

    QListWidget *MenuList() const { return m_menuList; }
    QListWidget *CommandList() const { return m_commandList; }
    // The shortcuts as they stand with the checks applied.
    TDesktopMenus Menus();

    void accept() override;

private:
    void ShowCommands(int menu);
    void ApplyChecks();

    QMenuBar *m_mainMenu;
    QListWidget *m_menuList;
    QListWidget *m_commandList;
    TDesktopMenus m_menus;
};
