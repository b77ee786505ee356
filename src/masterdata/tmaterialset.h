#pragma once

#include "masterdata/rmaterial.h"
#include "masterdata/tgoodsset.h"

// The materials, with the captions and the price visibility of the moment the set is made.
// Stock is written only by the stock recomputation of the documents, so it is read-only here.
class TMaterialSet : public TGoodsSet
{
    Q_OBJECT

public:
    explicit TMaterialSet(QObject *parent = nullptr);

    // Right 3.
    int EditRight() const override;

    TField *PriceFld() const { return m_price; }
    TField *F2Fld() const { return m_f2; }
    TField *F3Fld() const { return m_f3; }
    TField *F4Fld() const { return m_f4; }
    TField *F5Fld() const { return m_f5; }
    TField *StockFld() const { return m_stock; }

    // Replaces any filter by the class prefix and the keyword contained in any text column;
    // filtering is on only when one of them is given.
    void QuickFilter(const QString &classCode, const QString &keyword);

    RMaterial AsData() const;
    // Every field of the record into the current row, which must be in edit or insert state.
    void SetAsData(const RMaterial &data);

private:
    TField *m_price;
    TField *m_f2;
    TField *m_f3;
    TField *m_f4;
    TField *m_f5;
    TField *m_stock;
};
