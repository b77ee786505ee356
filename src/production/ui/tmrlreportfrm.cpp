/*
 * Runs the material requirement window: a toolbar over a TMRLGrid whose set it reloads, prints and
 * turns into requisitions. Querying reloads under a wait cursor, raising requisitions reloads only
 * when Raise answers true, and the constructor queries once so the window opens filled.
 */
#include "production/ui/tmrlreportfrm.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "core/ui/twaitcursor.h"
#include "documents/ui/traiserequisitionsfrm.h"
#include "production/tmrlset.h"
#include "production/tproductiontemplates.h"
#include "production/ui/tmrlgrid.h"
#include "reports/ui/printreport.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TMRLreportFrm::TMRLreportFrm(QWidget *owner)
    : TWinFrm(owner),
      m_toolBar(new QToolBar(this)),
      m_grid(new TMRLGrid(this)),
      m_query(new QAction(TIcons::Icon(QStringLiteral("requirements")), QStringLiteral("查询"), this)),
      m_operate(new QAction(QStringLiteral("操作"), this)),
      m_raise(new QAction(TIcons::Icon(QStringLiteral("requisitions")), QStringLiteral("生成申购"), this)),
      m_print(new QAction(TIcons::Icon(QStringLiteral("report_print")), QStringLiteral("打印"), this)),
      m_exit(new QAction(TIcons::Icon(QStringLiteral("exit")), QStringLiteral("  退出  "), this))
{
    setObjectName(QStringLiteral("MRLreportFrm"));
    setWindowTitle(QStringLiteral("物料需求"));
    SetPlacement(CentreOnMainForm);
    resize(960, 600);

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addAction(m_query);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_operate);
    m_toolBar->addAction(m_raise);
    m_toolBar->addAction(m_print);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);

    TCommandRunner::Connect(m_query, &QAction::triggered, this, [this] { QueryClick(); });
    TCommandRunner::Connect(m_operate, &QAction::triggered, this, [this] { OperateClick(); });
    TCommandRunner::Connect(m_raise, &QAction::triggered, this, [this] { RaiseClick(); });
    TCommandRunner::Connect(m_print, &QAction::triggered, this, [this] { PrintClick(); });
    connect(m_exit, &QAction::triggered, this, &QWidget::close);

    // The list is read in the constructor, before Open shows the window.
    QueryClick();
}

TMRLreportFrm *TMRLreportFrm::Open(QWidget *owner)
{
    auto *form = new TMRLreportFrm(owner);
    form->show();
    return form;
}

void TMRLreportFrm::QueryClick()
{
    TWaitCursor wait;
    m_grid->MRLSet()->Load();
}

void TMRLreportFrm::OperateClick()
{
    // The grid's popup menu is anchored on the toolbar button of the Operate action.
    m_grid->PopupButtonClick(m_toolBar->widgetForAction(m_operate));
}

void TMRLreportFrm::RaiseClick()
{
    // Only the selected rows with a shortage go to the dialog; a true answer reloads the list.
    if (TRaiseRequisitionsFrm::Raise(this, m_grid->SelectedShortages()))
        QueryClick();
}

void TMRLreportFrm::PrintClick()
{
    // Prints the whole set as loaded, not only the selected rows.
    PrintReport({m_grid->MRLSet()}, TProductionTemplates::RequirementsGroup);
}
