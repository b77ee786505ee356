/*
 * Builds the issue line set from the shared key, material and amount fields alone, with no
 * requisition fields. Its rows convert to and from RMaterialOutdl records through the shared line
 * and material helpers.
 */
#include "documents/tmaterialsoutdl.h"

TMaterialsOutdl::TMaterialsOutdl(QObject *parent) : TBillLineSet(parent)
{
    AddKeyFields();
    AddMaterialFields();
    AddAmountFields();
    CreateDataSet();
}

RMaterialOutdls TMaterialsOutdl::AsDatas()
{
    return Records<RMaterialOutdl>([this](RMaterialOutdl &line) {
        ReadLine(line);
        ReadMaterial(line);
    });
}

void TMaterialsOutdl::SetAsDatas(const RMaterialOutdls &lines)
{
    SetRecords(lines, [this](const RMaterialOutdl &line) {
        WriteLine(line);
        WriteMaterial(line);
    });
}

void TMaterialsOutdl::AppendLine(const RMaterialOutdl &line)
{
    PostEdits();
    Append();
    WriteLine(line);
    WriteMaterial(line);
    Post();
}
