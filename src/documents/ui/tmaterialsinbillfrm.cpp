/*
 * Specialises the generic record-bill editor for material receipts. The base class runs the
 * header-and-lines workflow and calls back here for the receipt type box, state captions, prompts,
 * adding lines, printing and finding. The type box is filled once from TMintypeSet and keeps each
 * type's Id as item data, so reading and showing the header translate between the box and the
 * bill's TypeId and TypeName. The finder and the line picker are made on first use and then
 * reused. Once the finder exists, stepping follows its results instead of the base class.
 */
#include "documents/ui/tmaterialsinbillfrm.h"

#include "core/tprompter.h"
#include "core/ui/tzrcombobox.h"
#include "documents/tbillheaderset.h"
#include "documents/tmintypeset.h"
#include "documents/ui/tmaterialsinfinderfrm.h"
#include "documents/ui/tmaterialsinpickfrm.h"
#include "grids/ui/tzrbillgrid.h"
#include "reports/ui/printreport.h"

#include <QGridLayout>
#include <QLabel>

// The two directions pair "增加" with +1 and "减少" with -1.
TMaterialsinBillFrm::TMaterialsinBillFrm(QWidget *owner)
    : TRecordBillFrm(QStringLiteral("原料入库"), {{QStringLiteral("增加"), 1}, {QStringLiteral("减少"), -1}}, LayoutKey,
                     owner),
      m_type(new TzrComboBox(this))
{
    setObjectName(QStringLiteral("MaterialsinBillFrm"));
    m_type->setObjectName(QStringLiteral("cbxType"));
    m_type->setEditable(false);
    TMintypeSet types;
    types.OpenTypes();
    // Types are listed in the order the set returns them, each with its Id as item data, so
    // findData can find a bill's type later.
    for (types.First(); !types.Eof(); types.Next())
        m_type->addItem(types.NameFld()->AsString(), types.IdFld()->AsInteger());
    HeaderLayout()->addWidget(new QLabel(QStringLiteral("类别"), this), 0, 4);
    HeaderLayout()->addWidget(m_type, 0, 5);
    // Any change of the type marks the bill as edited for the base workflow.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { MarkEdited(); });
    SetUpGrid({QStringLiteral("MaterialId"), QStringLiteral("MaterialCode"), QStringLiteral("MaterialName"),
               QStringLiteral("MaterialS1"), QStringLiteral("MaterialS2"), QStringLiteral("MaterialS3"),
               QStringLiteral("MaterialS4"), QStringLiteral("MaterialS5"), QStringLiteral("Fund"), QStringLiteral("AppCode")},
              QStringLiteral("Fund"));
}

TMaterialsinBillFrm *TMaterialsinBillFrm::Open(QWidget *owner)
{
    auto *form = new TMaterialsinBillFrm(owner);
    // A bill is loaded only when LastId is positive; otherwise the editor opens with no bill
    // loaded.
    if (const int id = form->LastId(); id > 0)
        form->OpenBill(id);
    form->show();
    return form;
}

void TMaterialsinBillFrm::ReadKindHeader(RMaterialIn &bill)
{
    // With no selection (index -1) TypeId becomes 0; TypeName is then the current text of a
    // non-editable combo box, which is empty.
    bill.TypeId = m_type->currentIndex() < 0 ? 0 : m_type->currentData().toInt();
    bill.TypeName = m_type->currentText();
}

void TMaterialsinBillFrm::ShowKindHeader()
{
    // A closed editor clears the box. For any other state, a TypeId not among the items makes
    // findData return -1, which also clears it. For example, a bill saved with no type (TypeId 0)
    // shows no type unless some type has Id 0.
    m_type->setCurrentIndex(State() == bsClose ? -1 : m_type->findData(m_bill.TypeId));
}

void TMaterialsinBillFrm::EnableKindHeader(bool enabled)
{
    m_type->setEnabled(enabled);
}

QString TMaterialsinBillFrm::StateName(TBillState state) const
{
    if (state == bsNew)
        return QStringLiteral("新建");
    // "已审" is used only for a bill that is browsed and checked; every other state takes its name
    // from the base class.
    if (state == bsBrowse && Checked())
        return QStringLiteral("已审");
    return TRecordBillFrm::StateName(state);
}

void TMaterialsinBillFrm::ReportSaveFailure(const QString &reason)
{
    TPrompter::Current()->Information(QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n%1").arg(reason));
}

bool TMaterialsinBillFrm::ConfirmCancel()
{
    return TPrompter::Current()->Warning(QStringLiteral("\r\n确定要取消所做的修改吗?\t\t"));
}

bool TMaterialsinBillFrm::ConfirmDelete()
{
    // Only the bill's billman may delete it, as decided by SameLogin against the current login,
    // and the confirmation is asked only after that check passes.
    if (!TBillWorkflow::SameLogin(m_bill.Billman, TBillWorkflow::LoginId())) {
        ShowInfo(QStringLiteral("对不起, 您不是该单据的编制人,不允许删除."));
        return false;
    }
    return TPrompter::Current()->Warning(QStringLiteral("\r\n您确定要删除该单据%1吗?\t\t").arg(m_bill.Code));
}

void TMaterialsinBillFrm::Step(int step)
{
    // Without a finder, stepping follows the base class. With one, a result of 0 (an inactive or
    // empty result list) loads nothing.
    if (!m_finder) {
        TRecordBillFrm::Step(step);
        return;
    }
    // Through the found receipts; at either end the last one found is loaded again.
    if (const int id = m_finder->Step(step); id > 0)
        OpenBill(id);
}

void TMaterialsinBillFrm::AddLine()
{
    if (!m_picker)
        m_picker = new TMaterialsinPickFrm([this](const RMaterialIndl &line) {
            m_lines->AppendLine(line);
            Grid()->SetCurrentColumn(Grid()->FindColumn(QStringLiteral("Qty")));
            Grid()->setFocus();
        }, this);
    m_picker->ShowPicker();
}

void TMaterialsinBillFrm::Print()
{
    TBillHeaderSet header;
    // The slip header is filled from the bill, the signer chosen in SignBox and the receipt type
    // name, and is printed with the lines under ReportGroup.
    header.SetHeader(m_bill, SignBox()->currentText(), m_bill.TypeName, nullptr);
    PrintReport({&header, m_lines}, ReportGroup);
}

void TMaterialsinBillFrm::Find()
{
    if (!m_finder) {
        m_finder = new TMaterialsinFinderFrm(this);
        // Pending changes are settled first, and the bill is opened only if that succeeds. The
        // result tells the finder whether to close.
        m_finder->SetOnPick([this](int id) { return SettleChanges() && OpenBill(id); });
    }
    // The same finder is shown modally each time and keeps its filter and results between
    // showings.
    m_finder->exec();
}
