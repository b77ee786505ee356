/*
 * Builds the two-page filter dialog and applies its choice to the data set. The constructor puts
 * the field list on page 0 and the keyword box on page 1 of one stacked widget. Selecting a field
 * enables Next, and NextClick (from Next or a double click) turns to page 1. accept (from OK or
 * Enter in the keyword box) builds a contains condition on the chosen field, applies it, then
 * closes. UpdateButtons is rerun after each selection or page change, so Next shows on page 0 and
 * OK shows on page 1.
 */
#include "grids/ui/tfltrdlgfrm.h"

#include "core/tcondition.h"
#include "core/tdataset.h"
#include "core/ui/twaitcursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Item data slot holding the field name, since the list itself shows the display label.
constexpr int NameRole = Qt::UserRole;

} // namespace

TFltrDlgFrm::TFltrDlgFrm(TDataSet *dataSet, QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnOwner), m_dataSet(dataSet), m_pages(new QStackedWidget(Body())),
      m_fields(new QListWidget), m_keyword(new QLineEdit),
      m_next(AddButton(QStringLiteral("下一步"), [this] { NextClick(); })),
      m_ok(AddButton(QStringLiteral("确定"), [this] { accept(); })),
      m_cancel(AddButton(QStringLiteral("取消"), [this] { reject(); }))
{
    setObjectName(QStringLiteral("FltrDlgFrm"));
    setWindowTitle(QStringLiteral("过滤"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    for (int index = 0; index < dataSet->FieldCount(); ++index) {
        const TField *field = dataSet->Field(index);
        const bool text = field->Kind() == TFieldKind::String || field->Kind() == TFieldKind::FixedString;
        // Only visible data fields of a string kind are offered; fields of any other kind never
        // appear in the list.
        if (text && field->Role() == TFieldRole::Data && field->Visible()) {
            auto *entry = new QListWidgetItem(field->DisplayLabel(), m_fields);
            entry->setData(NameRole, field->FieldName());
        }
    }

    auto *fieldsPage = new QWidget;
    auto *fields = new QVBoxLayout(fieldsPage);
    fields->addWidget(new QLabel(QStringLiteral("请选择过滤项目")));
    fields->addWidget(m_fields);
    fields->addWidget(new QLabel(QStringLiteral("双击选择快捷确认")));
    auto *keywordPage = new QWidget;
    auto *keyword = new QVBoxLayout(keywordPage);
    keyword->addWidget(new QLabel(QStringLiteral("请输入关键字")));
    keyword->addWidget(m_keyword);
    keyword->addStretch();
    m_pages->addWidget(fieldsPage);
    m_pages->addWidget(keywordPage);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_fields, &QListWidget::itemSelectionChanged, this, &TFltrDlgFrm::UpdateButtons);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, &TFltrDlgFrm::NextClick);
    connect(m_keyword, &QLineEdit::returnPressed, this, &TFltrDlgFrm::accept);
    // Sets the opening state: page 0, Next shown but disabled until a field is selected, OK
    // hidden.
    UpdateButtons();
    resize(260, 320);
}

int TFltrDlgFrm::Page() const
{
    return m_pages->currentIndex();
}

void TFltrDlgFrm::UpdateButtons()
{
    const bool fields = Page() == 0;
    m_next->setVisible(fields);
    m_next->setEnabled(!m_fields->selectedItems().isEmpty());
    m_ok->setVisible(!fields);
    // SetOkButton gets the OK button only while the keyword page is shown.
    SetOkButton(fields ? nullptr : m_ok);
}

void TFltrDlgFrm::NextClick()
{
    // NextClick is public and also fired by a double click, so it turns the page only from page 0
    // with a field selected.
    if (Page() != 0 || m_fields->selectedItems().isEmpty())
        return;
    m_pages->setCurrentIndex(1);
    UpdateButtons();
    // Focus goes to the keyword box so that typing and Enter work at once.
    m_keyword->setFocus();
}

void TFltrDlgFrm::accept()
{
    const QListWidgetItem *field = m_fields->currentItem();
    // On page 0 or without a current field this returns without closing, so an accept call there
    // does nothing.
    if (Page() != 1 || !field)
        return;
    {
        // The keyword goes in quoted, its quotes doubled, so whatever is typed keeps the filter
        // valid; % and _ are wildcards there as in every search of the system.
        TWaitCursor wait;
        TCondition().Contains(field->data(NameRole).toString(), m_keyword->text()).ApplyTo(*m_dataSet);
    }
    // The dialog closes with Accepted only after the filter is in place.
    TBaseDlgFrm::accept();
}
