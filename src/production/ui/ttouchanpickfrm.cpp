/*
 * A one-use modal dialog that picks one running production order. A product class tree and a
 * search row both narrow the order set owned by the picker grid. Pick runs the dialog and returns
 * Chosen, which ChooseClick fills from the set's current record just before it accepts. Both "选择"
 * and a double-click on the grid go through ChooseClick.
 */
#include "production/ui/ttouchanpickfrm.h"

#include "core/ui/tcommandrunner.h"
#include "masterdata/tproductfilter.h"
#include "masterdata/ui/tgoodssearchrow.h"
#include "masterdata/ui/tproductclasstree.h"
#include "production/ttouchanset.h"
#include "production/ui/ttouchanpickgrid.h"

#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

TTouchanPickFrm::TTouchanPickFrm(QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnMainForm),
      m_tree(new TProductclassTree),
      m_grid(new TTouchanPickGrid),
      m_searchRow(new TGoodsSearchRow)
{
    setObjectName(QStringLiteral("TouchanPickFrm"));
    setWindowTitle(QStringLiteral("投产搜索"));
    // The tree is filled before any class can be chosen in it.
    m_tree->Rebuild();
    TTouchanSet *orders = m_grid->TouchanSet();
    // The search row edits the set's Filter. Applying it switches the set to filtered, so the new
    // filter takes effect.
    m_searchRow->Bind(orders->Filter(), [orders] { orders->SetFiltered(true); });

    auto *splitter = new QSplitter(Body());
    auto *group = new QGroupBox(QStringLiteral("分类浏览"), splitter);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(m_tree);
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_grid, 1);
    rightLayout->addWidget(m_searchRow);
    splitter->addWidget(group);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // Tree and grid start at 180 and 700 wide. Any later widening goes to the grid only, since
    // only it has a stretch factor.
    splitter->setSizes({180, 700});
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // "选择" is the button handed to SetOkButton.
    SetOkButton(AddButton(QStringLiteral("选择"), [this] { ChooseClick(); }));
    AddButton(QStringLiteral("关闭"), [this] { reject(); });
    connect(m_tree, &TClassTree::SelectedCodeChanged, this,
            [orders, this](const QString &code) { TCommandRunner::Run([&] { orders->FilterByClass(code); }, this); });
    TCommandRunner::Connect(m_grid, &TTouchanPickGrid::DblClick, this, [this] { ChooseClick(); });
    resize(900, 500);
}

std::optional<ROrderProduct> TTouchanPickFrm::Pick(QWidget *owner)
{
    // The picker lives on the stack. Chosen is copied out before it is destroyed when Pick
    // returns.
    TTouchanPickFrm picker(owner);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.Chosen();
}

void TTouchanPickFrm::ChooseClick()
{
    TTouchanSet *orders = m_grid->TouchanSet();
    // On an inactive or empty set nothing is chosen and the dialog stays open.
    if (!orders->Active() || orders->IsEmpty())
        return;
    ROrderProduct order;
    // Every value is read from the set's current record, the row the grid's cursor is on.
    order.TouchanId = orders->IdFld()->AsInteger();
    order.ProductId = orders->ProductIdFld()->AsInteger();
    order.ProductCode = orders->ProductCodeFld()->AsString();
    order.ProductName = orders->ProductNameFld()->AsString();
    order.ProductS1 = orders->ProductS1Fld()->AsString();
    order.ProductS2 = orders->ProductS2Fld()->AsString();
    order.ProductS3 = orders->ProductS3Fld()->AsString();
    order.ProductS4 = orders->ProductS4Fld()->AsString();
    order.ProductS5 = orders->ProductS5Fld()->AsString();
    // m_chosen is set before accept, so Pick finds it as soon as exec returns.
    m_chosen = order;
    accept();
}
