/*
 * Builds the receipt line set from the shared key, material and amount fields plus AppId and
 * AppCode, then converts between its rows and RMaterialIndl records. Reads and Write touch the
 * same fields, so a record survives a round trip through the rows.
 */
#include "documents/tmaterialsindl.h"

TMaterialsIndl::TMaterialsIndl(QObject *parent) : TBillLineSet(parent)
{
    AddKeyFields();
    AddMaterialFields();
    AddAmountFields();
    m_appId = AddFieldDef(TFieldKind::Integer, QStringLiteral("AppId"), 0, false, QString());
    m_appCode = AddFieldDef(TFieldKind::String, QStringLiteral("AppCode"), 20, true, QStringLiteral("申购编号"));
    // CreateDataSet comes after every field definition, so the data set is built with all of them.
    CreateDataSet();
}

RMaterialIndls TMaterialsIndl::AsDatas()
{
    return Records<RMaterialIndl>([this](RMaterialIndl &line) {
        ReadLine(line);
        ReadMaterial(line);
        line.AppId = m_appId->AsVariant();
        line.AppCode = m_appCode->AsString();
    });
}

void TMaterialsIndl::SetAsDatas(const RMaterialIndls &lines)
{
    SetRecords(lines, [this](const RMaterialIndl &line) { Write(line); });
}

void TMaterialsIndl::AppendLine(const RMaterialIndl &line)
{
    PostEdits();
    Append();
    Write(line);
    Post();
}

void TMaterialsIndl::Write(const RMaterialIndl &line)
{
    WriteLine(line);
    WriteMaterial(line);
    m_appId->SetAsVariant(line.AppId);
    m_appCode->SetAsString(line.AppCode);
}
