/*
 * Implements TUsersDbTest's setup and row helpers: during each test the global CurrentOperator
 * points at the fixture's own Current, and the helpers read and write the operator table directly,
 * bypassing the classes under test.
 */
#include "tusersdbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

void TUsersDbTest::SetUp()
{
    TSettingsDbTest::SetUp();
    // Saved before the pointer is changed; TearDown restores it before the base tears the database
    // down.
    m_previousOperator = CurrentOperator;
    CurrentOperator = &Current;
}

void TUsersDbTest::TearDown()
{
    CurrentOperator = m_previousOperator;
    TSettingsDbTest::TearDown();
}

void TUsersDbTest::InsertOperator(const QString &loginId, const QString &password, const QString &rights)
{
    Db().Execute(QStringLiteral("insert into operator(LoginId,[Password],Rights)values(:LoginId,:Password,:Rights)"),
                 {{QStringLiteral("LoginId"), loginId},
                  {QStringLiteral("Password"), password},
                  {QStringLiteral("Rights"), rights}});
}

QString TUsersDbTest::StoredPassword(const QString &loginId)
{
    QSqlQuery query = Db().Select(QStringLiteral("select [Password] from operator where LoginId=:LoginId"),
                                  {{QStringLiteral("LoginId"), loginId}});
    // No row gives a null QString, which the tests tell apart from an empty stored password with
    // isNull.
    return query.next() ? query.value(0).toString() : QString();
}

int TUsersDbTest::OperatorCount()
{
    QSqlQuery query = Db().Select(QStringLiteral("select count(*) from operator"));
    // -1 only when the query yields no row.
    return query.next() ? query.value(0).toInt() : -1;
}
