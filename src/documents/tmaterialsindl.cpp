#include "documents/tmaterialsindl.h"

#include "core/tdecimal.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

TMaterialsIndl::TMaterialsIndl(QObject *parent)
    : TZrClientDataSet(parent),
      m_dlId(AddFieldDef(TFieldKind::Integer, QStringLiteral("dlId"), 0, false, QString())),
      m_mastId(AddFieldDef(TFieldKind::Integer, QStringLiteral("MastId"), 0, false, QString())),
      m_materialId(AddFieldDef(TFieldKind::Integer, QStringLiteral("MaterialId"), 0, true, QString())),
      m_materialCode(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialCode"), 50, true, Captions->Material.Code)),
      m_materialName(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialName"), 50, true, Captions->Material.Name)),
      m_materialS{AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS1"), 50, true, Captions->Material.S1),
                  AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS2"), 50, true, Captions->Material.S2),
                  AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS3"), 50, true, Captions->Material.S3),
                  AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS4"), 50, true, Captions->Material.S4),
                  AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS5"), 50, true, Captions->Material.S5)},
      m_qty(AddFieldDef(TFieldKind::Float, QStringLiteral("Qty"), 0, true, Captions->Bill.Qty)),
      m_price(AddFieldDef(TFieldKind::Float, QStringLiteral("Price"), 0, true, Captions->Bill.Price)),
      m_fund(AddFieldDef(TFieldKind::Float, QStringLiteral("Fund"), 0, true, Captions->Bill.Fund)),
      m_dlNote(AddFieldDef(TFieldKind::String, QStringLiteral("dlNote"), 50, true, Captions->Bill.dlNotes)),
      m_appId(AddFieldDef(TFieldKind::Integer, QStringLiteral("AppId"), 0, false, QString())),
      m_appCode(AddFieldDef(TFieldKind::String, QStringLiteral("AppCode"), 20, true, QStringLiteral("申购编号")))
{
    CreateDataSet();
}

void TMaterialsIndl::BeforePost()
{
    // An amount typed without quantity or price is kept.
    const double qty = m_qty->AsFloat();
    const double price = m_price->AsFloat();
    if (qty != 0 && price != 0)
        m_fund->SetAsFloat(RoundHalfAway(qty * price, 2));
}

RMaterialIndls TMaterialsIndl::AsDatas()
{
    PostEdits();
    const TBookmark current = Bookmark();
    DisableControls();
    RMaterialIndls lines;
    for (First(); !Eof(); Next()) {
        RMaterialIndl line;
        line.dlId = m_dlId->AsInteger();
        line.MastId = m_mastId->AsInteger();
        line.MaterialId = m_materialId->AsInteger();
        line.MaterialCode = m_materialCode->AsString();
        line.MaterialName = m_materialName->AsString();
        line.MaterialS1 = m_materialS[0]->AsString();
        line.MaterialS2 = m_materialS[1]->AsString();
        line.MaterialS3 = m_materialS[2]->AsString();
        line.MaterialS4 = m_materialS[3]->AsString();
        line.MaterialS5 = m_materialS[4]->AsString();
        line.Qty = m_qty->AsVariant();
        line.Price = m_price->AsVariant();
        line.Fund = m_fund->AsVariant();
        line.dlNote = m_dlNote->AsString();
        line.AppId = m_appId->AsVariant();
        line.AppCode = m_appCode->AsString();
        lines << line;
    }
    GotoBookmark(current);
    EnableControls();
    return lines;
}

void TMaterialsIndl::SetAsDatas(const RMaterialIndls &lines)
{
    DisableControls();
    CreateDataSet();
    for (const RMaterialIndl &line : lines) {
        Append();
        m_dlId->SetAsInteger(line.dlId);
        m_mastId->SetAsInteger(line.MastId);
        m_materialId->SetAsInteger(line.MaterialId);
        m_materialCode->SetAsString(line.MaterialCode);
        m_materialName->SetAsString(line.MaterialName);
        m_materialS[0]->SetAsString(line.MaterialS1);
        m_materialS[1]->SetAsString(line.MaterialS2);
        m_materialS[2]->SetAsString(line.MaterialS3);
        m_materialS[3]->SetAsString(line.MaterialS4);
        m_materialS[4]->SetAsString(line.MaterialS5);
        m_qty->SetAsVariant(line.Qty);
        m_price->SetAsVariant(line.Price);
        m_fund->SetAsVariant(line.Fund);
        m_dlNote->SetAsString(line.dlNote);
        m_appId->SetAsVariant(line.AppId);
        m_appCode->SetAsString(line.AppCode);
        Post();
    }
    First();
    EnableControls();
}
