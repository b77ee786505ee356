/*
 * Edits one material application in a modal dialog and offers audit and stop commands beside OK
 * and Cancel. ShowBill fills the boxes from m_bill and derives what is enabled and how the buttons
 * are captioned. The save and the toggles go through the shared set. When a command fails or finds
 * the record changed elsewhere, m_reloaded lets Edit return the reloaded record even if the dialog
 * is then closed with Cancel.
 */
#include "documents/ui/tmaterialsappeditfrm.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tzrdatetimepicker.h"
#include "core/ui/tzredit.h"
#include "documents/tmaterialsappset.h"
#include "masterdata/tcaptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Used for the material and the audit-trail boxes, which show the record but are never read back.
TzrEdit *ReadOnlyEdit(QWidget *parent)
{
    auto *edit = new TzrEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QString TimeText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

TMaterialsAppEditFrm::TMaterialsAppEditFrm(TMaterialsAppSet &set, const RMaterialApp &bill, QWidget *owner)
    : TADlgFrm(owner),
      m_set(set),
      m_bill(bill),
      m_appDate(new TzrDateTimePicker(Body())),
      m_materialCode(ReadOnlyEdit(Body())),
      m_materialName(ReadOnlyEdit(Body())),
      m_materialS1(ReadOnlyEdit(Body())),
      m_materialS2(ReadOnlyEdit(Body())),
      m_qty(new TzrEdit(Body())),
      m_notes(new TzrEdit(Body())),
      m_billman(ReadOnlyEdit(Body())),
      m_billTime(ReadOnlyEdit(Body())),
      m_checkman(ReadOnlyEdit(Body())),
      m_checkTime(ReadOnlyEdit(Body())),
      m_cancelman(ReadOnlyEdit(Body())),
      m_cancelTime(ReadOnlyEdit(Body()))
{
    setObjectName(QStringLiteral("MaterialsAppEditFrm"));
    setWindowTitle(QStringLiteral("原料申请"));
    // Without global captions, the captions of a default-constructed TCaptions are used.
    const TMaterialCaptions material = Captions ? Captions->Material : TCaptions().Material;
    m_appDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_qty->SetEditType(etNumber);
    m_notes->SetCharLimit(50);

    auto *layout = new QGridLayout(Body());
    // Each logical column takes two grid columns, caption then box, so column 1 lands in grid
    // columns 2 and 3.
    const auto addRow = [layout, this](int row, int column, const QString &caption, QWidget *box) {
        layout->addWidget(new QLabel(caption, Body()), row, column * 2);
        layout->addWidget(box, row, column * 2 + 1);
    };
    addRow(0, 0, QStringLiteral("申购日期"), m_appDate);
    addRow(1, 0, material.Code, m_materialCode);
    addRow(1, 1, material.Name, m_materialName);
    addRow(2, 0, material.S1, m_materialS1);
    addRow(2, 1, material.S2, m_materialS2);
    addRow(3, 0, QStringLiteral("数量"), m_qty);
    addRow(4, 0, QStringLiteral("备注"), m_notes);
    // The remark box is placed again to span grid columns 1 to 3 instead of the single cell addRow
    // gave it.
    layout->addWidget(m_notes, 4, 1, 1, 3);
    addRow(5, 0, QStringLiteral("编制人"), m_billman);
    addRow(5, 1, QStringLiteral("编制时间"), m_billTime);
    addRow(6, 0, QStringLiteral("审核人"), m_checkman);
    addRow(6, 1, QStringLiteral("审核时间"), m_checkTime);
    addRow(7, 0, QStringLiteral("中止人"), m_cancelman);
    addRow(7, 1, QStringLiteral("中止时间"), m_cancelTime);
    layout->setColumnMinimumWidth(1, 160);
    layout->setColumnMinimumWidth(3, 160);

    m_audit = AddButton(QString(), [this] { AuditClick(); });
    m_cancelBill = AddButton(QString(), [this] { CancelClick(); });
    // Ahead of "确定" and "取消", as the document commands come before closing.
    ButtonRow()->insertWidget(1, m_audit);
    ButtonRow()->insertWidget(2, m_cancelBill);
    HelpButton()->hide();
    ShowBill();
}

// True when the dialog was accepted or a reload happened, and then `bill` gets the dialog's
// record; for example a failed audit followed by Cancel still hands back the reloaded record.
bool TMaterialsAppEditFrm::Edit(TMaterialsAppSet &set, RMaterialApp &bill, QWidget *owner)
{
    TMaterialsAppEditFrm dialog(set, bill, owner);
    if (dialog.exec() != QDialog::Accepted && !dialog.m_reloaded)
        return false;
    bill = dialog.Bill();
    return true;
}

void TMaterialsAppEditFrm::ShowBill()
{
    m_appDate->SetAsDate(m_bill.AppDate.isNull() ? QVariant() : QVariant(m_bill.AppDate.toDateTime().date()));
    m_materialCode->setText(m_bill.MaterialCode);
    m_materialName->setText(m_bill.MaterialName);
    m_materialS1->setText(m_bill.MaterialS1);
    m_materialS2->setText(m_bill.MaterialS2);
    m_qty->SetAsVariant(m_bill.Qty);
    m_notes->setText(m_bill.Notes);
    m_billman->setText(m_bill.Billman);
    m_billTime->setText(TimeText(m_bill.BillTime));
    m_checkman->setText(m_bill.Checkman);
    m_checkTime->setText(TimeText(m_bill.CheckTime));
    m_cancelman->setText(m_bill.Cancelman);
    m_cancelTime->setText(TimeText(m_bill.CancelTime));
    // OK is only available before the audit; an audited application is read-only.
    OkButton()->setEnabled(m_bill.CheckTime.isNull());
    // Audit and stop need a stored record, which means an Id of at least 1.
    m_audit->setEnabled(m_bill.Id > 0);
    m_audit->setText(m_bill.CheckTime.isNull() ? QStringLiteral("审核") : QStringLiteral("反审核"));
    m_cancelBill->setEnabled(m_bill.Id > 0);
    m_cancelBill->setText(m_bill.CancelTime.isNull() ? QStringLiteral("中止") : QStringLiteral("执行"));
}

void TMaterialsAppEditFrm::accept()
{
    // Also guards Enter on an audited record, where OK is disabled but accept could still be
    // reached.
    if (!m_bill.CheckTime.isNull())
        return;
    RMaterialApp edited = m_bill;
    const QVariant date = m_appDate->AsDate();
    edited.AppDate = date.isNull() ? QVariant() : QVariant(QDateTime(date.toDate(), QTime(0, 0)));
    // An empty quantity text is stored as null, not as zero.
    edited.Qty = m_qty->text().trimmed().isEmpty() ? QVariant() : QVariant(m_qty->AsDouble());
    edited.Notes = m_notes->text();
    QString reason;
    if (!m_set.SaveBill(edited, reason)) {
        ShowInfo(reason);
        // Audited or deleted elsewhere: show what is stored, which disables "确定".
        RMaterialApp stored;
        // The reload only replaces the shown record when the stored one is now audited; other
        // failures keep the user's input on screen.
        if (m_bill.Id > 0 && m_set.LoadBill(m_bill.Id, stored) && !stored.CheckTime.isNull()) {
            m_bill = stored;
            m_reloaded = true;
            ShowBill();
        }
        return;
    }
    m_bill = edited;
    TADlgFrm::accept();
}

void TMaterialsAppEditFrm::AuditClick()
{
    if (m_bill.Id < 1)
        return;
    // ShowBill follows the toggle whether or not it succeeded, since the set may have changed
    // m_bill; a success closes the dialog as accepted.
    const bool done = m_set.ToggleAudit(m_bill);
    ShowBill();
    if (done)
        TADlgFrm::accept();
    else
        m_reloaded = true;
}

void TMaterialsAppEditFrm::CancelClick()
{
    if (m_bill.Id < 1)
        return;
    // Same flow as AuditClick for stopping or resuming the application.
    const bool done = m_set.ToggleCancel(m_bill);
    ShowBill();
    if (done)
        TADlgFrm::accept();
    else
        m_reloaded = true;
}
