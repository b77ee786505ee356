/*
 * A list window over all production orders, with a toolbar and a grid popup that share the same
 * QAction objects. Adding goes through the product picker. For each product chosen there,
 * PlaceOrder asks for quantity, date and notes, then adds the order to the set. Editing uses the
 * same order editor on the current record. Run, pause and complete change the current order's
 * status. Import runs the import wizard, then refreshes. History opens a separate window. Handlers
 * run through TCommandRunner, and PlaceOrder and EditClick pass EAbort on to it.
 */
#include "production/ui/ttouchansinfofrm.h"

#include "core/eabort.h"
#include "core/tdisplayformat.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tapplication.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "grids/ui/tzrdbgrid.h"
#include "grids/ui/tzrpopupmenu.h"
#include "masterdata/ui/tproductspickfrm.h"
#include "production/ttouchanset.h"
#include "production/ui/ttouchaneditorfrm.h"
#include "production/ui/ttouchanimportfrm.h"
#include "production/ui/ttouchanshistoryfrm.h"
#include "reports/ui/printreport.h"
#include "users/toperator.h"
#include "users/trights.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TTouchansInfoFrm::TTouchansInfoFrm(QWidget *owner)
    : TWinFrm(owner),
      m_set(new TTouchanSet(this)),
      m_toolBar(new QToolBar(this)),
      m_grid(new TzrDBGrid(this)),
      m_add(new QAction(QStringLiteral("添加"), this)),
      m_import(new QAction(QStringLiteral("导入"), this)),
      m_edit(new QAction(QStringLiteral("修改"), this)),
      m_delete(new QAction(QStringLiteral("删除"), this)),
      m_run(new QAction(QStringLiteral("执行"), this)),
      m_pause(new QAction(QStringLiteral("暂停"), this)),
      m_complete(new QAction(QStringLiteral("完工"), this)),
      m_operate(new QAction(QStringLiteral("操作"), this)),
      m_print(new QAction(TIcons::Icon(QStringLiteral("report_print")), QStringLiteral("打印"), this)),
      m_history(new QAction(QStringLiteral("历史"), this)),
      m_exit(new QAction(TIcons::Icon(QStringLiteral("exit")), QStringLiteral("  退出  "), this))
{
    setObjectName(QStringLiteral("TouchansInfoFrm"));
    setWindowTitle(QStringLiteral("投产"));
    // The window is placed centred on the main form rather than on its owner.
    SetPlacement(CentreOnMainForm);
    resize(960, 560);

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    // The toolbar offers add, import and edit, then operate and print, then history, then exit.
    // Delete, run, pause and complete are reached only from the popup.
    m_toolBar->addActions({m_add, m_import, m_edit});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_operate, m_print});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_history);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_exit);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->SetTag(LayoutKey);
    m_set->OpenByStatus(QString());
    m_grid->SetDataSet(m_set);
    m_grid->SetLayoutId(LayoutKey);

    TzrPopupMenu *menu = m_grid->PopupMenuZr();
    int position = 0;
    // A null entry stands for a separator. The positions run 0 to 7, giving 添加, 修改, 删除, separator,
    // 执行, 暂停, 完工, separator, ahead of the grid's own entries.
    for (QAction *action : {m_add, m_edit, m_delete, static_cast<QAction *>(nullptr), m_run, m_pause, m_complete,
                            static_cast<QAction *>(nullptr)}) {
        if (action)
            TzrPopupMenu::AddActionItem(menu, action, position++);
        else
            TzrPopupMenu::AddSeparator(menu, position++);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);

    TCommandRunner::Connect(m_add, &QAction::triggered, this, [this] { AddClick(); });
    TCommandRunner::Connect(m_import, &QAction::triggered, this, [this] { ImportClick(); });
    TCommandRunner::Connect(m_edit, &QAction::triggered, this, [this] { EditClick(); });
    TCommandRunner::Connect(m_delete, &QAction::triggered, this, [this] { DeleteClick(); });
    // Running and pausing change the status of the current order only.
    TCommandRunner::Connect(m_run, &QAction::triggered, this, [this] { m_set->SetStatus(TTouchanSet::Running); });
    TCommandRunner::Connect(m_pause, &QAction::triggered, this, [this] { m_set->SetStatus(TTouchanSet::Paused); });
    TCommandRunner::Connect(m_complete, &QAction::triggered, this, [this] { CompleteClick(); });
    TCommandRunner::Connect(m_operate, &QAction::triggered, this,
                            [this] { m_grid->PopupButtonClick(m_toolBar->widgetForAction(m_operate)); });
    TCommandRunner::Connect(m_print, &QAction::triggered, this, [this] { PrintReport({m_set}, ReportGroup); });
    // The history window is owned by the main form, not by this list.
    TCommandRunner::Connect(m_history, &QAction::triggered, this,
                            [] { TTouchansHistoryFrm::Open(TApplication::MainForm()); });
    // Exit only closes the window, with no other step.
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
}

TTouchansInfoFrm *TTouchansInfoFrm::Open(QWidget *owner)
{
    auto *form = new TTouchansInfoFrm(owner);
    form->show();
    return form;
}

void TTouchansInfoFrm::AddClick()
{
    // While a picker from an earlier "添加" is still there, it is brought forward instead of a
    // second one being opened.
    if (m_picker) {
        m_picker->raise();
        m_picker->activateWindow();
        return;
    }
    // The picker takes the placer it is made with; owned by this window, it closes with it and
    // never places an order into a list that is gone.
    const TProductsPickFrm::TPlaceOrder previous =
        TProductsPickFrm::SetPlaceOrder([this](int productId) { PlaceOrder(productId); });
    m_picker = TProductsPickFrm::Open(this);
    // The previous placer is put back right after Open, so pickers opened elsewhere keep their own
    // placer.
    TProductsPickFrm::SetPlaceOrder(previous);
}

void TTouchansInfoFrm::PlaceOrder(int productId)
{
    // The right is checked at each placement, before the editor opens.
    CurrentOperator->CheckRight(TRights::AddOrder, true);
    // While the picker is open, it owns the editor, so the editor shows above it.
    QWidget *owner = m_picker ? static_cast<QWidget *>(m_picker) : this;
    const std::optional<TTouchanEditorFrm::TValues> values =
        TTouchanEditorFrm::Execute(TTouchanEditorFrm::NewOrder(), owner);
    if (!values)
        return;
    try {
        m_set->AddOrder(productId, values->Qty, values->Toudate, values->Notes);
    } catch (const EAbort &) {
        throw;
    } catch (const EError &error) {
        ShowInfo(error.Message());
    }
}

void TTouchansInfoFrm::EditClick()
{
    // With no current order there is nothing to edit.
    if (!m_set->Active() || m_set->IsEmpty())
        return;
    // The editor starts from the current record. The date is turned into display text, the same
    // form NewOrder gives.
    const std::optional<TTouchanEditorFrm::TValues> values = TTouchanEditorFrm::Execute(
        {m_set->QtyFld()->AsFloat(), TDisplayFormat::DateText(m_set->TouDateFld()->AsDateTime().date()), m_set->NotesFld()->AsString()}, this);
    if (!values)
        return;
    try {
        // All three fields are set within one edit and saved together.
        m_set->Edit();
        m_set->QtyFld()->SetAsFloat(values->Qty);
        m_set->TouDateFld()->SetAsString(values->Toudate);
        m_set->NotesFld()->SetAsString(values->Notes);
        m_set->SaveCurrent();
    } catch (const EAbort &) {
        // On any failure the edit is cancelled, so the grid shows the stored values again rather
        // than the half-set ones.
        m_set->CancelEdits();
        throw;
    } catch (const EError &error) {
        m_set->CancelEdits();
        ShowInfo(error.Message());
    }
}

void TTouchansInfoFrm::DeleteClick()
{
    // Nothing is deleted unless the operator confirms and an order is current.
    if (!m_set->Active() || m_set->IsEmpty() || !ConfirmDelete())
        return;
    m_set->DeleteCurrent();
}

void TTouchansInfoFrm::CompleteClick()
{
    // The message is shown once SetStatus returns.
    m_set->SetStatus(TTouchanSet::Completed);
    ShowInfo(QStringLiteral("完工处理"));
}

void TTouchansInfoFrm::ImportClick()
{
    // Importing needs the same right as adding an order.
    CurrentOperator->CheckRight(TRights::AddOrder, true);
    TTouchanImportFrm importer(this);
    // Only an accepted import refreshes the list and relocates by Id. A cancelled one leaves it as
    // it was.
    if (importer.exec() == QDialog::Accepted)
        m_set->RefreshAndLocate(QStringLiteral("Id"));
}
