#pragma once

#include "core/tzrclientdataset.h"

class TTouchanSet;

// The materials one production order calls for, set against what was issued to it: one row per
// material of its product's bill of materials, where the material is first met in the bill.
// A material on several lines of the bill is required once with their quantities added, and its
// issued quantity counts once. Issues count whether audited or not, returns subtract; a material
// issued but not on the bill is not listed.
class TTourchanMRLSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    explicit TTourchanMRLSet(QObject *parent = nullptr);

    // Empty in every row: the order is the one in Touchans.
    TField *TouchanIdFld() const { return m_touchanId; }
    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
    TField *MaterialNameFld() const { return m_materialName; }
    TField *MaterialS1Fld() const { return m_materialS[0]; }
    TField *MaterialS2Fld() const { return m_materialS[1]; }
    TField *MaterialS3Fld() const { return m_materialS[2]; }
    TField *MaterialS4Fld() const { return m_materialS[3]; }
    TField *MaterialS5Fld() const { return m_materialS[4]; }
    // The bill's quantities per product times the order's quantity (either empty reads as 0).
    TField *QtyRequiredFld() const { return m_qtyRequired; }
    // Net quantity issued; empty when nothing was.
    TField *QtyUsedFld() const { return m_qtyUsed; }
    // Required less issued; negative when more was issued than required.
    TField *QtyUnusedFld() const { return m_qtyUnused; }
    // The order, with its product.
    TTouchanSet *Touchans() const { return m_touchans; }

    // Reads the order and its materials again; the first row is current. An order that no
    // longer exists gives no rows and an empty Touchans.
    void Load(int touchanId);

private:
    TTouchanSet *m_touchans;
    TField *m_touchanId;
    TField *m_materialId;
    TField *m_materialCode;
    TField *m_materialName;
    TField *m_materialS[5];
    TField *m_qtyRequired;
    TField *m_qtyUsed;
    TField *m_qtyUnused;
};
