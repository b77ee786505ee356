/*
 * A four-page wizard that imports production orders from a sheet. The same TTouchanSet is shared
 * by the confirmation grid and by TTouchanImport, which fills it from the sheet and later stores
 * it. On the file page, TImportPages opens the file. Leaving the sheet page shows a mapping of the
 * sheet's titles onto the import's target labels. Leaving the column page builds the orders into
 * the set, with a progress bar. The confirm page lets rows be deleted before "确定" stores the rest.
 * Each step forward happens only if its own step succeeds.
 */
#include "production/ui/ttouchanimportfrm.h"

#include "core/econverterror.h"
#include "core/tprompter.h"
#include "core/ui/twaitcursor.h"
#include "grids/ui/timportpages.h"
#include "grids/ui/tzrbillgrid.h"
#include "grids/ui/tzrpopupmenu.h"
#include "production/ttouchanimport.h"
#include "production/ttouchanset.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// m_import is given *m_orders, which is already built because m_orders is declared before it and
// members are built in declaration order.
TTouchanImportFrm::TTouchanImportFrm(QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnOwner), m_orders(new TTouchanSet(this)),
      m_import(std::make_unique<TTouchanImport>(*m_orders)), m_stack(new QStackedWidget(Body())),
      // No template of orders comes with the program: the operator names the two columns.
      m_pages(new TImportPages(QString(), this)), m_grid(new TzrBillGrid), m_progress(new QProgressBar),
      m_ok(AddButton(QStringLiteral("确定"), [this] { OkClick(); })),
      m_next(AddButton(QStringLiteral("下一步"), [this] { NextClick(); })),
      m_prior(AddButton(QStringLiteral("上一步"), [this] { PriorClick(); })),
      m_cancel(AddButton(QStringLiteral("取消"), [this] { reject(); }))
{
    setObjectName(QStringLiteral("TouchanImportFrm"));
    setWindowTitle(QStringLiteral("导入"));

    // The stack index is the page number, so these four additions must keep the order of TPage:
    // FilePage 0, SheetPage 1, ColumnPage 2, ConfirmPage 3.
    m_stack->addWidget(m_pages->FilePage());
    m_stack->addWidget(m_pages->SheetPage());
    m_stack->addWidget(MakeColumnPage());
    m_stack->addWidget(MakeConfirmPage());
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // The set is opened by id -1 before the grid is bound to it, and the import fills it from
    // there.
    m_orders->OpenById(-1);
    m_grid->SetTag(LayoutKey);
    m_grid->SetDataSet(m_orders);
    m_grid->SetLayoutId(LayoutKey);
    // The import places new orders of the products the sheet names: neither the Id nor the
    // product is the operator's to change here, nor what only later work fills in.
    for (TField *field : {m_orders->IdFld(), m_orders->ProductIdFld(), m_orders->ProductClassIdFld(),
                          m_orders->ProductCodeFld(), m_orders->ProductNameFld(), m_orders->ProductLookIdFld(),
                          m_orders->ProductS1Fld(), m_orders->ProductS2Fld(), m_orders->ProductS3Fld(),
                          m_orders->ProductS4Fld(), m_orders->ProductS5Fld(), m_orders->ProductF1Fld(),
                          m_orders->ProductF2Fld(), m_orders->ProductF3Fld(), m_orders->ProductF4Fld(),
                          m_orders->ProductF5Fld(), m_orders->ComQtyFld(), m_orders->StatusFld()})
        m_grid->SetColumnReadOnly(field->FieldName(), true);
    // The product shows by its code and name; its key means nothing to the operator.
    m_grid->SetColumnVisible(m_grid->FindColumn(m_orders->ProductIdFld()->FieldName()), false);
    // ShowPage runs only now, once all four buttons exist, so it can set which of them are
    // visible.
    ShowPage(FilePage);
    // Wide enough to show the quantity beside the product's columns.
    resize(960, 500);
}

TTouchanImportFrm::~TTouchanImportFrm() = default;

QWidget *TTouchanImportFrm::MakeColumnPage()
{
    // The mapping takes all spare height. The progress bar stays below it, hidden until
    // BuildOrders shows it.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages->MappingPage(), 1);
    m_progress->setVisible(false);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    return page;
}

QWidget *TTouchanImportFrm::MakeConfirmPage()
{
    auto *page = new QWidget;
    // "删除" goes first in the grid's popup. Extended selection lets one delete take several rows.
    TzrPopupMenu::AddMenuItem(m_grid->PopupMenuZr(), QStringLiteral("删除"), true, [this] { DeleteRowsClick(); });
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("确认导入以下数据:")));
    layout->addWidget(m_grid, 1);
    return page;
}

int TTouchanImportFrm::Page() const
{
    return m_stack->currentIndex();
}

void TTouchanImportFrm::ShowPage(int page)
{
    m_stack->setCurrentIndex(page);
    // Only "确定" shows on the confirm page, and only "下一步" on the others. For example, page 1 shows
    // "下一步(&N)" and "上一步(&P)", with their keyboard mnemonics, while page 0 hides "上一步". The
    // visible forward button is the one handed to SetOkButton.
    m_ok->setVisible(page == ConfirmPage);
    m_next->setVisible(page != ConfirmPage);
    m_next->setText(page == SheetPage ? QStringLiteral("下一步(&N)") : QStringLiteral("下一步"));
    m_prior->setVisible(page != FilePage);
    m_prior->setText(page == SheetPage ? QStringLiteral("上一步(&P)") : QStringLiteral("上一步"));
    SetOkButton(page == ConfirmPage ? m_ok : m_next);
}

void TTouchanImportFrm::NextClick()
{
    switch (Page()) {
    case FilePage:
        // If OpenFile fails, the wizard stays on the file page.
        if (m_pages->OpenFile())
            ShowPage(SheetPage);
        break;
    case SheetPage:
        // Match proposes a sheet column for each target label from the sheet's titles, and
        // ShowMapping lays those proposals out for the operator to change.
        m_pages->ShowMapping(m_import->TargetLabels(), m_import->Match(m_pages->Sheet().Titles));
        ShowPage(ColumnPage);
        break;
    case ColumnPage:
        // If the build fails, the error has already been shown and the wizard stays on the column
        // page.
        if (BuildOrders())
            ShowPage(ConfirmPage);
        break;
    default:
        break;
    }
}

void TTouchanImportFrm::PriorClick()
{
    // Back goes one index down, and does nothing on the file page.
    if (Page() > FilePage)
        ShowPage(Page() - 1);
}

bool TTouchanImportFrm::BuildOrders()
{
    TWaitCursor wait;
    // The maximum is at least 1. An empty sheet then gives the range 0 to 1 rather than 0 to 0,
    // which QProgressBar draws as a busy indicator.
    m_progress->setRange(0, std::max(1, int(m_pages->Sheet().Rows.size())));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    try {
        m_import->Build(m_pages->Sheet(), m_pages->Sources(), [this](int done) {
            m_progress->setValue(done);
            // repaint draws the bar at once, because the build runs without returning to the event
            // loop.
            m_progress->repaint();
        });
    } catch (const EConvertError &error) {
        m_progress->setVisible(false);
        ShowInfo(error.Message());
        return false;
    }
    m_progress->setVisible(false);
    return true;
}

void TTouchanImportFrm::OkClick()
{
    try {
        // The wait cursor lives inside the try block, so it is already gone when an error message
        // appears.
        TWaitCursor wait;
        m_import->Store();
    } catch (const EConvertError &error) {
        ShowInfo(error.Message());
        return;
    }
    // The success message comes before accept, while the dialog is still up. exec then returns
    // Accepted to the caller.
    TPrompter::Current()->Information(TTouchanImport::SuccessMessage);
    accept();
}

void TTouchanImportFrm::DeleteRowsClick()
{
    // Bookmarks are taken before anything is deleted. Deleting rows moves the cursor but leaves
    // each bookmark pointing at its own row.
    const std::vector<TBookmark> rows = m_grid->SelectedBookmarks();
    if (rows.empty() || !TPrompter::Current()->Warning(QStringLiteral("确定要删除所选中的行吗?")))
        return;
    // Pending edits are dropped first so that none is saved while the cursor moves.
    // DisableControls keeps the grid from redrawing after every delete until EnableControls.
    m_orders->CancelEdits();
    m_orders->DisableControls();
    // A bookmark that no longer leads to a row is skipped.
    for (const TBookmark row : rows) {
        // The orders exist only here: the set's own DeleteCurrent would go to the database.
        if (m_orders->GotoBookmark(row))
            m_orders->Delete();
    }
    m_orders->EnableControls();
}
