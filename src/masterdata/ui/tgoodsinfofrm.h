#pragma once

#include "core/ui/twinfrm.h"

#include <memory>

class QAction;
class QToolBar;
class TClassTree;
class TDataImporterFrm;
class TGoodsGrid;
class TGoodsPane;

// Base of the goods browsing windows: the tool bar "添加", "修改", "删除", "导入", "更多",
// "打印", "  退出  " above the goods pane, a double-click editing the current row. The search row
// starts with the field last picked in a window of the same kind and, when the window goes,
// leaves its pick (-1 for none) in `rememberedField` for the program to store at shutdown.
class TGoodsInfoFrm : public TWinFrm
{
    Q_OBJECT

public:
    ~TGoodsInfoFrm() override;

    TGoodsPane *Pane() const { return m_pane; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QAction *ImportAction() const { return m_import; }
    QAction *MoreAction() const { return m_more; }
    QAction *PrintAction() const { return m_print; }
    QAction *ExitAction() const { return m_exit; }

    // Drops the grid's menu down under "更多".
    void MoreClick();
    // The import wizard of the kind, once the operator may add goods; after an import the rows
    // are read again, the current one kept.
    void ImportClick();

protected:
    // Takes the tree and the grid over.
    TGoodsInfoFrm(TClassTree *tree, TGoodsGrid *grid, int &rememberedField, QWidget *owner);

    virtual void PrintClick() = 0;
    virtual std::unique_ptr<TDataImporterFrm> MakeImporter() = 0;

private:
    int &m_rememberedField;
    QToolBar *m_toolBar;
    TGoodsPane *m_pane;
    QAction *m_import;
    QAction *m_more;
    QAction *m_print;
    QAction *m_exit;
};
