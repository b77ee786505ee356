/*
 * Shows one editable row per requisition draft in an in-memory client data set. The operator can
 * change the quantities and choose whether the requisitions are audited as they are raised. Each
 * row stores its draft's index in a hidden Draft field, so Drafts() can write the edited
 * quantities into a copy of the original list whatever the row order. On OK, accept() passes the
 * drafts to TMaterialsAppSet::RaiseBills. The dialog closes only when that succeeds; otherwise it
 * shows the reason and stays open.
 */
#include "documents/ui/traiserequisitionsfrm.h"

#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/tzrclientdataset.h"
#include "documents/tmaterialsappset.h"
#include "grids/ui/tzrbillgrid.h"
#include "masterdata/tcaptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRaiseRequisitionsFrm::TRaiseRequisitionsFrm(const QList<RRequisitionDraft> &drafts, QWidget *parent)
    : TADlgFrm(parent), m_drafts(drafts), m_lines(new TZrClientDataSet(this)), m_grid(new TzrBillGrid(Body())),
      m_audit(new QCheckBox(QStringLiteral("同时审核"), Body()))
{
    setObjectName(QStringLiteral("RaiseRequisitionsFrm"));
    setWindowTitle(QStringLiteral("生成申购"));
    resize(640, 360);
    HelpButton()->hide();

    const QStringList readOnly = {QStringLiteral("MaterialCode"), QStringLiteral("MaterialName"),
                                  QStringLiteral("MaterialS1"), QStringLiteral("MaterialUnit")};
    // Falls back to default captions when the global Captions is null. The unit column takes its
    // caption from the S5 caption.
    const TMaterialCaptions material = Captions ? Captions->Material : TCaptions().Material;
    TField *code = m_lines->AddFieldDef(TFieldKind::String, readOnly[0], 50, true, material.Code);
    TField *name = m_lines->AddFieldDef(TFieldKind::String, readOnly[1], 50, true, material.Name);
    TField *spec = m_lines->AddFieldDef(TFieldKind::String, readOnly[2], 50, true, material.S1);
    TField *unit = m_lines->AddFieldDef(TFieldKind::String, readOnly[3], 20, true, material.S5);
    m_qty = m_lines->AddFieldDef(TFieldKind::Float, QStringLiteral("Qty"), 0, true, QStringLiteral("申购数量"));
    // The draft a row stands for, whatever order the operator sorts the list in.
    m_draft = m_lines->AddFieldDef(TFieldKind::Integer, QStringLiteral("Draft"), 0, false, QString());
    m_lines->CreateDataSet();
    for (int i = 0; i < drafts.size(); ++i) {
        const RRequisitionDraft &draft = drafts[i];
        m_lines->Append();
        // The Draft value is the draft's index. For example, the third draft gets Draft 2, and
        // Drafts() writes that row's Qty back into drafts[2].
        m_draft->SetAsInteger(i);
        code->SetAsString(draft.MaterialCode);
        name->SetAsString(draft.MaterialName);
        spec->SetAsString(draft.MaterialS1);
        unit->SetAsString(draft.MaterialUnit);
        m_qty->SetAsFloat(draft.Qty);
        m_lines->Post();
    }
    // Returns to the first row after the appends.
    m_lines->First();
    // Only Qty stays editable, both in the fields here and in the grid columns below.
    for (TField *field : {code, name, spec, unit})
        field->SetReadOnly(true);

    m_grid->SetDataSet(m_lines);
    for (const QString &field : readOnly)
        m_grid->SetColumnReadOnly(field, true);
    m_grid->setColumnWidth(1, 160);
    m_grid->setColumnWidth(2, 160);

    // Every operator may audit a requisition; the operator unticks it to have them audited apart.
    m_audit->setChecked(true);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("将为以下原料各生成一张申购单, 数量可以修改:"), Body()));
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_audit);
}

bool TRaiseRequisitionsFrm::Raise(QWidget *parent, const QList<RRequisitionDraft> &drafts)
{
    // With no drafts, the operator is told and the dialog is never shown.
    if (drafts.isEmpty()) {
        ShowInfo(QStringLiteral("没有短缺的原料, 不需要生成申购单."));
        return false;
    }
    TRaiseRequisitionsFrm dialog(drafts, parent);
    // True only when accept() got through RaiseBills and closed the dialog.
    return dialog.exec() == QDialog::Accepted;
}

QList<RRequisitionDraft> TRaiseRequisitionsFrm::Drafts() const
{
    // Posts a pending cell edit first, so the quantity still being typed is counted.
    m_lines->PostEdits();
    QList<RRequisitionDraft> drafts = m_drafts;
    // The Draft values run from 0 to drafts.size() - 1, as set in the constructor, so each row
    // indexes a valid draft.
    for (int row = 0; row < m_lines->RecordCount(); ++row)
        drafts[m_draft->ValueAt(row).toInt()].Qty = m_qty->ValueAt(row).toDouble();
    return drafts;
}

void TRaiseRequisitionsFrm::accept()
{
    const QList<RRequisitionDraft> drafts = Drafts();
    TMaterialsAppSet requisitions;
    QList<RMaterialApp> raised;
    QString reason;
    // On success, raised receives the requisitions that were created; on failure, reason holds the
    // text shown to the operator.
    if (!requisitions.RaiseBills(drafts, m_audit->isChecked(), raised, reason)) {
        ShowInfo(reason);
        return;
    }
    // The count is the number of requisitions RaiseBills returned.
    ShowInfo(QStringLiteral("已生成 %1 张申购单.").arg(raised.size()));
    TADlgFrm::accept();
}
