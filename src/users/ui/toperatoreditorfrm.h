#pragma once

#include "core/ui/tadlgfrm.h"

#include <QPalette>

class QCheckBox;
class QLabel;
class QListWidget;
class TzrEdit;

// The properties of one operator: login name, the password typed twice, name, contact, note
// and the checklist of rights. An existing operator opens with empty password boxes; leaving
// both empty keeps the stored password, and "清除密码" gives him the empty password instead.
class TOperatorEditorFrm : public TADlgFrm
{
    Q_OBJECT
    Q_PROPERTY(QString UserId READ UserId WRITE SetUserId)
    Q_PROPERTY(QString Passwd READ Passwd WRITE SetPasswd)
    Q_PROPERTY(QString Rights READ Rights WRITE SetRights)
    Q_PROPERTY(QString EmpName READ EmpName WRITE SetEmpName)
    Q_PROPERTY(QString EmpTel READ EmpTel WRITE SetEmpTel)
    Q_PROPERTY(QString EmpNote READ EmpNote WRITE SetEmpNote)

public:
    explicit TOperatorEditorFrm(QWidget *owner = nullptr);

    QString UserId() const;
    // A name locks the login name box: an existing operator keeps its login name.
    void SetUserId(const QString &userId);
    // The first password box.
    QString Passwd() const;
    // Fills both password boxes.
    void SetPasswd(const QString &passwd);
    // "清除密码" is ticked: the existing operator is to get the empty password.
    bool ClearPassword() const;
    // The codes of the checked rights in list order: ",1,,15,".
    QString Rights() const;
    // Checks exactly the rights the string holds.
    void SetRights(const QString &rights);
    QString EmpName() const;
    void SetEmpName(const QString &name);
    QString EmpTel() const;
    void SetEmpTel(const QString &tel);
    QString EmpNote() const;
    void SetEmpNote(const QString &note);

    // Appends a right to the checklist; the code travels with the item.
    void AddRightItem(const QString &caption, int code);
    // Empties every box, unchecks every right and unlocks the login name box.
    void ResetEditor();

public slots:
    // "必须填写登陆名." or "两次输入的密码不一样,请重新输入." keep the dialog open.
    void accept() override;

private:
    void UpdatePasswordBoxes();

    TzrEdit *m_userId;
    TzrEdit *m_passwd;
    TzrEdit *m_passwd2;
    QCheckBox *m_clearPassword;
    TzrEdit *m_empName;
    TzrEdit *m_empTel;
    TzrEdit *m_empNote;
    QLabel *m_keepHint;
    QListWidget *m_rights;
    QPalette m_userIdPalette;
};
