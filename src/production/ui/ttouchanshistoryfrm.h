#pragma once

#include "core/ui/twinfrm.h"

class QPushButton;
class TProductclassTree;
class TTitle1Fra;
class TTouchanHistoryGrid;

// "投产" history, maximised, a new window at every use: the title band "历史投产记录", the
// product class tree on the left filtering the completed orders on the right by class, and
// "菜单▼" dropping the grid's menu down ("返工" first).
class TTouchansHistoryFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TTouchansHistoryFrm(QWidget *owner = nullptr);

    // A new window, shown maximised.
    static TTouchansHistoryFrm *Open(QWidget *owner = nullptr);

    TTitle1Fra *TitleBand() const { return m_title; }
    TProductclassTree *Tree() const { return m_tree; }
    TTouchanHistoryGrid *Grid() const { return m_grid; }
    QPushButton *MenuButton() const { return m_menu; }

private:
    TTitle1Fra *m_title;
    TProductclassTree *m_tree;
    TTouchanHistoryGrid *m_grid;
    QPushButton *m_menu;
};
