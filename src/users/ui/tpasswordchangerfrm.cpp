/*
 * The dialog for changing the current operator's own password: the login name is shown read-only,
 * with the old password and the new one entered twice. `accept` only makes sure the two new boxes
 * agree. `ChangePassword` then hands the old and new passwords to `TOperator::ChangePassword` and
 * reopens the same dialog each time that call returns false.
 */
#include "users/ui/tpasswordchangerfrm.h"

#include "core/tprompter.h"
#include "core/ui/tzredit.h"
#include "users/toperator.h"

#include <QFormLayout>

TPasswordChangerFrm::TPasswordChangerFrm(QWidget *owner)
    : TADlgFrm(owner),
      m_userId(new TzrEdit(Body())),
      m_prePasswd(new TzrEdit(Body())),
      m_newPasswd(new TzrEdit(Body())),
      m_newPasswd2(new TzrEdit(Body()))
{
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    m_userId->setObjectName(QStringLiteral("edUserId"));
    m_prePasswd->setObjectName(QStringLiteral("edPrePasswd"));
    m_newPasswd->setObjectName(QStringLiteral("edNewPasswd"));
    m_newPasswd2->setObjectName(QStringLiteral("edNewPasswd2"));
    for (TzrEdit *passwd : {m_prePasswd, m_newPasswd, m_newPasswd2})
        passwd->SetPasswordMode(true);
    m_userId->setReadOnly(true);
    // The name box is skipped by Tab and clicks, so focus moves only between the password boxes.
    m_userId->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QFormLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(QStringLiteral("当前用户"), m_userId);
    layout->addRow(QStringLiteral("当前密码"), m_prePasswd);
    layout->addRow(QStringLiteral("新密码"), m_newPasswd);
    layout->addRow(QStringLiteral("新密码验证"), m_newPasswd2);
    m_prePasswd->setFocus();
}

bool TPasswordChangerFrm::ChangePassword(TOperator &op, QWidget *owner)
{
    TPasswordChangerFrm dialog(owner);
    dialog.SetUserId(op.LoginId);
    // Each pass shows the same dialog object again, with its boxes as they were left.
    while (dialog.exec() == QDialog::Accepted) {
        // The old password is judged here, after the dialog has closed, not in `accept`.
        if (op.ChangePassword(dialog.PrePasswd(), dialog.NewPasswd()))
            return true;
    }
    return false;
}

QString TPasswordChangerFrm::UserId() const
{
    return m_userId->text();
}

void TPasswordChangerFrm::SetUserId(const QString &userId)
{
    m_userId->setText(userId);
}

QString TPasswordChangerFrm::PrePasswd() const
{
    return m_prePasswd->text();
}

QString TPasswordChangerFrm::NewPasswd() const
{
    return m_newPasswd->text();
}

void TPasswordChangerFrm::accept()
{
    // Only the two new-password boxes are compared; the current password is not checked here.
    if (m_newPasswd->text() != m_newPasswd2->text()) {
        // A plain message, without the framing of the system's notices.
        TPrompter::Current()->Information(QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
        m_newPasswd->clear();
        m_newPasswd2->clear();
        m_newPasswd->setFocus();
        return;
    }
    TADlgFrm::accept();
}
