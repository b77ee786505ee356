#pragma once

#include "core/tqueryset.h"

// The one production order a per-order progress view is about, with its product: what the view's
// header shows. Empty when the order no longer exists.
class TProgressOrderSet : public TQuerySet
{
    Q_OBJECT

public:
    explicit TProgressOrderSet(QObject *parent = nullptr);

    TField *IdFld() const { return m_id; }
    TField *ProductIdFld() const { return m_productId; }
    TField *ProductCodeFld() const { return m_productCode; }
    TField *ProductNameFld() const { return m_productName; }
    TField *ProductS1Fld() const { return m_productS[0]; }
    TField *ProductS2Fld() const { return m_productS[1]; }
    TField *ProductS3Fld() const { return m_productS[2]; }
    TField *ProductS4Fld() const { return m_productS[3]; }
    TField *ProductS5Fld() const { return m_productS[4]; }
    TField *TouDateFld() const { return m_touDate; }
    TField *QtyFld() const { return m_qty; }

    void OpenById(int id);

private:
    TField *m_id;
    TField *m_productId;
    TField *m_productCode;
    TField *m_productName;
    TField *m_productS[5];
    TField *m_touDate;
    TField *m_qty;
};
