/*
 * Loads one operator from its row and checks a typed password against the stored one through
 * TPasswordHash. Rights are kept as a comma-wrapped code string, with helpers to test and build
 * it, and "sa" passes every check. ChangePassword verifies the old password, then StorePassword
 * writes the new hash to the row before updating the field.
 */
#include "users/toperator.h"

#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/trecordset.h"
#include "users/tpasswordhash.h"

void TOperator::LoadByLoginId(const QString &loginId)
{
    // The columns come in this fixed order and are read by index 0 to 5 below, so the two must
    // change together.
    SharedRecordSet->Open(
        QStringLiteral("select LoginId,Password,Name,Contact,[Note],Rights from operator where LoginId=:LoginId"),
        {{QStringLiteral("LoginId"), loginId}});
    // No row, or more than one, clears every field, so CheckPassword then fails.
    if (SharedRecordSet->RecordCount() == 1) {
        LoginId = SharedRecordSet->Field(0)->AsString();
        Password = SharedRecordSet->Field(1)->AsString();
        Name = SharedRecordSet->Field(2)->AsString();
        Contact = SharedRecordSet->Field(3)->AsString();
        Note = SharedRecordSet->Field(4)->AsString();
        Rights = SharedRecordSet->Field(5)->AsString();
    } else {
        Clear();
    }
    // Closing frees the shared record set for its next user.
    SharedRecordSet->Close();
}

void TOperator::Clear()
{
    *this = TOperator();
}

bool TOperator::CheckPassword(const QString &password) const
{
    // An unknown name leaves LoginId empty, and that is tested first so no stored password is ever
    // compared.
    return !LoginId.isEmpty() && TPasswordHash::Verify(Password, password);
}

bool TOperator::RightsHold(const QString &rights, int code)
{
    // With ",1,,2,,15,", code 15 searches ",15," and is found; in ",11,", code 1 searches ",1,"
    // and is not.
    return rights.contains(QLatin1Char(',') + QString::number(code) + QLatin1Char(','));
}

QString TOperator::JoinRights(const QList<int> &codes)
{
    QString rights;
    for (int code : codes)
        rights += QLatin1Char(',') + QString::number(code) + QLatin1Char(',');
    return rights;
}

bool TOperator::HasRight(int code) const
{
    return IsSystemUser() || RightsHold(Rights, code);
}

void TOperator::RequireSystemUser() const
{
    if (IsSystemUser())
        return;
    ShowInfo(QStringLiteral("只有系统用户(sa)才能执行此操作."));
    // EAbort stops the calling command after the message.
    throw EAbort();
}

bool TOperator::ChangePassword(const QString &prePasswd, const QString &newPasswd)
{
    if (!CheckPassword(prePasswd)) {
        ShowInfo(QStringLiteral("当前密码验证失败,请确认并重新输入."));
        return false;
    }
    try {
        StorePassword(newPasswd);
    } catch (const EError &error) {
        // Password still holds the old value, because StorePassword assigns it only after a
        // one-row update.
        ShowInfo(error.Message());
        return false;
    }
    ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
    return true;
}

void TOperator::StorePassword(const QString &password)
{
    const QString hash = TPasswordHash::Hash(password);
    const int rows = Database->ExecSQL(QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
                                       {{QStringLiteral("Password"), hash}, {QStringLiteral("LoginId"), LoginId}});
    // Another workstation may have deleted the operator meanwhile; an update of no row is no
    // stored password.
    if (rows != 1)
        throw EError(QStringLiteral("操作员 %1 已不存在,密码没有保存.").arg(LoginId));
    // This is reached only after the row changed, so the field and the database agree.
    Password = hash;
}
