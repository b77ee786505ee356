#pragma once

#include "documents/rmaterialout.h"
#include "documents/tbilllineset.h"

// The lines of the material issue on screen: a material each.
class TMaterialsOutdl : public TBillLineSet
{
    Q_OBJECT

public:
    explicit TMaterialsOutdl(QObject *parent = nullptr);

    // Every line in row order, pending edits posted; the current row stays.
    RMaterialOutdls AsDatas();
    // Replaces the lines by the records, in order, and moves to the first.
    void SetAsDatas(const RMaterialOutdls &lines);
    // Appends a line and leaves it posted and current.
    void AppendLine(const RMaterialOutdl &line);

    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
};
