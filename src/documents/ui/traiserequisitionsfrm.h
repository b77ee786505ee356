#pragma once

#include "core/ui/tadlgfrm.h"
#include "documents/rrequisitiondraft.h"

#include <QList>

class QCheckBox;
class TField;
class TZrClientDataSet;
class TzrBillGrid;

// "生成申购": the requisitions about to be raised for materials found short, one row per
// material with its code, name, 规格, unit and the quantity to request, which the
// operator may change. "确定" raises them all in one transaction and, with "同时审核" ticked,
// audits them at once so that they count in transit; a refusal (a quantity not above 0, a
// material deleted meanwhile) is shown and the list stays open with nothing raised.
class TRaiseRequisitionsFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TRaiseRequisitionsFrm(const QList<RRequisitionDraft> &drafts, QWidget *parent = nullptr);

    // Shows the list; true when requisitions were raised (the operator is told how many), false
    // when the list was cancelled or had nothing to raise.
    static bool Raise(QWidget *parent, const QList<RRequisitionDraft> &drafts);

    TzrBillGrid *Grid() const { return m_grid; }
    TZrClientDataSet *Lines() const { return m_lines; }
    QCheckBox *AuditBox() const { return m_audit; }
    // The drafts with the quantities as the list shows them now.
    QList<RRequisitionDraft> Drafts() const;

protected:
    void accept() override;

private:
    QList<RRequisitionDraft> m_drafts;
    TZrClientDataSet *m_lines;
    TField *m_qty;
    TField *m_draft;
    TzrBillGrid *m_grid;
    QCheckBox *m_audit;
};
