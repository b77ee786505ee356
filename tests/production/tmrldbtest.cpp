#include "tmrldbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QSqlQuery>
#include <QStringList>

void TMRLDbTest::SetUp()
{
    TSettingsDbTest::SetUp();
    Captions = &m_captions;
}

void TMRLDbTest::TearDown()
{
    Captions = nullptr;
    TSettingsDbTest::TearDown();
}

void TMRLDbTest::AddProduct(int id)
{
    Db().Execute(QStringLiteral("insert into Products (Id, ClassId, Code, Name) values (:Id, '01', :Code, :Name)"),
                 {{"Id", id}, {"Code", QStringLiteral("P%1").arg(id)}, {"Name", QStringLiteral("产品%1").arg(id)}});
}

void TMRLDbTest::AddMaterial(int id, const QVariant &stock, const QVariant &apps, const QString &name, const QString &s1,
                             const QString &unit)
{
    Db().Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, Stock, Apps) "
                                "values (:Id, '01', :Code, :Name, :S1, :S5, :Stock, :Apps)"),
                 {{"Id", id},
                  {"Code", QStringLiteral("M%1").arg(id)},
                  {"Name", name.isEmpty() ? QStringLiteral("物料%1").arg(id) : name},
                  {"S1", s1},
                  {"S5", unit},
                  {"Stock", stock},
                  {"Apps", apps}});
}

void TMRLDbTest::AddBomLine(int id, int productId, const QVariant &materialId, const QVariant &qty)
{
    Db().Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty) values (:Id, :ProductId, :MaterialId, :Qty)"),
                 {{"Id", id}, {"ProductId", productId}, {"MaterialId", materialId}, {"Qty", qty}});
}

void TMRLDbTest::AddOrder(int id, int productId, const QVariant &qty, const QVariant &status)
{
    Db().Execute(QStringLiteral("insert into touchans (Id, ProductId, Qty, Status) values (:Id, :ProductId, :Qty, :Status)"),
                 {{"Id", id}, {"ProductId", productId}, {"Qty", qty}, {"Status", status}});
}

void TMRLDbTest::DropMaterialReferences()
{
    if (!IsPostgres()) {
        Db().Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        return;
    }
    QStringList constraints;
    QSqlQuery query = Db().Select(QStringLiteral("select conname from pg_constraint where contype='f' and "
                                                 "conrelid='productbom'::regclass"));
    while (query.next())
        constraints << query.value(0).toString();
    for (const QString &name : constraints)
        Db().Execute(QStringLiteral("alter table productbom drop constraint \"%1\"").arg(name));
}
