/*
 * Writes class rows straight into a class table with bound Code and Name values, and reads the
 * codes back. These helpers let tests set up trees that the class sets and trees then load.
 */
#include "tclassdbtest.h"

#include "core/tdatabase.h"

#include <QSqlQuery>

void TClassDbTest::InsertNamed(const QList<QPair<QString, QString>> &classes, const QString &table)
{
    for (const auto &[code, name] : classes)
        Db().ExecSQL(QStringLiteral("insert into %1(Code,Name) values(:Code,:Name)").arg(table),
                     {{"Code", code}, {"Name", name}});
}

void TClassDbTest::Insert(const QStringList &codes, const QString &table)
{
    QList<QPair<QString, QString>> classes;
    for (const QString &code : codes)
        classes << qMakePair(code, QStringLiteral("类") + code.left(10));
    InsertNamed(classes, table);
}

QStringList TClassDbTest::StoredCodes(const QString &table)
{
    QStringList codes;
    // Sorting by Code makes comparisons independent of insertion order and of the database engine.
    QSqlQuery query = Db().Select(QStringLiteral("select Code from %1 order by Code").arg(table));
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}
