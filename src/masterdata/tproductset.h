#pragma once

#include "masterdata/tgoodsset.h"

// The products, with the captions of the moment the set is made. A product has no price and no
// stock; what it needs is its bill of materials, which goes with it when it is deleted.
class TProductSet : public TGoodsSet
{
    Q_OBJECT

public:
    explicit TProductSet(QObject *parent = nullptr);

    // Right 6.
    int EditRight() const override;

    TField *F1Fld() const { return m_f[0]; }
    TField *F2Fld() const { return m_f[1]; }
    TField *F3Fld() const { return m_f[2]; }
    TField *F4Fld() const { return m_f[3]; }
    TField *F5Fld() const { return m_f[4]; }

protected:
    // The bill of materials, then the product, in DeleteCurrent's transaction: a product that
    // production orders still name keeps both.
    int DeleteStored(int id) override;

private:
    TField *m_f[5];
};
