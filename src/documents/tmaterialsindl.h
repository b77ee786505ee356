#pragma once

#include "documents/rmaterialin.h"
#include "documents/tbilllineset.h"

// The lines of the receipt on screen: a material each, and the requisition it fulfils, if any.
class TMaterialsIndl : public TBillLineSet
{
    Q_OBJECT

public:
    explicit TMaterialsIndl(QObject *parent = nullptr);

    // Every line in row order, pending edits posted; the current row stays.
    RMaterialIndls AsDatas();
    // Replaces the lines by the records, in order, and moves to the first.
    void SetAsDatas(const RMaterialIndls &lines);
    // Appends a line and leaves it posted and current.
    void AppendLine(const RMaterialIndl &line);

    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
    TField *MaterialNameFld() const { return m_materialName; }
    TField *MaterialS1Fld() const { return m_materialS[0]; }
    TField *MaterialS2Fld() const { return m_materialS[1]; }
    TField *MaterialS3Fld() const { return m_materialS[2]; }
    TField *MaterialS4Fld() const { return m_materialS[3]; }
    TField *MaterialS5Fld() const { return m_materialS[4]; }
    TField *AppIdFld() const { return m_appId; }
    TField *AppCodeFld() const { return m_appCode; }

private:
    void Write(const RMaterialIndl &line);

    TField *m_appId;
    TField *m_appCode;
};
