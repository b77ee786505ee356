#pragma once

#include <QIcon>
#include <QString>
#include <QTreeWidget>

class QAction;
class QMenu;
class TClassSet;

// The class tree of materials or products: the root "所有" (empty code) above one node per class
// captioned "code-name". Every node carries its code as data, so a name holding "-" never
// matters. The browsing screens and pickers follow the selection (currentItemChanged, or
// SelectedCodeChanged with the code) and show the goods whose class code begins with it.
//
// The pop-up menu offers 刷新, 添加子级, 重命名 and 删除...; the last three need the side's right.
// The owning screen calls Rebuild once; afterwards the tree follows its own commands in place.
class TClassTree : public QTreeWidget
{
    Q_OBJECT

public:
    ~TClassTree() override;

    TClassSet *ClassSet() const { return m_classes; }
    // The right add child, rename and delete need.
    int Right() const { return m_right; }
    QTreeWidgetItem *RootItem() const { return m_root; }
    // The code of the selected node; empty for the root or no selection.
    QString SelectedCode() const;
    // Selects the node of `code` (the root for empty text); false when there is none.
    bool SelectCode(const QString &code);
    QTreeWidgetItem *ItemOfCode(const QString &code) const;
    static QString CodeOf(const QTreeWidgetItem *item);

    // Re-reads the classes and rebuilds every node, the root selected and expanded one level.
    void Rebuild();

    // The menu's commands, on the selected node. They raise what the command runner handles.
    void AddChild();
    void RenameSelected();
    void DeleteSelected();

    QMenu *PopupMenu() const { return m_menu; }
    QAction *RefreshAction() const { return m_refresh; }
    QAction *AddChildAction() const { return m_addChild; }
    QAction *RenameAction() const { return m_rename; }
    QAction *DeleteAction() const { return m_delete; }

signals:
    void SelectedCodeChanged(const QString &code);

protected:
    // The tree owns `classes`.
    TClassTree(TClassSet *classes, int right, QWidget *parent);

private:
    QTreeWidgetItem *NewItem(QTreeWidgetItem *parent, const QString &code, const QString &name) const;
    QTreeWidgetItem *SelectedItem() const;

    TClassSet *m_classes;
    int m_right;
    QIcon m_classIcon;
    QTreeWidgetItem *m_root = nullptr;
    QMenu *m_menu;
    QAction *m_refresh;
    QAction *m_addChild;
    QAction *m_rename;
    QAction *m_delete;
};
