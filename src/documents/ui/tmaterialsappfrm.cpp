/*
 * Shows every purchase requisition in a grid bound to a TMaterialsAppSet, which is read in full
 * when the window is built. Every toolbar command except exit, and the grid's double-click, runs
 * through TCommandRunner and works on the set's current record. Each handler copies that record,
 * hands the copy to the edit dialog or to the set's audit or cancel toggle, and then writes it
 * back into the row, so the grid shows the outcome without reading the list again. Adding starts
 * from the material picker and builds a fresh requisition from the chosen material. Only "刷新"
 * reads the stored list again.
 */
#include "documents/ui/tmaterialsappfrm.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "documents/tmaterialsappset.h"
#include "documents/ui/tmaterialsappeditfrm.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/ui/tmaterialspickfrm.h"
#include "users/toperator.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The grid layout of the requisition list.
const int LayoutKey = 17;

} // namespace

TMaterialsAppFrm::TMaterialsAppFrm(QWidget *owner)
    : TWinFrm(owner), m_set(new TMaterialsAppSet(this)), m_toolBar(new QToolBar(this)), m_grid(new TzrDBGrid(this))
{
    setObjectName(QStringLiteral("MaterialsAppFrm"));
    setWindowTitle(QStringLiteral("原料采购申请"));
    SetPlacement(CentreOnMainForm);
    resize(960, 560);

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    // Every command action is wired through TCommandRunner::Connect by this helper; the exit
    // action below is connected to close directly instead.
    const auto addCommand = [this](const QString &text, std::function<void()> command) {
        QAction *action = m_toolBar->addAction(text);
        TCommandRunner::Connect(action, &QAction::triggered, this, std::move(command));
        return action;
    };
    addCommand(QStringLiteral("添加"), [this] { AddClick(); });
    addCommand(QStringLiteral("修改"), [this] { EditClick(); });
    addCommand(QStringLiteral("删除"), [this] { DeleteClick(); });
    m_toolBar->addSeparator();
    addCommand(QStringLiteral("审核"), [this] { AuditClick(); });
    addCommand(QStringLiteral("中止"), [this] { CancelClick(); });
    addCommand(QStringLiteral("刷新"), [this] { RefreshClick(); });
    m_toolBar->addSeparator();
    QAction *exit = m_toolBar->addAction(TIcons::Icon(QStringLiteral("exit")), QStringLiteral("退出"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    // A double-click takes the same path as the "修改" command.
    TCommandRunner::Connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { EditClick(); });

    m_set->OpenAll();
    m_grid->SetDataSet(m_set);
    m_grid->SetLayoutId(LayoutKey);
}

TMaterialsAppFrm *TMaterialsAppFrm::Open(QWidget *owner)
{
    // The window is only shown here; nothing in this class keeps the pointer.
    auto *form = new TMaterialsAppFrm(owner);
    form->show();
    return form;
}

void TMaterialsAppFrm::AddClick()
{
    // The callback answers whether the new requisition was stored. A row is appended only after
    // the edit dialog returns true, so a cancelled dialog leaves the list untouched.
    TMaterialsPickFrm::Pick(
        [this](const RMaterial &material) {
            RMaterialApp bill;
            bill.MaterialId = material.Id;
            bill.MaterialCode = material.Code;
            bill.MaterialName = material.Name;
            bill.MaterialS1 = material.S1;
            bill.MaterialS2 = material.S2;
            // Defaults: quantity 1; the application date and the billing time are the same moment;
            // the billman is the logged-in operator's login, or empty when nobody is logged in.
            bill.Qty = 1.0;
            const QDateTime now = QDateTime::currentDateTime();
            bill.AppDate = now;
            bill.BillTime = now;
            bill.Billman = CurrentOperator ? CurrentOperator->LoginId : QString();
            if (!TMaterialsAppEditFrm::Edit(*m_set, bill, this))
                return false;
            m_set->AppendRecord(bill);
            return true;
        },
        this);
}

void TMaterialsAppFrm::EditClick()
{
    // Every row command first checks for an empty set, because Record and the Id field need a
    // current row.
    if (m_set->IsEmpty())
        return;
    // The dialog edits a copy, so the row is overwritten only when Edit reports that something was
    // stored or found changed.
    RMaterialApp bill = m_set->Record();
    if (TMaterialsAppEditFrm::Edit(*m_set, bill, this))
        m_set->SetRecord(bill);
}

void TMaterialsAppFrm::DeleteClick()
{
    if (m_set->IsEmpty())
        return;
    // A declined warning ends the command. After that the row leaves the grid only when DeleteBill
    // succeeds for the stored bill with this Id.
    if (!TPrompter::Current()->Warning(QStringLiteral("\r\n确定要删除记录吗?\t")))
        return;
    // An audited requisition stays where it is, without a word.
    if (m_set->DeleteBill(m_set->IdFld()->AsInteger()))
        m_set->Delete();
}

void TMaterialsAppFrm::AuditClick()
{
    if (m_set->IsEmpty())
        return;
    // ToggleAudit takes this copy by reference and may change it in place.
    RMaterialApp bill = m_set->Record();
    m_set->ToggleAudit(bill);
    // A refusal may have reloaded the requisition: the row shows it either way.
    m_set->SetRecord(bill);
}

void TMaterialsAppFrm::CancelClick()
{
    if (m_set->IsEmpty())
        return;
    RMaterialApp bill = m_set->Record();
    // As in AuditClick, the copy is written back without looking at the toggle's outcome.
    m_set->ToggleCancel(bill);
    m_set->SetRecord(bill);
}

void TMaterialsAppFrm::RefreshClick()
{
    // Reads the list again through the set and locates the current row by its Id field.
    m_set->RefreshAndLocate(QStringLiteral("Id"));
}
