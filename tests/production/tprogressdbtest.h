#pragma once

#include "masterdata/tcaptions.h"
#include "support/tsettingsdbtest.h"

#include <QList>
#include <QString>

// The production progress fixture: the default captions, and products, materials, bills of
// materials, orders, material issues and product receipts written straight into the tables.
class TProgressDbTest : public TSettingsDbTest
{
protected:
    // One document line: its key, the material (issues) or order (receipts), and the quantity.
    struct TLine
    {
        int dlId;
        int target;
        double qty;
    };

    void SetUp() override;
    void TearDown() override;

    void InsertProduct(int id, const QString &code, const QString &name);
    void InsertMaterial(int id, const QString &code, const QString &name);
    void InsertBomLine(int id, int productId, int materialId, double qty);
    // A running order of the product for `qty` (empty when `qty` is negative).
    void InsertOrder(int id, int productId, double qty, const QString &status = QStringLiteral("执行"));
    // A material issue (sign 1) or return (-1) to the order; `audited` sets the auditor.
    void InsertIssue(int id, int touchanId, int signId, bool audited, const QList<TLine> &lines);
    // A product receipt (sign 1) or return (-1) dated `bizDate` ("yyyy-MM-dd"), lines naming orders.
    void InsertReceipt(int id, const QString &bizDate, int signId, bool audited, const QList<TLine> &lines);

private:
    TCaptions m_captions;
};
