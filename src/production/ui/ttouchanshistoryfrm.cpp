/*
 * A maximised history window of completed production orders. On the left is a product class tree;
 * on the right, a grid that owns its own history set. Choosing a class filters that set through
 * the command runner. "菜单▼" drops the grid's popup menu down under itself. The title band sits
 * above both.
 */
#include "production/ui/ttouchanshistoryfrm.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/ttitle1fra.h"
#include "masterdata/ui/tproductclasstree.h"
#include "production/ttouchanhistoryset.h"
#include "production/ui/ttouchanhistorygrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TTouchansHistoryFrm::TTouchansHistoryFrm(QWidget *owner)
    : TWinFrm(owner),
      m_title(new TTitle1Fra(QStringLiteral("历史投产记录"), this)),
      m_tree(new TProductclassTree),
      m_grid(new TTouchanHistoryGrid),
      m_menu(new QPushButton(QStringLiteral("菜单▼"), this))
{
    setObjectName(QStringLiteral("TouchansHistoryFrm"));
    setWindowTitle(QStringLiteral("投产"));
    // The maximised state is set in the constructor, and Open also shows the window maximised.
    setWindowState(Qt::WindowMaximized);
    m_menu->setObjectName(QStringLiteral("btnMenu"));

    auto *right = new QWidget;
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addWidget(m_menu);
    buttons->addStretch(1);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addLayout(buttons);
    rightLayout->addWidget(m_grid, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    // The tree keeps its own width; the grid takes the rest.
    splitter->setStretchFactor(0, 0);
    // Only the grid has a stretch factor, so it takes all the width the window gains.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    // With collapsing turned off, the size 0 asked for the tree is raised to its minimum width.
    // The grid gets the rest.
    splitter->setSizes({0, 1});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(splitter, 1);

    m_tree->Rebuild();
    // A change of class filters the history set by the tree's selected code. It runs through the
    // command runner like the other handlers.
    TCommandRunner::Connect(m_tree, &TProductclassTree::SelectedCodeChanged, this,
                            [this] { m_grid->TouchanSet()->FilterByClass(m_tree->SelectedCode()); });
    // The popup opens under the menu button.
    TCommandRunner::Connect(m_menu, &QPushButton::clicked, this, [this] { m_grid->PopupButtonClick(m_menu); });
}

TTouchansHistoryFrm *TTouchansHistoryFrm::Open(QWidget *owner)
{
    auto *form = new TTouchansHistoryFrm(owner);
    // Open returns the window without keeping it; each call gives a new one.
    form->showMaximized();
    return form;
}
