/*
 * Builds the production-progress list: a toolbar above the progress grid, whose popup menu gains
 * two entries that open per-order windows. Each command except exit is wired through
 * TCommandRunner, and exit simply closes the window. Both per-order commands read the order id
 * from the current row of the progress set, and they open only when that set is active and not
 * empty.
 */
#include "production/ui/ttoureportfrm.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "grids/ui/tzrpopupmenu.h"
#include "production/tproductiontemplates.h"
#include "production/ttouchanprogressset.h"
#include "production/ui/ttouinsreportfrm.h"
#include "production/ui/ttoumrlreportfrm.h"
#include "production/ui/ttouprogressgrid.h"
#include "reports/ui/printreport.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TToureportFrm::TToureportFrm(QWidget *owner)
    : TWinFrm(owner),
      m_grid(new TTouprogressGrid(this)),
      m_toolBar(new QToolBar(this)),
      m_query(new QAction(QStringLiteral("查询"), this)),
      m_operate(new QAction(QStringLiteral("操作"), this)),
      m_print(new QAction(TIcons::Icon(QStringLiteral("report_print")), QStringLiteral("打印"), this)),
      m_exit(new QAction(TIcons::Icon(QStringLiteral("exit")), QStringLiteral("  退出  "), this))
{
    setObjectName(QStringLiteral("ToureportFrm"));
    setWindowTitle(QStringLiteral("生产进度"));
    SetPlacement(CentreOnMainForm);
    resize(960, 600);

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addAction(m_query);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_operate);
    m_toolBar->addAction(m_print);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);

    // Added first-placed in reverse, so the menu reads top to bottom as the operator expects.
    TzrPopupMenu *menu = m_grid->PopupMenuZr();
    TzrPopupMenu::AddSeparator(menu, 0);
    m_mrl = TzrPopupMenu::AddMenuItem(menu, QStringLiteral("查看领料进度"), true, nullptr);
    m_ins = TzrPopupMenu::AddMenuItem(menu, QStringLiteral("查看入库明细"), true, nullptr);

    TCommandRunner::Connect(m_mrl, &QAction::triggered, this, [this] { MrlClick(); });
    TCommandRunner::Connect(m_ins, &QAction::triggered, this, [this] { InsClick(); });
    // A double click on a row does the same as the menu's 查看领料进度.
    TCommandRunner::Connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { MrlClick(); });
    TCommandRunner::Connect(m_query, &QAction::triggered, this, [this] { QueryClick(); });
    TCommandRunner::Connect(m_operate, &QAction::triggered, this, [this] { OperateClick(); });
    TCommandRunner::Connect(m_print, &QAction::triggered, this, [this] { PrintClick(); });
    connect(m_exit, &QAction::triggered, this, &QWidget::close);

    // The list is read once during construction, so Open shows a window that is already filled.
    QueryClick();
}

TToureportFrm *TToureportFrm::Open(QWidget *owner)
{
    auto *form = new TToureportFrm(owner);
    form->show();
    return form;
}

void TToureportFrm::QueryClick()
{
    m_grid->TouSet()->Load();
}

void TToureportFrm::OperateClick()
{
    // Passes the 操作 toolbar button to the grid's popup, so the same entries as the right-click
    // menu open from there.
    m_grid->PopupButtonClick(m_toolBar->widgetForAction(m_operate));
}

void TToureportFrm::PrintClick()
{
    // The progress set is handed over as the report's only data set, printed with the production
    // progress template group.
    PrintReport({m_grid->TouSet()}, TProductionTemplates::ProgressGroup);
}

void TToureportFrm::InsClick()
{
    const TTouchanProgressSet *set = m_grid->TouSet();
    // A closed or empty set has no current order, so the click does nothing rather than read an
    // order id from no row.
    if (set->Active() && !set->IsEmpty())
        TTouInsreportFrm::Open(set->TouchanIdFld()->AsInteger(), parentWidget());
}

void TToureportFrm::MrlClick()
{
    const TTouchanProgressSet *set = m_grid->TouSet();
    if (set->Active() && !set->IsEmpty())
        TTouMRLreportFrm::Open(set->TouchanIdFld()->AsInteger(), parentWidget());
}
