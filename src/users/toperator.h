#pragma once

#include "core/trightscheck.h"

#include <QList>
#include <QString>

// An operator: the logged-in one is `CurrentOperator`; the login dialog keeps a private one to
// check what was typed. Rights are codes between commas: ",1,,2,,15,". The start-up installs the
// logged-in one as the rights check of the whole program.
class TOperator : public TRightsCheck
{
public:
    QString LoginId;
    // As stored: a password hash, or the clear text of an older database.
    QString Password;
    QString Name;
    QString Contact;
    QString Note;
    QString Rights;

    // Fills the fields from the one row of that login name (compared as the database compares
    // text, so the name is then held as stored); anything but exactly one row empties them.
    void LoadByLoginId(const QString &loginId);
    void Clear();

    // True when an operator is loaded and the password matches what is stored.
    bool CheckPassword(const QString &password) const;
    // "sa" holds every right.
    bool HasRight(int code) const override;
    // Commands reserved for "sa" call this first.
    void RequireSystemUser() const;

    // The password change after its dialog: the current password must match what is stored
    // ("当前密码验证失败,请确认并重新输入." otherwise); the new one, empty or even unchanged, is
    // then stored as a hash and "密码更改成功! 下次登陆时请使用新密码." shown. False, with the
    // reason shown and nothing changed, when the dialog should be offered again.
    bool ChangePassword(const QString &prePasswd, const QString &newPasswd);
    // Stores the password's hash in the operator's row and in `Password`; raises EError when
    // the write fails or the row is gone.
    void StorePassword(const QString &password);

    bool IsSystemUser() const { return LoginId == QLatin1String("sa"); }

    // The membership test of a rights string: ",11," does not hold 1.
    static bool RightsHold(const QString &rights, int code);
    // The rights string of the codes, in their order: ",1,,2,,15,"; empty without codes.
    static QString JoinRights(const QList<int> &codes);
};
