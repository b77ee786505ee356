/*
 * Fills an empty schema with the stock history: materials, one product with one production order,
 * then receipt and issue documents with their lines. Each table gets one insert whose rows come
 * from a recursive counter. Receipts and issues share the same two statements; the issue pass only
 * adds the production order column.
 */
#include "support/tstockhistory.h"

#include "core/tdatabase.h"

#include <QString>

void TStockHistory::Generate(TDatabase &db)
{
    // Materials 1 to 20,000 with codes "A000001" upward and a stock of 0.
    db.Execute(QStringLiteral("insert into Materials (Id, Code, Name, Stock) with recursive x(n) as (select 1 union all "
                              "select n+1 from x where n<%1) select n, printf('A%06d', n), printf('料%d', n), 0 from x")
                   .arg(Materials));
    db.Execute(QStringLiteral("insert into Products (Id, Code, Name) values (1, 'P1', '成品')"));
    db.Execute(QStringLiteral("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 1000, '执行')"));
    for (const bool issues : {false, true}) {
        const QString master = issues ? QStringLiteral("materialsout") : QStringLiteral("materialsin");
        const int lines = issues ? IssueLines : ReceiptLines;
        // Writes documents 1 to lines / 50. Every 20th has SignId -1, and every 10th has no
        // checker and no check time.
        db.Execute(QStringLiteral("insert into %1 (Id, Code, BizDate, SignId, Billman, Checkman, CheckTime%3) "
                                  "with recursive x(n) as (select 1 union all select n+1 from x where n<%2) "
                                  "select n, printf('X%06d', n), '2009-12-01 00:00:00', case when n % 20=0 then -1 else 1 end, "
                                  "'w', case when n % 10=0 then null else 'a' end, "
                                  "case when n % 10=0 then null else '2009-12-02 08:00:00' end%4 from x")
                       .arg(master)
                       .arg(lines / LinesPerDocument)
                       .arg(issues ? QStringLiteral(", TouchanId") : QString(), issues ? QStringLiteral(", 1") : QString()));
        db.Execute(QStringLiteral("insert into %1dl (dlId, MastId, MaterialId, Qty, Price, Fund) "
                                  "with recursive x(n) as (select 1 union all select n+1 from x where n<%2) "
                                  "select n, (n-1)/%3+1, (n*7919) % %4 + 1, n % 97 + 1, 1.5, 0 from x")
                       .arg(master)
                       .arg(lines)
                       .arg(LinesPerDocument)
                       .arg(Materials));
    }
}
