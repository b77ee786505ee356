#pragma once

#include "core/ui/tadlgfrm.h"
#include "documents/rmaterialapp.h"

class QPushButton;
class TMaterialsAppSet;
class TzrDateTimePicker;
class TzrEdit;

// "原料申请": one purchase requisition. "确定" saves it while it is unaudited; the audit and
// cancel buttons act on the requisition as it was loaded (changes in the boxes are not saved)
// and close the dialog when they succeeded. A requisition audited elsewhere meanwhile is not
// saved: the operator is told and the dialog shows what is stored now.
class TMaterialsAppEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TMaterialsAppEditFrm(TMaterialsAppSet &set, const RMaterialApp &bill, QWidget *owner = nullptr);

    // True when the requisition was saved, audited, un-audited, cancelled or resumed, or found
    // changed elsewhere; `bill` then holds what is stored.
    static bool Edit(TMaterialsAppSet &set, RMaterialApp &bill, QWidget *owner = nullptr);

    const RMaterialApp &Bill() const { return m_bill; }
    QPushButton *AuditButton() const { return m_audit; }
    QPushButton *CancelBillButton() const { return m_cancelBill; }
    TzrEdit *QtyEdit() const { return m_qty; }
    TzrEdit *NotesEdit() const { return m_notes; }

    void AuditClick();
    void CancelClick();

protected:
    void accept() override;

private:
    void ShowBill();

    TMaterialsAppSet &m_set;
    RMaterialApp m_bill;
    TzrDateTimePicker *m_appDate;
    TzrEdit *m_materialCode;
    TzrEdit *m_materialName;
    TzrEdit *m_materialS1;
    TzrEdit *m_materialS2;
    TzrEdit *m_qty;
    TzrEdit *m_notes;
    TzrEdit *m_billman;
    TzrEdit *m_billTime;
    TzrEdit *m_checkman;
    TzrEdit *m_checkTime;
    TzrEdit *m_cancelman;
    TzrEdit *m_cancelTime;
    // A refused command may have reloaded the requisition: the list learns it too.
    bool m_reloaded = false;
    QPushButton *m_audit;
    QPushButton *m_cancelBill;
};
