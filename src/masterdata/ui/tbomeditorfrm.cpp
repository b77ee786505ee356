/*
 * Shows one product's bill of materials in a modal dialog: a toolbar with a bold title and four
 * actions sits above a TProductBomGrid that fills the rest of the body. Every change goes through
 * the grid's BOM set. Choices in the picker become lines through AddLine, delete marks the current
 * line, and OK asks the set to save its rows, closing only when that succeeds. EditBom runs the
 * steps in order: it builds the dialog, loads the product, then runs it modally.
 */
#include "masterdata/ui/tbomeditorfrm.h"

#include "core/ui/tcommandrunner.h"
#include "grids/ui/tzrpopupmenu.h"
#include "masterdata/rmaterial.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/ui/tbomlabelsettingfrm.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "masterdata/ui/tproductbomgrid.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TBomEditorFrm::TBomEditorFrm(QWidget *owner)
    : TADlgFrm(owner),
      m_toolBar(new QToolBar(Body())),
      m_title(new QLabel(QStringLiteral(" 产品 BOM 修订  "), m_toolBar)),
      m_grid(new TProductBomGrid(Body()))
{
    setObjectName(QStringLiteral("BomEditorFrm"));
    setWindowTitle(QStringLiteral("BOM"));
    resize(1000, 500);

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_toolBar->addWidget(m_title);
    m_addAction = m_toolBar->addAction(QStringLiteral("添加"));
    m_deleteAction = m_toolBar->addAction(QStringLiteral("删除"));
    m_labelAction = m_toolBar->addAction(QStringLiteral("标签"));
    m_moreAction = m_toolBar->addAction(QStringLiteral("扩展  "));

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);

    // The add and delete actions also join the grid's own pop-up menu, at positions 0 and 2 with a
    // separator at 1, so the toolbar and the right-click menu fire the same actions.
    TzrPopupMenu *menu = m_grid->PopupMenuZr();
    TzrPopupMenu::AddActionItem(menu, m_addAction, 0);
    TzrPopupMenu::AddSeparator(menu, 1);
    TzrPopupMenu::AddActionItem(menu, m_deleteAction, 2);

    TCommandRunner::Connect(m_addAction, &QAction::triggered, this, [this] {
        // The picker holds this dialog only as long as it lives; a choice after it closed does nothing.
        TMaterialsPickFrm::ShowForLines(this, [this](const RMaterial &material) { AddLine(material); });
    });
    TCommandRunner::Connect(m_deleteAction, &QAction::triggered, this, [this] { m_grid->BomSet()->MarkDeleted(); });
    TCommandRunner::Connect(m_labelAction, &QAction::triggered, this, [this] { TBomlabelSettingFrm::EditBomCaptions(this); });
    // The grid's menu drops down under the button the toolbar made for the action, so it follows
    // wherever the toolbar lays that button out.
    TCommandRunner::Connect(m_moreAction, &QAction::triggered, this,
                            [this] { m_grid->PopupButtonClick(m_toolBar->widgetForAction(m_moreAction)); });
}

bool TBomEditorFrm::EditBom(int productId, QWidget *owner)
{
    // The dialog lives on the stack and is gone when exec returns; OpenBom runs before exec so the
    // lines are already loaded when the dialog shows.
    TBomEditorFrm dialog(owner);
    dialog.OpenBom(productId);
    return dialog.exec() == QDialog::Accepted;
}

void TBomEditorFrm::OpenBom(int productId)
{
    m_grid->BomSet()->OpenBom(productId);
}

void TBomEditorFrm::AddLine(const RMaterial &material)
{
    m_grid->BomSet()->AddBomLine(material);
    // The quantity column is found by its field name, so the cursor reaches the quantity whatever
    // the grid's column order is.
    m_grid->SetCurrentColumn(m_grid->FindColumn(m_grid->BomSet()->QtyFld()->FieldName()));
    // The picker may hold activation; bringing this dialog forward first is what lets the grid
    // take the focus.
    activateWindow();
    m_grid->setFocus();
}

void TBomEditorFrm::accept()
{
    // A failed save returns false and the dialog stays open with its lines; only true lets the
    // base accept close it.
    if (m_grid->BomSet()->SaveRows())
        TADlgFrm::accept();
}
