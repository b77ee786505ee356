#pragma once

#include "documents/ui/tbillfrm.h"

// The editor of a kind whose operations take and return records (TMaterialsIn, TMaterialsOut,
// TProductsIn): it holds the shown document as a record, its lines in the kind's line set, and
// runs the kind's operations on them. A save works on a copy, so a refused or failed save leaves
// the document on screen as it was.
template <class TBill, class TOps, class TLineSet>
class TRecordBillFrm : public TBillFrm
{
public:
    TLineSet *Lines() const override { return m_lines; }
    TOps &Operations() { return *m_ops; }
    const TBill &Bill() const { return m_bill; }

protected:
    TRecordBillFrm(const QString &kind, const QList<QPair<QString, int>> &signs, int layoutKey, QWidget *owner)
        : TBillFrm(kind, signs, layoutKey, owner), m_ops(new TOps(this)), m_lines(new TLineSet(this))
    {
    }

    // The kind's own header values into the record being saved.
    virtual void ReadKindHeader(TBill &) {}

    RBillMaster &Master() override { return m_bill; }
    bool LoadDocument(int id) override
    {
        TBill loaded;
        if (!m_ops->LoadBill(id, loaded))
            return false;
        m_bill = loaded;
        return true;
    }
    void ClearDocument() override { m_bill = TBill(); }
    void StartNew() override { m_bill = m_ops->NewBill(); }
    void StartCopy() override
    {
        m_bill.Lines = m_lines->AsDatas();
        m_bill = m_ops->CopyBill(m_bill);
    }
    bool StoreDocument(QString &reason) override
    {
        TBill edited = m_bill;
        ReadHeader(edited);
        ReadKindHeader(edited);
        edited.Lines = m_lines->AsDatas();
        if (!m_ops->SaveBill(edited, reason))
            return false;
        m_bill = edited;
        return true;
    }
    bool RemoveDocument(QString &reason) override { return m_ops->DeleteBill(m_bill, reason); }
    bool AuditDocument() override { return m_ops->ToggleAudit(m_bill); }
    int LastId() override { return m_ops->LastBillId(); }
    int NeighbourId(int id, int step) override { return step < 0 ? m_ops->PriorBillId(id) : m_ops->NextBillId(id); }
    void ShowLines() override
    {
        const int row = m_lines->CurrentRow();
        m_lines->SetAsDatas(m_bill.Lines);
        // After a save the operator stays on the line being worked on.
        if (row > 0 && row < m_lines->RecordCount())
            m_lines->SetCurrentRow(row);
    }

    TBill m_bill;
    TOps *m_ops;
    TLineSet *m_lines;
};
