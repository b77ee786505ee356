#pragma once

#include "core/tzrclientdataset.h"
#include "documents/rbill.h"

// The header of the document on screen as one row, as the print layouts read it ("d0"): number,
// date, direction and, as the kind has them, receipt type and the order's product, then writer,
// auditor and remark. Dates are texts in the program's format, so a layout prints them as shown.
class TBillHeaderSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    explicit TBillHeaderSet(QObject *parent = nullptr);

    // Replaces the row. `order` may be null: only issues name an order in their header.
    void SetHeader(const RBillMaster &bill, const QString &signName, const QString &typeName, const ROrderProduct *order);

    TField *CodeFld() const { return m_code; }
    TField *SignNameFld() const { return m_signName; }

private:
    TField *m_id;
    TField *m_code;
    TField *m_bizDate;
    TField *m_signName;
    TField *m_typeName;
    TField *m_touchanId;
    TField *m_productCode;
    TField *m_productName;
    TField *m_productS1;
    TField *m_billman;
    TField *m_billTime;
    TField *m_checkman;
    TField *m_checkTime;
    TField *m_notes;
};
