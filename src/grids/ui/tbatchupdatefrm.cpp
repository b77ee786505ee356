/*
 * Builds a dialog that pairs a combo box of offered fields with one value edit. SetItems fills the
 * combo box in the order of m_fields, so an entry's index is also its index into m_fields. Each
 * change of the chosen entry retunes the edit's input kind and length through FollowChosenField,
 * and accept closes only once ChosenField finds a field.
 */
#include "grids/ui/tbatchupdatefrm.h"

#include "core/tfield.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzredit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TBatchUpdateFrm::TBatchUpdateFrm(QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnMainForm), m_items(new TzrComboBox), m_value(new TzrEdit),
      m_ok(AddButton(QStringLiteral("确定"), [this] { accept(); })),
      m_cancel(AddButton(QStringLiteral("取消"), [this] { reject(); }))
{
    setObjectName(QStringLiteral("BatchUpdateFrm"));
    setWindowTitle(QStringLiteral("修改"));
    auto *group = new QGroupBox(QStringLiteral("批量更新"), Body());
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("项目"), m_items);
    form->addRow(QStringLiteral("值为"), m_value);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    m_items->setMinimumWidth(180);
    // The slot is connected after setup, and the index changes caused later by SetItems (clear,
    // addItem, setCurrentIndex(-1)) all pass through it, so the edit ends up taking free text when
    // no field is chosen.
    connect(m_items, &QComboBox::currentIndexChanged, this, &TBatchUpdateFrm::FollowChosenField);
}

void TBatchUpdateFrm::SetItems(const std::vector<TField *> &fields)
{
    // The list is replaced before the combo box is refilled, so index changes during the refill
    // look fields up in the new list.
    m_fields = fields;
    m_items->clear();
    for (const TField *field : fields)
        m_items->addItem(field->DisplayLabel().replace(QLatin1Char('|'), QLatin1Char(' ')), field->FieldName());
    // Adding to an empty combo box makes its first entry current; -1 leaves no field chosen.
    m_items->setCurrentIndex(-1);
}

int TBatchUpdateFrm::ItemIndex() const
{
    return m_items->currentIndex();
}

void TBatchUpdateFrm::SetItemIndex(int index)
{
    m_items->setCurrentIndex(index);
}

TField *TBatchUpdateFrm::ChosenField() const
{
    const int index = ItemIndex();
    // Both ends are checked, so -1 or an index past the list set through SetItemIndex gives null.
    return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)] : nullptr;
}

QString TBatchUpdateFrm::Value() const
{
    return m_value->text();
}

void TBatchUpdateFrm::SetValue(const QString &value)
{
    m_value->setText(value);
}

void TBatchUpdateFrm::accept()
{
    // With no field chosen the click does nothing and the dialog stays open.
    if (ChosenField())
        TBaseDlgFrm::accept();
}

void TBatchUpdateFrm::FollowChosenField()
{
    const TField *field = ChosenField();
    const TFieldKind kind = field ? field->Kind() : TFieldKind::String;
    m_value->SetEditType(kind == TFieldKind::Integer ? etInteger : kind == TFieldKind::Float ? etNumber : etFree);
    // Only a text field with a positive size limits the length, e.g. size 20 gives 20; otherwise
    // the limit goes back to 32767, so the limit of an earlier chosen field does not stay.
    m_value->setMaxLength(field && field->IsText() && field->Size() > 0 ? field->Size() : 32767);
}
