#pragma once

#include "core/ui/tadlgfrm.h"

class QAction;
class QLabel;
class QToolBar;
class TProductBomGrid;
struct RMaterial;

// "BOM": the bill of materials of one product, edited in memory and written by OK in one
// transaction. A failed save keeps the dialog open with every line as it was; Cancel leaves the
// database untouched, since nothing was written before OK. No right is needed.
class TBomEditorFrm : public TADlgFrm
{
    Q_OBJECT

public:
    // The dialog on the product's lines, modally; true when it was closed with OK (and so saved).
    static bool EditBom(int productId, QWidget *owner = nullptr);

    explicit TBomEditorFrm(QWidget *owner = nullptr);

    // Loads the product's lines.
    void OpenBom(int productId);
    // A line for the material, with the input focus in its quantity.
    void AddLine(const RMaterial &material);

    TProductBomGrid *Grid() const { return m_grid; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QLabel *TitleLabel() const { return m_title; }
    // "添加": the shared materials picker, each choice adding a line.
    QAction *AddAction() const { return m_addAction; }
    // "删除": the current line leaves view until the save deletes it.
    QAction *DeleteAction() const { return m_deleteAction; }
    // "标签": the captions of the BOM lines.
    QAction *LabelAction() const { return m_labelAction; }
    // "扩展  ": the grid's pop-up menu, dropped down under the button.
    QAction *MoreAction() const { return m_moreAction; }

public slots:
    void accept() override;

private:
    QToolBar *m_toolBar;
    QLabel *m_title;
    TProductBomGrid *m_grid;
    QAction *m_addAction;
    QAction *m_deleteAction;
    QAction *m_labelAction;
    QAction *m_moreAction;
};
