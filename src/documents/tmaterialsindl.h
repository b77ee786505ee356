#pragma once

#include "core/tzrclientdataset.h"
#include "documents/rmaterialin.h"

// The lines of the receipt on screen, converted to and from the record the receipt operations
// take. A posted line with both quantity and price gets its amount, rounded to cents.
class TMaterialsIndl : public TZrClientDataSet
{
    Q_OBJECT

public:
    explicit TMaterialsIndl(QObject *parent = nullptr);

    // Every line in row order, pending edits posted; the current row stays.
    RMaterialIndls AsDatas();
    // Replaces the lines by the records, in order, and moves to the first.
    void SetAsDatas(const RMaterialIndls &lines);

    TField *dlIdFld() const { return m_dlId; }
    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
    TField *MaterialNameFld() const { return m_materialName; }
    TField *MaterialS1Fld() const { return m_materialS[0]; }
    TField *MaterialS2Fld() const { return m_materialS[1]; }
    TField *MaterialS3Fld() const { return m_materialS[2]; }
    TField *MaterialS4Fld() const { return m_materialS[3]; }
    TField *MaterialS5Fld() const { return m_materialS[4]; }
    TField *QtyFld() const { return m_qty; }
    TField *PriceFld() const { return m_price; }
    TField *FundFld() const { return m_fund; }
    TField *dlNoteFld() const { return m_dlNote; }
    TField *AppIdFld() const { return m_appId; }
    TField *AppCodeFld() const { return m_appCode; }

protected:
    void BeforePost() override;

private:
    TField *m_dlId;
    TField *m_mastId;
    TField *m_materialId;
    TField *m_materialCode;
    TField *m_materialName;
    TField *m_materialS[5];
    TField *m_qty;
    TField *m_price;
    TField *m_fund;
    TField *m_dlNote;
    TField *m_appId;
    TField *m_appCode;
};
