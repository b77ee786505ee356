#pragma once

#include "core/ui/tadlgfrm.h"

class TOperator;
class TzrEdit;

// "更改密码": the operator's current password and the new one typed twice.
class TPasswordChangerFrm : public TADlgFrm
{
    Q_OBJECT
    Q_PROPERTY(QString UserId READ UserId WRITE SetUserId)
    Q_PROPERTY(QString PrePasswd READ PrePasswd)
    Q_PROPERTY(QString NewPasswd READ NewPasswd)

public:
    explicit TPasswordChangerFrm(QWidget *owner = nullptr);

    // The main menu's "更改我的登陆密码" on `CurrentOperator`: offers the dialog until the
    // password is changed or the dialog is cancelled; true when it was changed.
    static bool ChangePassword(TOperator &op, QWidget *owner = nullptr);

    QString UserId() const;
    void SetUserId(const QString &userId);
    QString PrePasswd() const;
    // The first of the two new-password boxes.
    QString NewPasswd() const;

public slots:
    // Two different new passwords keep the dialog open with both boxes emptied.
    void accept() override;

private:
    TzrEdit *m_userId;
    TzrEdit *m_prePasswd;
    TzrEdit *m_newPasswd;
    TzrEdit *m_newPasswd2;
};
