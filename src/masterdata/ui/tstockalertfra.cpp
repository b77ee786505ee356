/*
 * Builds a titled frame with one tab per entry of Sides over a grid, and fills it on Refresh from
 * a stock alert set made on first need. The tab index doubles as the index into Sides, so ShowSide
 * and the captions match only while the tabs are added in that order.
 */
#include "masterdata/ui/tstockalertfra.h"

#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/tcaptions.h"
#include "masterdata/tstockalertset.h"
#include "masterdata/ui/tmaterialsinfofrm.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr TStockAlertSet::TSide Sides[] = {TStockAlertSet::BelowLower, TStockAlertSet::AboveUpper};

// Any side other than BelowLower gets the above-the-limit caption; the two captions use the
// material captions F3 and F4.
QString SideCaption(TStockAlertSet::TSide side)
{
    return side == TStockAlertSet::BelowLower ? QStringLiteral("低于") + Captions->Material.F3
                                              : QStringLiteral("高于") + Captions->Material.F4;
}

} // namespace

TStockAlertFra::TStockAlertFra(QWidget *parent)
    : QFrame(parent), m_title(new QLabel(QStringLiteral("库存预警"), this)),
      m_tabs(new QTabBar(this)), m_grid(new TzrDBGrid(this))
{
    setObjectName(QStringLiteral("stockAlertFra"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("QFrame#stockAlertFra{background:#ffffff;border:1px solid #d5d9de;}"));
    m_title->setObjectName(QStringLiteral("lbStockAlert"));
    m_title->setStyleSheet(QStringLiteral("color:#b3261e;font-weight:bold;padding:4px 2px;"));
    m_tabs->setObjectName(QStringLiteral("tabSides"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // The tabs start without text, and Refresh gives each its caption and count.
    for (int tab = 0; tab < int(std::size(Sides)); ++tab)
        m_tabs->addTab(QString());
    m_grid->setObjectName(QStringLiteral("gdStockAlert"));
    m_grid->verticalHeader()->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { ShowSide(tab); });
    TCommandRunner::Connect(m_grid, &TzrDBGrid::doubleClicked, this, [this] { OpenMaterial(); });
}

void TStockAlertFra::Refresh()
{
    const bool wanted = TStockAlertSet::Wanted();
    setVisible(wanted);
    // When the panel is not wanted, an open set is closed; a set that was never made stays null.
    if (!wanted) {
        if (m_set)
            m_set->Close();
        return;
    }
    // Made at the first showing, after the start-up read the company's captions.
    if (!m_set) {
        m_set = new TStockAlertSet(this);
        m_grid->SetDataSet(m_set);
    }
    // The current material's id is kept so the cursor returns to it after reopening; 0 means there
    // was no current material.
    const int id = m_set->Active() && !m_set->IsEmpty() ? m_set->IdFld()->AsInteger() : 0;
    m_set->OpenAlerts();
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->setTabText(tab, QStringLiteral("%1 (%2)").arg(SideCaption(Sides[tab])).arg(m_set->SideCount(Sides[tab])));
    ShowSide(m_tabs->currentIndex());
    if (id != 0)
        m_set->Locate(QStringLiteral("Id"), id);
}

void TStockAlertFra::ShowSide(int tab)
{
    // QTabBar reports -1 when it has no current tab, and the tab >= 0 test skips that case.
    if (m_set && m_set->Active() && tab >= 0)
        m_set->ShowSide(Sides[tab]);
}

void TStockAlertFra::OpenMaterial()
{
    if (m_set && m_set->Active() && !m_set->IsEmpty())
        TMaterialsInfoFrm::Open(window(), m_set->IdFld()->AsInteger());
}
