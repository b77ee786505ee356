/*
 * Builds the search row and keeps it in step with one filter record. Any change to the lookup box,
 * the value box or the field list runs Apply through TCommandRunner. Bind points the row at a
 * filter record and a refilter callback, lists the record's Code, Name and S1 to S5 fields by
 * their display labels, and clears everything with signals blocked, so binding itself never
 * filters. Apply writes the lookup text and, when a field is picked, the value into that field,
 * then calls the refilter once.
 */
#include "masterdata/ui/tgoodssearchrow.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"
#include "masterdata/tgoodsset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

TGoodsSearchRow::TGoodsSearchRow(QWidget *parent)
    : QWidget(parent), m_lookId(new TzrEdit(this)), m_fieldList(new TzrComboBox(this)), m_value(new TzrEdit(this))
{
    m_lookId->setObjectName(QStringLiteral("edtLookId"));
    m_fieldList->setObjectName(QStringLiteral("cbxField"));
    m_value->setObjectName(QStringLiteral("edtValue"));
    m_fieldList->setEditable(false);
    m_fieldList->setMinimumContentsLength(8);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("搜索:助查码"), this));
    layout->addWidget(m_lookId, 1);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("其他"), this));
    layout->addWidget(m_fieldList);
    layout->addWidget(new QLabel(QStringLiteral("值为"), this));
    layout->addWidget(m_value, 1);

    // All three signals share this one lambda; the int that currentIndexChanged sends is dropped
    // because the lambda takes no argument.
    const auto apply = [this] { TCommandRunner::Run([this] { Apply(); }, this); };
    connect(m_lookId, &QLineEdit::textChanged, this, apply);
    connect(m_value, &QLineEdit::textChanged, this, apply);
    connect(m_fieldList, &QComboBox::currentIndexChanged, this, apply);
}

void TGoodsSearchRow::Bind(TGoodsSet *set)
{
    // The set's own filter record is used, and filtering again means SetFiltered(true) on the set.
    Bind(set->Filters(), [set] { set->SetFiltered(true); });
}

void TGoodsSearchRow::Bind(TGoodsFilter &filters, std::function<void()> refilter)
{
    m_filter = &filters;
    m_refilter = std::move(refilter);
    m_fields = {filters.CodeFld(), filters.NameFld(), filters.S1Fld(), filters.S2Fld(),
                filters.S3Fld(),   filters.S4Fld(),   filters.S5Fld()};
    // addItem on the empty list makes entry 0 current; the blockers keep that and the clears from
    // calling Apply, and setCurrentIndex(-1) below then leaves no field picked.
    const QSignalBlocker blockList(m_fieldList);
    const QSignalBlocker blockLookId(m_lookId);
    const QSignalBlocker blockValue(m_value);
    m_lookId->clear();
    m_value->clear();
    m_fieldList->clear();
    for (const TField *field : m_fields)
        m_fieldList->addItem(field->DisplayLabel());
    m_fieldList->setCurrentIndex(-1);
}

int TGoodsSearchRow::FieldIndex() const
{
    return m_fieldList->currentIndex();
}

void TGoodsSearchRow::SetFieldIndex(int index)
{
    // Example: with seven entries, 6 picks S5, while 7 or -2 clear the pick. Signals are not
    // blocked here, so a changed pick filters at once.
    m_fieldList->setCurrentIndex(index >= 0 && index < m_fieldList->count() ? index : -1);
}

void TGoodsSearchRow::Apply()
{
    // Signals can fire before Bind, when there is no record to write to yet.
    if (!m_filter)
        return;
    // All values first, then one filtering: the set compiles the new condition once and leaves
    // its rows alone when the condition text is the one it already filters by.
    TGoodsFilter &filters = *m_filter;
    filters.Edit();
    filters.LookIdFld()->SetAsString(m_lookId->text());
    // The index is in range for m_fields, because the list holds exactly one entry per field, in
    // the same order.
    if (const int index = FieldIndex(); index >= 0)
        m_fields[index]->SetAsString(m_value->text());
    m_refilter();
}
