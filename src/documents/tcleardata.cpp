#include "documents/tcleardata.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "documents/tmaterialsin.h"

#include <QSqlQuery>

TClearData::TClearData(TDatabase &database) : m_database(database) {}

void TClearData::Clear(TScope scope)
{
    // Lines before their documents, production orders after the documents naming them, bills
    // of materials before products, products before materials.
    QStringList tables = {QStringLiteral("materialsindl"), QStringLiteral("materialsin"),  QStringLiteral("materialsoutdl"),
                          QStringLiteral("materialsout"),  QStringLiteral("productsindl"), QStringLiteral("productsin"),
                          QStringLiteral("touchans")};
    if (scope == Everything)
        tables << QStringLiteral("productbom") << QStringLiteral("products") << QStringLiteral("materials");
    TTransaction transaction(m_database);
    for (const QString &table : tables)
        m_database.Execute(QStringLiteral("delete from %1").arg(table));
    if (scope == BusinessOnly)
        WriteOpeningReceipt();
    transaction.Commit();
}

void TClearData::WriteOpeningReceipt()
{
    RMaterialIn bill;
    QSqlQuery stock = m_database.Select(QStringLiteral("select Id, Stock from Materials where Stock<>0 order by Id"));
    while (stock.next()) {
        RMaterialIndl line;
        line.MaterialId = stock.value(0).toInt();
        line.Qty = stock.value(1).toDouble();
        bill.Lines << line;
    }
    stock.finish();
    if (bill.Lines.isEmpty())
        return;
    bill.BizDate = QDateTime(m_database.ServerNow().date(), QTime(0, 0));
    bill.SignId = 1;
    bill.TypeId = OpeningReceiptType;
    bill.Notes = QString::fromUtf8(OpeningReceiptNote());
    TMaterialsIn receipts(m_database);
    QString reason;
    if (!receipts.SaveBill(bill, reason))
        throw EError(QStringLiteral("期初库存入库单没有保存: %1").arg(reason));
    // The record learns its key only after the commit; every other receipt is gone, so the
    // one stored now is the new one.
    RMaterialIn saved;
    QSqlQuery receipt = m_database.Select(QStringLiteral("select Id from materialsin"));
    if (!receipt.next() || !receipts.LoadBill(receipt.value(0).toInt(), saved))
        throw EError(QStringLiteral("期初库存入库单没有保存."));
    receipt.finish();
    receipts.ToggleAudit(saved);
}
