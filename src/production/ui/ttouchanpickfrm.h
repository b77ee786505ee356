#pragma once

#include "core/ui/tbasedlgfrm.h"
#include "documents/rbill.h"

#include <optional>

class TClassTree;
class TGoodsSearchRow;
class TTouchanPickGrid;

// "投产搜索": picks one running production order for a document, made for one use and centred
// on the main window. The product class tree "分类浏览" narrows the orders to a class, the search
// row to a look-up code and one more product column; "选择" (or a double-click) takes the
// current order, "关闭" takes none.
class TTouchanPickFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TTouchanPickFrm(QWidget *owner = nullptr);

    // The order chosen with its product, or none.
    static std::optional<ROrderProduct> Pick(QWidget *owner = nullptr);

    TClassTree *Tree() const { return m_tree; }
    TTouchanPickGrid *Grid() const { return m_grid; }
    TGoodsSearchRow *SearchRow() const { return m_searchRow; }
    // The current order, once chosen.
    const std::optional<ROrderProduct> &Chosen() const { return m_chosen; }

    void ChooseClick();

private:
    TClassTree *m_tree;
    TTouchanPickGrid *m_grid;
    TGoodsSearchRow *m_searchRow;
    std::optional<ROrderProduct> m_chosen;
};
