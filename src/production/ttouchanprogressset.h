#pragma once

#include "core/tzrclientdataset.h"

// Every production order, completed ones included, with what has been received into the
// finished-goods store against it and what was returned, read in one statement ordered by the
// order's Id. Receipts count whether audited or not: the list follows the paperwork as it is
// written, not the audited stock.
class TTouchanProgressSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    explicit TTouchanProgressSet(QObject *parent = nullptr);

    TField *TouchanIdFld() const { return m_touchanId; }
    TField *ProductIdFld() const { return m_productId; }
    TField *ProductCodeFld() const { return m_productCode; }
    TField *ProductNameFld() const { return m_productName; }
    TField *ProductS1Fld() const { return m_productS[0]; }
    TField *ProductS2Fld() const { return m_productS[1]; }
    TField *ProductS3Fld() const { return m_productS[2]; }
    TField *ProductS4Fld() const { return m_productS[3]; }
    TField *ProductS5Fld() const { return m_productS[4]; }
    TField *ProductF1Fld() const { return m_productF[0]; }
    TField *ProductF2Fld() const { return m_productF[1]; }
    TField *ProductF3Fld() const { return m_productF[2]; }
    TField *ProductF4Fld() const { return m_productF[3]; }
    TField *ProductF5Fld() const { return m_productF[4]; }
    // Received (documents of direction 1) and returned (-1, the stored positive quantities);
    // empty when the order has no line of that direction.
    TField *QtyInFld() const { return m_qtyIn; }
    TField *QtyOutFld() const { return m_qtyOut; }
    // Kept for the layouts that show it; no figure has been agreed for it, so it stays empty.
    TField *ProgressFld() const { return m_progress; }

    // Reads every order again; the first row is current. A failing statement raises the
    // database error and leaves the rows as they were.
    void Load();

private:
    TField *m_touchanId;
    TField *m_productId;
    TField *m_productCode;
    TField *m_productName;
    TField *m_productS[5];
    TField *m_productF[5];
    TField *m_qtyIn;
    TField *m_qtyOut;
    TField *m_progress;
};
