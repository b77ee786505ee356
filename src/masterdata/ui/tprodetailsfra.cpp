/*
 * Stacks a toolbar over a read-only BOM grid and keeps the shown product's id, so ShowProduct
 * loads the lines and title and the edit action can reload them after the editor saves. The
 * private product set is used only to look up a product's code when the caller gives none.
 */
#include "masterdata/ui/tprodetailsfra.h"

#include "core/ui/tcommandrunner.h"
#include "masterdata/tproductbomset.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tbomeditorfrm.h"
#include "masterdata/ui/tproductbomgrid.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TProdetailsFra::TProdetailsFra(QWidget *parent)
    : QWidget(parent),
      m_toolBar(new QToolBar(this)),
      m_title(new QLabel(m_toolBar)),
      m_grid(new TProductBomGrid(this)),
      m_product(new TProductSet(this))
{
    setObjectName(QStringLiteral("ProdetailsFra"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The title sits on the toolbar itself, left of the two actions added after it.
    m_toolBar->addWidget(m_title);
    m_editAction = m_toolBar->addAction(QStringLiteral("修改"));
    m_moreAction = m_toolBar->addAction(QStringLiteral("扩展  "));
    m_grid->SetAllColumnsReadOnly();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);

    TCommandRunner::Connect(m_editAction, &QAction::triggered, this, [this] { EditClick(); });
    TCommandRunner::Connect(m_moreAction, &QAction::triggered, this,
                            [this] { m_grid->PopupButtonClick(m_toolBar->widgetForAction(m_moreAction)); });
}

void TProdetailsFra::ShowProduct(int productId)
{
    // Opens the product by id only to read its code; the lines come from the overload below.
    m_product->OpenById(productId);
    ShowProduct(productId, m_product->CodeFld()->AsString());
}

void TProdetailsFra::ShowProduct(int productId, const QString &code)
{
    m_productId = productId;
    m_grid->BomSet()->OpenBom(productId);
    m_title->setText(QStringLiteral(" %1 产品 BOM 表    ").arg(code));
}

void TProdetailsFra::EditClick()
{
    // Zero means no product is shown yet, so nothing opens; the lines are read again only when
    // EditBom returns true.
    if (m_productId > 0 && TBomEditorFrm::EditBom(m_productId, this))
        m_grid->BomSet()->OpenBom(m_productId);
}
