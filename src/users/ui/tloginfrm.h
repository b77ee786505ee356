#pragma once

#include "core/ui/tadlgfrm.h"
#include "users/tlogin.h"

class TzrEdit;
class TzrComboBox;

// The login dialog: the login name (the last one used, or "sa") and the password. A wrong name
// or password is refused silently with the password selected for retyping, as often as the
// operator likes; OK with a match loads `CurrentOperator`.
class TLoginFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TLoginFrm(QWidget *owner = nullptr);

    // The main window's login step: shows the dialog over `owner`, centred on the screen. After
    // OK (true) `CurrentOperator` holds the operator and cfg.ini the name; Cancel changes
    // nothing.
    static bool LogIn(QWidget *owner);

public slots:
    void accept() override;

private:
    TzrComboBox *m_userId;
    TzrEdit *m_passwd;
    TLogin m_login;
};
