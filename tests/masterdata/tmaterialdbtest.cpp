/*
 * Implements the materials fixture. SetUp installs an operator holding rights 2 and 3 as both the
 * current operator and the rights check and forces prices visible, remembering the previous check
 * and visibility; TearDown restores both before the base teardown. The helpers insert and read
 * materials directly by SQL.
 */
#include "tmaterialdbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QSqlQuery>

void TMaterialDbTest::SetUp()
{
    TCaptionsDbTest::SetUp();
    Operator.LoginId = QStringLiteral("wang");
    Operator.Rights = QStringLiteral(",2,,3,");
    CurrentOperator = &Operator;
    // As the start-up does: the grids check rights through the installed check.
    m_previousRights = TRightsCheck::SetCurrent(&Operator);
    m_priceVisible = PriceVisible;
    PriceVisible = true;
}

void TMaterialDbTest::TearDown()
{
    TRightsCheck::SetCurrent(m_previousRights);
    CurrentOperator = nullptr;
    PriceVisible = m_priceVisible;
    TCaptionsDbTest::TearDown();
}

void TMaterialDbTest::InsertMaterial(int id, const QString &classId, const QString &name)
{
    // Code is "C" plus the id, e.g. "C1", and stock is always 5.
    Db().Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, Stock) values (:Id, :ClassId, :Code, :Name, 5)"),
                 {{"Id", id}, {"ClassId", classId}, {"Code", QStringLiteral("C%1").arg(id)}, {"Name", name}});
}

QVariant TMaterialDbTest::Stored(int id, const QString &column)
{
    QSqlQuery query = Db().Select(QStringLiteral("select %1 from Materials where Id=:Id").arg(column), {{"Id", id}});
    // Returns a null QVariant when no material has that Id.
    return query.next() ? query.value(0) : QVariant();
}

int TMaterialDbTest::MaterialCount()
{
    QSqlQuery query = Db().Select(QStringLiteral("select count(*) from Materials"));
    query.next();
    return query.value(0).toInt();
}
