/*
 * Sets up the production orders fixture. SetUp installs the captions and an operator as
 * process-wide globals and as the current rights holder, then seeds three product classes and one
 * product per class. TearDown undoes these in reverse order before the base teardown. InsertOrder
 * and Stored write and read the touchans table directly, without going through any order set.
 */
#include "ttouchandbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QSqlQuery>

void TTouchanDbTest::SetUp()
{
    TSettingsDbTest::SetUp();
    Captions = &m_captions;
    Operator.LoginId = QStringLiteral("wang");
    Operator.Rights = QStringLiteral(",7,");
    CurrentOperator = &Operator;
    // The previous rights holder is kept so TearDown can restore it; otherwise later tests would
    // check rights against this fixture's destroyed operator.
    m_previousRights = TRightsCheck::SetCurrent(&Operator);
    for (const auto &[code, name] : {std::pair{"01", "机柜"}, {"0101", "壁挂机柜"}, {"02", "配电箱"}})
        Db().Execute("insert into productclass (Code, Name) values (:Code, :Name)", {{"Code", code}, {"Name", name}});
    // Product 2 sits in sub-class 0101 of class 01, and its name contains a quote mark; the filter
    // tests rely on both.
    const struct
    {
        int id;
        const char *classId;
        const char *code;
        QString name;
    } products[] = {{1, "01", "P001", QStringLiteral("标准机柜")},
                    {2, "0101", "P002", QStringLiteral("壁挂机柜 O'Neil型")},
                    {3, "02", "P003", QStringLiteral("户外配电箱")}};
    for (const auto &product : products)
        Db().Execute("insert into Products (Id, ClassId, LookId, Code, Name, S1, F1) "
                     "values (:Id, :ClassId, :LookId, :Code, :Name, '600×600', 1.5)",
                     {{"Id", product.id},
                      {"ClassId", product.classId},
                      {"LookId", QStringLiteral("JG%1").arg(product.id)},
                      {"Code", product.code},
                      {"Name", product.name}});
}

void TTouchanDbTest::TearDown()
{
    // The globals are cleared before the base teardown, so nothing keeps pointing at this
    // fixture's members once they are destroyed.
    TRightsCheck::SetCurrent(m_previousRights);
    CurrentOperator = nullptr;
    Captions = nullptr;
    TSettingsDbTest::TearDown();
}

void TTouchanDbTest::InsertOrder(int id, int productId, double qty, const QVariant &status)
{
    // The order dates are fixed, so a stored order always has a completion date; ComQty starts at
    // 0.
    Db().Execute("insert into touchans (Id, ProductId, Qty, TouDate, ComDate, ComQty, Status) "
                 "values (:Id, :ProductId, :Qty, :TouDate, :ComDate, 0, :Status)",
                 {{"Id", id},
                  {"ProductId", productId},
                  {"Qty", qty},
                  {"TouDate", QDateTime(QDate(2026, 11, 2), QTime(0, 0))},
                  {"ComDate", QDateTime(QDate(2026, 11, 20), QTime(0, 0))},
                  {"Status", status.isNull() ? QVariant(QMetaType::fromType<QString>()) : status}});
}

QVariant TTouchanDbTest::Stored(int id, const QString &column)
{
    // The column name is spliced into the SQL text, so it must be a column name and never user
    // text.
    QSqlQuery query = Db().Select(QStringLiteral("select %1 from touchans where Id=:Id").arg(column), {{"Id", id}});
    // An invalid QVariant means no order with that Id exists; tests use isValid() to check that an
    // order was deleted.
    return query.next() ? query.value(0) : QVariant();
}
