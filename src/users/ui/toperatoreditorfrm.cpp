/*
 * Edits one operator's properties in a modal dialog that its owner reuses for both adding and
 * editing. The owner first calls `ResetEditor`, then, for an existing operator, the setters; a
 * non-empty `SetUserId` locks the login name box and reveals the keep-password hint and the
 * clear-password box. The rights checklist is built once through `AddRightItem`, and each item
 * carries its numeric code under `CodeRole`. `accept` closes only when a login name is present and
 * both password boxes agree; the owner reads the results back through the getters.
 */
#include "users/ui/toperatoreditorfrm.h"

#include "core/tprompter.h"
#include "core/ui/tzredit.h"
#include "schema/tschema.h"
#include "users/toperator.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The item data role under which each rights item stores its numeric code, read back by `Rights`
// and `SetRights`.
constexpr int CodeRole = Qt::UserRole;

} // namespace

TOperatorEditorFrm::TOperatorEditorFrm(QWidget *owner)
    : TADlgFrm(owner),
      m_userId(new TzrEdit(Body())),
      m_passwd(new TzrEdit(Body())),
      m_passwd2(new TzrEdit(Body())),
      m_clearPassword(new QCheckBox(QStringLiteral("清除密码"), Body())),
      m_empName(new TzrEdit(Body())),
      m_empTel(new TzrEdit(Body())),
      m_empNote(new TzrEdit(Body())),
      m_keepHint(new QLabel(QStringLiteral("两个密码框都留空则保留原密码."), Body())),
      m_rights(new QListWidget(Body()))
{
    setObjectName(QStringLiteral("OperatorEditorFrm"));
    setWindowTitle(QStringLiteral("操作员属性"));
    m_userId->setObjectName(QStringLiteral("edUserId"));
    m_passwd->setObjectName(QStringLiteral("edPasswd"));
    m_passwd2->setObjectName(QStringLiteral("edPasswd2"));
    m_clearPassword->setObjectName(QStringLiteral("chkClearPassword"));
    m_empName->setObjectName(QStringLiteral("edEmpName"));
    m_empTel->setObjectName(QStringLiteral("edEmpTel"));
    m_empNote->setObjectName(QStringLiteral("edEmpNote"));
    m_keepHint->setObjectName(QStringLiteral("lbKeepHint"));
    m_rights->setObjectName(QStringLiteral("lbRights"));
    // The untouched palette is saved before `SetUserId` alters it, so that `ResetEditor` can
    // restore the login name box exactly.
    m_userIdPalette = m_userId->palette();

    const TSchema &schema = TSchema::Current();
    const QString table = QStringLiteral("operator");
    // Each text box is limited to the size of its column in the current schema's operator table.
    m_userId->SetCharLimit(schema.TextSize(table, QStringLiteral("LoginId")));
    m_empName->SetCharLimit(schema.TextSize(table, QStringLiteral("Name")));
    m_empTel->SetCharLimit(schema.TextSize(table, QStringLiteral("Contact")));
    m_empNote->SetCharLimit(schema.TextSize(table, QStringLiteral("Note")));
    // The password column holds a hash, so a password's length is not the column's.
    m_passwd->SetPasswordMode(true);
    m_passwd2->SetPasswordMode(true);
    m_keepHint->setWordWrap(true);
    m_keepHint->hide();
    m_clearPassword->hide();
    // Ticking or unticking the clear-password box empties the password boxes and disables them, or
    // enables them again.
    connect(m_clearPassword, &QCheckBox::toggled, this, &TOperatorEditorFrm::UpdatePasswordBoxes);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("登陆名"), m_userId);
    fields->addRow(QStringLiteral("密码"), m_passwd);
    fields->addRow(QStringLiteral("密码验证"), m_passwd2);
    fields->addRow(QString(), m_keepHint);
    fields->addRow(QString(), m_clearPassword);
    fields->addRow(QStringLiteral("姓名"), m_empName);
    fields->addRow(QStringLiteral("联系方式"), m_empTel);
    fields->addRow(QStringLiteral("备注"), m_empNote);

    auto *rights = new QVBoxLayout;
    rights->addWidget(new QLabel(QStringLiteral("权限"), Body()));
    rights->addWidget(m_rights, 1);
    m_rights->setMinimumSize(170, 440);

    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields, 1);
    layout->addLayout(rights);
}

QString TOperatorEditorFrm::UserId() const
{
    return m_userId->text();
}

// An empty name leaves the box editable, which is the add case. Any other name disables the box
// and gives it the window colour in all three palette groups, so the locked name reads like a
// label. The password hint and the clear-password box appear, and focus moves to the password box.
void TOperatorEditorFrm::SetUserId(const QString &userId)
{
    m_userId->setText(userId);
    if (userId.isEmpty())
        return;
    m_userId->setEnabled(false);
    // Starts from the saved palette rather than the current one, so repeated calls give the same
    // colours.
    QPalette colours = m_userIdPalette;
    const QColor background = palette().color(QPalette::Window);
    colours.setColor(QPalette::Active, QPalette::Base, background);
    colours.setColor(QPalette::Inactive, QPalette::Base, background);
    colours.setColor(QPalette::Disabled, QPalette::Base, background);
    m_userId->setPalette(colours);
    m_keepHint->show();
    m_clearPassword->show();
    m_passwd->setFocus();
}

QString TOperatorEditorFrm::Passwd() const
{
    return m_passwd->text();
}

// Both boxes receive the same text, so `accept`'s comparison of the two passes.
void TOperatorEditorFrm::SetPasswd(const QString &passwd)
{
    m_passwd->setText(passwd);
    m_passwd2->setText(passwd);
}

bool TOperatorEditorFrm::ClearPassword() const
{
    return m_clearPassword->isChecked();
}

void TOperatorEditorFrm::UpdatePasswordBoxes()
{
    // While the box is ticked, both password boxes stay empty and disabled, so `Passwd` returns an
    // empty string.
    const bool clear = m_clearPassword->isChecked();
    // What was typed before ticking would otherwise wait, unseen, to be saved after unticking.
    if (clear) {
        m_passwd->clear();
        m_passwd2->clear();
    }
    m_passwd->setEnabled(!clear);
    m_passwd2->setEnabled(!clear);
}

// Walks every row in list order and collects the codes of the checked ones. For example, rows with
// codes 1, 15 and 20, with the first two checked, pass [1, 15] to `TOperator::JoinRights`.
QString TOperatorEditorFrm::Rights() const
{
    QList<int> codes;
    for (int row = 0; row < m_rights->count(); ++row) {
        const QListWidgetItem *item = m_rights->item(row);
        if (item->checkState() == Qt::Checked)
            codes << item->data(CodeRole).toInt();
    }
    return TOperator::JoinRights(codes);
}

void TOperatorEditorFrm::SetRights(const QString &rights)
{
    for (int row = 0; row < m_rights->count(); ++row) {
        QListWidgetItem *item = m_rights->item(row);
        // Each row is set explicitly to checked or unchecked, so no check left from a previous
        // operator survives.
        item->setCheckState(TOperator::RightsHold(rights, item->data(CodeRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

QString TOperatorEditorFrm::EmpName() const
{
    return m_empName->text();
}

void TOperatorEditorFrm::SetEmpName(const QString &name)
{
    m_empName->setText(name);
}

QString TOperatorEditorFrm::EmpTel() const
{
    return m_empTel->text();
}

void TOperatorEditorFrm::SetEmpTel(const QString &tel)
{
    m_empTel->setText(tel);
}

QString TOperatorEditorFrm::EmpNote() const
{
    return m_empNote->text();
}

void TOperatorEditorFrm::SetEmpNote(const QString &note)
{
    m_empNote->setText(note);
}

void TOperatorEditorFrm::AddRightItem(const QString &caption, int code)
{
    // Passing the list to the constructor appends the item as the last row.
    auto *item = new QListWidgetItem(caption, m_rights);
    item->setData(CodeRole, code);
    // Checkable but not selectable, so a click only toggles the check.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TOperatorEditorFrm::ResetEditor()
{
    // Clears the six text boxes; the clear-password box is handled separately below.
    for (TzrEdit *edit : {m_userId, m_passwd, m_passwd2, m_empName, m_empTel, m_empNote})
        edit->clear();
    SetRights(QString());
    m_userId->setEnabled(true);
    m_userId->setPalette(m_userIdPalette);
    m_keepHint->hide();
    // Unticking fires `toggled` when the box was ticked, which re-enables the password boxes
    // through `UpdatePasswordBoxes`.
    m_clearPassword->setChecked(false);
    m_clearPassword->hide();
    m_userId->setFocus();
}

void TOperatorEditorFrm::accept()
{
    // The login name is checked before the passwords, so a dialog with both faults reports only
    // the missing name.
    if (m_userId->text().isEmpty()) {
        ShowInfo(QStringLiteral("必须填写登陆名."));
        m_userId->setFocus();
        return;
    }
    // With "清除密码" ticked, both boxes are empty and so always match here.
    if (m_passwd->text() != m_passwd2->text()) {
        ShowInfo(QStringLiteral("两次输入的密码不一样,请重新输入."));
        m_passwd->clear();
        m_passwd2->clear();
        m_passwd->setFocus();
        return;
    }
    TADlgFrm::accept();
}
