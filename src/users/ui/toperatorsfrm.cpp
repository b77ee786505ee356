/*
 * The operator administration window. It lists login names from a `TOperatorSet` and drives a
 * single `TOperatorEditorFrm`, kept for the window's lifetime, for adding and editing. Edit and
 * Delete first make the selected name the set's current record through `SelectedOperator`, then
 * read or change that record. Changes go to the set first, and the list item is added or removed
 * only after the set call returns. Property and Delete are enabled only while an item is selected.
 */
#include "users/ui/toperatorsfrm.h"

#include "core/eerror.h"
#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "users/toperatorset.h"
#include "users/trights.h"
#include "users/ui/toperatoreditorfrm.h"
#include "users/ui/toperatoricon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

// The editor has this window as its parent and is reused for every add and edit; its rights list
// is filled once, below.
TOperatorsFrm::TOperatorsFrm(QWidget *owner)
    : TAInfoDlgFrm(owner),
      m_editor(new TOperatorEditorFrm(this)),
      m_operators(new TOperatorSet(this)),
      m_list(new QListWidget(Body())),
      m_add(new QPushButton(QStringLiteral("添加"), Body())),
      m_property(new QPushButton(QStringLiteral("属性"), Body())),
      m_delete(new QPushButton(QStringLiteral("删除"), Body()))
{
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    m_list->setObjectName(QStringLiteral("lvUsers"));
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_property->setObjectName(QStringLiteral("btnProperty"));
    m_delete->setObjectName(QStringLiteral("btnDelete"));

    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setGridSize(QSize(80, 64));
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(360, 240);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_add, m_property, m_delete}) {
        // Without auto-default these buttons do not take over the Enter key in the dialog.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("用户列表"), Body()));
    layout->addWidget(m_list, 1);

    for (const QString &loginId : m_operators->LoginIds())
        AddItem(loginId);
    for (const TRights::TRight &right : TRights::All())
        m_editor->AddRightItem(right.Caption, right.Code);

    TCommandRunner::Connect(m_add, &QPushButton::clicked, this, [this] { AddOperator(); });
    TCommandRunner::Connect(m_property, &QPushButton::clicked, this, [this] { EditOperator(); });
    TCommandRunner::Connect(m_delete, &QPushButton::clicked, this, [this] { DeleteOperator(); });
    TCommandRunner::Connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { EditOperator(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TOperatorsFrm::UpdateButtons);
    // Nothing is selected yet, so Property and Delete start disabled.
    UpdateButtons();
}

void TOperatorsFrm::Execute(QWidget *owner)
{
    TOperatorsFrm form(owner);
    form.exec();
}

void TOperatorsFrm::AddItem(const QString &loginId)
{
    new QListWidgetItem(QIcon(TOperatorIcon::Pixmap()), loginId, m_list);
}

QListWidgetItem *TOperatorsFrm::SelectedOperator() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // `Locate` moves the set to the record with this login name; the callers then rely on that
    // current record.
    if (selected.isEmpty() || !m_operators->Locate(QStringLiteral("LoginId"), selected.first()->text()))
        return nullptr;
    return selected.first();
}

void TOperatorsFrm::UpdateButtons()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_property->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void TOperatorsFrm::AddOperator()
{
    m_editor->ResetEditor();
    // On an `EError` the message is shown and the editor reopens with the entries intact. Only a
    // successful add, or Cancel, ends the loop.
    while (m_editor->exec() == QDialog::Accepted) {
        try {
            m_operators->AddOperator(m_editor->UserId(), m_editor->Passwd(), m_editor->Rights(), m_editor->EmpNote(),
                                     m_editor->EmpTel(), m_editor->EmpName());
            // The icon is added only after the set accepted the new operator.
            AddItem(m_editor->UserId());
            return;
        } catch (const EError &error) {
            ShowInfo(error.Message());
        }
    }
}

void TOperatorsFrm::EditOperator()
{
    if (!SelectedOperator())
        return;
    // The stored password is a hash and is never shown: the boxes start empty.
    m_editor->ResetEditor();
    // These fields are read from the record that `SelectedOperator` just located.
    m_editor->SetUserId(m_operators->UserIdField()->AsString());
    m_editor->SetEmpName(m_operators->NameField()->AsString());
    m_editor->SetEmpTel(m_operators->ContactField()->AsString());
    m_editor->SetEmpNote(m_operators->NoteField()->AsString());
    m_editor->SetRights(m_operators->RightsField()->AsString());
    while (m_editor->exec() == QDialog::Accepted) {
        // Empty boxes keep the stored password; only "清除密码" stores the empty one.
        const QString passwd = m_editor->Passwd();
        std::optional<QString> newPasswd;
        // A ticked clear-password box has already emptied the boxes, so the value passed is the
        // empty string.
        if (m_editor->ClearPassword() || !passwd.isEmpty())
            newPasswd = passwd;
        try {
            // The login name comes from the locked box, so it names the located operator.
            m_operators->UpdateOperator(m_editor->UserId(), newPasswd,
                                        m_editor->Rights(), m_editor->EmpNote(), m_editor->EmpTel(),
                                        m_editor->EmpName());
            return;
        } catch (const EError &error) {
            ShowInfo(error.Message());
        }
    }
}

void TOperatorsFrm::DeleteOperator()
{
    QListWidgetItem *item = SelectedOperator();
    // Nothing happens when no operator is selected or when the deletion is not confirmed.
    if (!item || !ConfirmDelete(item->text()))
        return;
    m_operators->DeleteOperator(item->text());
    // Deleting the item also removes it from the list widget.
    delete item;
}
