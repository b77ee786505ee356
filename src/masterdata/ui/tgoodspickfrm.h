#pragma once

#include "core/ui/tbasedlgfrm.h"

class QPushButton;
class TClassTree;
class TGoodsGrid;
class TGoodsPane;

// Base of the goods pickers, centred on the main window: the class tree in "分类浏览", the grid
// with its commands and the search row, then "选择" and "关闭". "选择" and a double-click on
// the grid both choose the current row; what choosing does is the picker's. "关闭" closes it
// (a picker made for one use frees itself then).
class TGoodsPickFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    TGoodsPane *Pane() const { return m_pane; }
    QPushButton *ChooseButton() const { return m_choose; }
    QPushButton *CloseButton() const { return m_close; }

    // Whatever "选择" does; an empty grid never gets here.
    void ChooseClick();

protected:
    // Takes the tree and the grid over.
    TGoodsPickFrm(TClassTree *tree, TGoodsGrid *grid, QWidget *owner);

    virtual void Choose() = 0;

private:
    TGoodsPane *m_pane;
    QPushButton *m_choose;
    QPushButton *m_close;
};
