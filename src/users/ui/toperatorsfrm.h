#pragma once

#include "core/ui/tainfodlgfrm.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TOperatorEditorFrm;
class TOperatorSet;

// The operator administration: every operator but "sa" as an icon with its login name, and
// the commands to add, edit and delete them. Changes take effect at the operator's next login.
class TOperatorsFrm : public TAInfoDlgFrm
{
    Q_OBJECT

public:
    explicit TOperatorsFrm(QWidget *owner = nullptr);

    // The main menu's "操作员及权限", after the menu checked right 100001: the window, modally.
    static void Execute(QWidget *owner);

    TOperatorEditorFrm *Editor() const { return m_editor; }

private:
    void AddItem(const QString &loginId);
    // The selected operator made current in the set, or null when none is (or the list and the
    // set got out of step).
    QListWidgetItem *SelectedOperator() const;
    void UpdateButtons();
    void AddOperator();
    void EditOperator();
    void DeleteOperator();

    TOperatorEditorFrm *m_editor;
    TOperatorSet *m_operators;
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_property;
    QPushButton *m_delete;
};
