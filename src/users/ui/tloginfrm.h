#pragma once

#include "core/ui/tadlgfrm.h"
#include "users/tlogin.h"

class TPasswordEdit;
class TzrComboBox;

// The login dialog: the login name (the last one used, or "sa") and the password. A wrong name
// or password is refused silently with the password selected for retyping, as often as the
// operator likes; OK with a match loads `CurrentOperator`.
class TLoginFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TLoginFrm(QWidget *owner = nullptr);

    // Shows the dialog, centred on the screen. After OK, `CurrentOperator` holds the operator,
    // cfg.ini the name and `PriceVisible` whether prices are shown; the caller then shows the
    // operator on the main window and loads the desktop. Cancel changes nothing: false.
    static bool LogIn();

public slots:
    void accept() override;

private:
    TzrComboBox *m_userId;
    TPasswordEdit *m_passwd;
    TLogin m_login;
};
