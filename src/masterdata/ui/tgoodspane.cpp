/*
 * Lays out a goods pane. A horizontal splitter holds the class tree on the left, bare or inside a
 * "分类浏览" group, and on the right a vertical splitter with the grid above the search row. The grid
 * loads its saved layout under its tag, and its popup menu gets add, edit, a separator and delete
 * at positions 0 to 3, each action calling the grid's matching click slot. The search row is bound
 * to the grid's set and the tree is rebuilt. From then on, each change of the tree's selected code
 * sets the grid's class id, which filters the set again.
 */
#include "masterdata/ui/tgoodspane.h"

#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "grids/ui/tzrpopupmenu.h"
#include "masterdata/tcaptions.h"
#include "masterdata/ui/tclasstree.h"
#include "masterdata/ui/tgoodsgrid.h"
#include "masterdata/ui/tgoodssearchrow.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

TGoodsPane::TGoodsPane(TClassTree *tree, TGoodsGrid *grid, TTreeFrame frame, QWidget *parent)
    : QWidget(parent),
      m_tree(tree),
      m_grid(grid),
      m_searchRow(new TGoodsSearchRow(this)),
      m_gridSplitter(new QSplitter(Qt::Vertical, this)),
      m_add(new QAction(Captions->GridCommands.Add, this)),
      m_edit(new QAction(Captions->GridCommands.Edit, this)),
      m_delete(new QAction(Captions->GridCommands.Delete, this))
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    if (frame == GroupedTree) {
        auto *group = new QGroupBox(QStringLiteral("分类浏览"), splitter);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(4, 4, 4, 4);
        groupLayout->addWidget(m_tree);
        splitter->addWidget(group);
    } else {
        splitter->addWidget(m_tree);
    }

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    // The grid splitter was created with the pane as its parent; it is moved under the right-hand
    // widget so that widget's layout can hold it.
    m_gridSplitter->setParent(right);
    m_gridSplitter->addWidget(m_grid);
    m_gridSplitter->setChildrenCollapsible(false);
    rightLayout->addWidget(m_gridSplitter, 1);
    rightLayout->addWidget(m_searchRow);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The tree keeps its own width; the grid takes the rest.
    splitter->setChildrenCollapsible(false);
    // With collapsing off, the zero share leaves the tree at its minimum width and gives the rest
    // to the right side.
    splitter->setSizes({0, 1});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // The tag is the layout key that the TGoodsGrid constructor stored with SetTag, for example 2
    // for the materials grid.
    m_grid->LoadLayout(m_grid->Tag());
    QMenu *menu = m_grid->PopupMenuZr();
    TzrPopupMenu::AddActionItem(menu, m_add, 0);
    TzrPopupMenu::AddActionItem(menu, m_edit, 1);
    TzrPopupMenu::AddSeparator(menu, 2);
    TzrPopupMenu::AddActionItem(menu, m_delete, 3);
    TCommandRunner::Connect(m_add, &QAction::triggered, this, [this] { m_grid->AddClick(); });
    TCommandRunner::Connect(m_edit, &QAction::triggered, this, [this] { m_grid->EditClick(); });
    TCommandRunner::Connect(m_delete, &QAction::triggered, this, [this] { m_grid->DeleteClick(); });

    m_searchRow->Bind(m_grid->GoodsSet());
    m_tree->Rebuild();
    connect(m_tree, &TClassTree::SelectedCodeChanged, this, [this](const QString &code) {
        // code is captured by reference, so Run must call the lambda before this signal handler
        // returns.
        TCommandRunner::Run([this, &code] { m_grid->SetClassId(code); }, m_tree);
    });
}

void TGoodsPane::SetDetail(QWidget *detail)
{
    // The grid is child 0 and the detail child 1, so extra height is shared 3 to 2 between them.
    m_gridSplitter->addWidget(detail);
    m_gridSplitter->setStretchFactor(0, 3);
    m_gridSplitter->setStretchFactor(1, 2);
}
