#pragma once

#include <QWidget>

class QAction;
class QSplitter;
class TClassTree;
class TGoodsGrid;
class TGoodsSearchRow;

// What the goods windows and pickers share: the class tree on the left (in a "分类浏览" group
// for the pickers), the grid on the right with its saved layout, the search row below it. The
// tree's selection filters the grid by class; the grid's menu starts with "添加", "修改", a
// separator and "删除", the commands tool bars share. What a double-click does is the owner's.
class TGoodsPane : public QWidget
{
    Q_OBJECT

public:
    enum TTreeFrame { PlainTree, GroupedTree };

    // Takes the tree and the grid over and builds the tree.
    TGoodsPane(TClassTree *tree, TGoodsGrid *grid, TTreeFrame frame, QWidget *parent = nullptr);

    TClassTree *Tree() const { return m_tree; }
    TGoodsGrid *Grid() const { return m_grid; }
    TGoodsSearchRow *SearchRow() const { return m_searchRow; }
    QAction *AddAction() const { return m_add; }
    QAction *EditAction() const { return m_edit; }
    QAction *DeleteAction() const { return m_delete; }

    // Shows `detail` under the grid, the two parted by a splitter; the pane takes it over.
    void SetDetail(QWidget *detail);

private:
    TClassTree *m_tree;
    TGoodsGrid *m_grid;
    TGoodsSearchRow *m_searchRow;
    QSplitter *m_gridSplitter;
    QAction *m_add;
    QAction *m_edit;
    QAction *m_delete;
};
