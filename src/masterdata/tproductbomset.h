#pragma once

#include "core/tdeleidset.h"

struct RMaterial;

// The bill of materials of one product, edited in memory and written by SaveRows in one
// transaction (a stored line's key comes from the view); a line that cannot be written is shown
// by its material's code.
class TProductBomSet : public TDeleIdSet
{
    Q_OBJECT

public:
    explicit TProductBomSet(QObject *parent = nullptr);

    // Remembers the product and loads its lines in the order they were stored.
    void OpenBom(int productId);
    int ProductId2() const { return m_productId; }
    void SetProductId2(int productId) { OpenBom(productId); }

    // A new line for the material, quantity left empty; the same material may be added twice.
    void AddBomLine(const RMaterial &material);
    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
    TField *MaterialNameFld() const { return m_materialName; }
    TField *MaterialS1Fld() const { return m_materialS1; }
    TField *MaterialS2Fld() const { return m_materialS2; }
    TField *MaterialS3Fld() const { return m_materialS3; }
    TField *MaterialS4Fld() const { return m_materialS4; }
    TField *MaterialS5Fld() const { return m_materialS5; }
    TField *MaterialPriceFld() const { return m_materialPrice; }
    TField *QtyFld() const { return m_qty; }
    TField *FundFld() const { return m_fund; }
    TField *NotesFld() const { return m_notes; }
    TField *BomS01Fld() const { return m_bomS01; }
    TField *BomS02Fld() const { return m_bomS02; }
    TField *BomS03Fld() const { return m_bomS03; }

protected:
    void CalcFields() override;
    int DeleteStored(int id) override;
    int UpdateStored(int id) override;
    int InsertNew(int id) override;
    QString ChangedMeanwhile() const override;
    QString NotInserted() const override;

private:
    // The line's values as the update and insert bind them, with its key.
    TDBParameters LineValues(int id) const;

    int m_productId = 0;
    TField *m_materialId;
    TField *m_materialCode;
    TField *m_materialName;
    TField *m_materialS1;
    TField *m_materialS2;
    TField *m_materialS3;
    TField *m_materialS4;
    TField *m_materialS5;
    TField *m_materialPrice;
    TField *m_qty;
    TField *m_fund;
    TField *m_notes;
    TField *m_bomS01;
    TField *m_bomS02;
    TField *m_bomS03;
};
