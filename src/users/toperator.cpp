#include "users/toperator.h"

#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "users/tpasswordhash.h"

#include <QSqlQuery>

void TOperator::LoadByLoginId(const QString &loginId)
{
    QSqlQuery query = Database->Select(
        QStringLiteral("select LoginId,Password,Name,Contact,[Note],Rights from operator where LoginId=:LoginId"),
        {{QStringLiteral("LoginId"), loginId}});
    if (!query.next()) {
        Clear();
        return;
    }
    TOperator loaded;
    loaded.LoginId = query.value(0).toString();
    loaded.Password = query.value(1).toString();
    loaded.Name = query.value(2).toString();
    loaded.Contact = query.value(3).toString();
    loaded.Note = query.value(4).toString();
    loaded.Rights = query.value(5).toString();
    if (query.next()) {
        Clear();
        return;
    }
    *this = loaded;
}

void TOperator::Clear()
{
    *this = TOperator();
}

bool TOperator::CheckPassword(const QString &password) const
{
    return !LoginId.isEmpty() && TPasswordHash::Verify(Password, password);
}

bool TOperator::RightsHold(const QString &rights, int code)
{
    return rights.contains(QLatin1Char(',') + QString::number(code) + QLatin1Char(','));
}

bool TOperator::HasRight(int code) const
{
    return IsSystemUser() || RightsHold(Rights, code);
}

bool TOperator::CheckRight(int code, bool abort) const
{
    if (HasRight(code))
        return true;
    ShowInfo(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(code));
    if (abort)
        throw EAbort();
    return false;
}

void TOperator::RequireSystemUser() const
{
    if (IsSystemUser())
        return;
    ShowInfo(QStringLiteral("只有系统用户(sa)才能执行此操作."));
    throw EAbort();
}
