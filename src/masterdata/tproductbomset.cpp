/*
 * Keeps the BOM lines of one product, loaded from ProductBomView together with their materials'
 * details, and gives TDeleIdSet the delete, update and insert statements it runs for each line.
 * The material columns are display copies filled by AddBomLine; only MaterialId, Qty, Notes and
 * BomS01 to BomS03 are written, always with the product remembered by OpenBom, so OpenBom must run
 * before any line is saved. Fund is calculated for each row from price and quantity.
 */
#include "masterdata/tproductbomset.h"

#include "core/tdatabase.h"
#include "core/tdecimal.h"
#include "core/tglobals.h"
#include "masterdata/rmaterial.h"
#include "masterdata/tcaptions.h"

namespace {

// With ProductId in the condition, a line that has been deleted or moved to another product
// updates no row and answers 0.
const QString UpdateLine = QStringLiteral(
    "update productbom set MaterialId=:MaterialId, Qty=:Qty, Notes=:Notes, BomS01=:BomS01, BomS02=:BomS02, "
    "BomS03=:BomS03 where Id=:Id and ProductId=:ProductId");
const QString InsertLine = QStringLiteral(
    "insert into productbom(Id, ProductId, MaterialId, Qty, Notes, BomS01, BomS02, BomS03)"
    "values(:Id,:ProductId,:MaterialId,:Qty,:Notes,:BomS01,:BomS02,:BomS03)");
// Delete and update both match Id and ProductId together.
const QString DeleteLine = QStringLiteral("delete from productbom where Id=:Id and ProductId=:ProductId");

} // namespace

// Id is the key column; MaterialId is hidden, and MaterialPrice and Fund show only when
// PriceVisible holds at construction.
TProductBomSet::TProductBomSet(QObject *parent)
    : TDeleIdSet(QStringLiteral("productbom"), QStringLiteral("Id"), parent),
      m_materialId(AddField(TFieldKind::Integer, QStringLiteral("MaterialId"), 0, false, QString())),
      m_materialCode(AddField(TFieldKind::String, QStringLiteral("MaterialCode"), 30, true, Captions->Material.Code)),
      m_materialName(AddField(TFieldKind::String, QStringLiteral("MaterialName"), 30, true, Captions->Material.Name)),
      m_materialS1(AddField(TFieldKind::String, QStringLiteral("MaterialS1"), 200, true, Captions->Material.S1)),
      m_materialS2(AddField(TFieldKind::String, QStringLiteral("MaterialS2"), 50, true, Captions->Material.S2)),
      m_materialS3(AddField(TFieldKind::String, QStringLiteral("MaterialS3"), 50, true, Captions->Material.S3)),
      m_materialS4(AddField(TFieldKind::String, QStringLiteral("MaterialS4"), 50, true, Captions->Material.S4)),
      m_materialS5(AddField(TFieldKind::String, QStringLiteral("MaterialS5"), 50, true, Captions->Material.S5)),
      m_materialPrice(
          AddField(TFieldKind::Float, QStringLiteral("MaterialPrice"), 0, PriceVisible, Captions->Material.Price)),
      m_qty(AddField(TFieldKind::Float, QStringLiteral("Qty"), 0, true, Captions->Bom.Qty)),
      m_fund(AddCalculatedField(TFieldKind::Float, QStringLiteral("Fund"), PriceVisible, Captions->Bill.Fund)),
      m_notes(AddField(TFieldKind::String, QStringLiteral("Notes"), 50, true, Captions->Bom.Notes)),
      m_bomS01(AddField(TFieldKind::String, QStringLiteral("BomS01"), 50, true, Captions->Bom.BomS01)),
      m_bomS02(AddField(TFieldKind::String, QStringLiteral("BomS02"), 50, true, Captions->Bom.BomS02)),
      m_bomS03(AddField(TFieldKind::String, QStringLiteral("BomS03"), 50, true, Captions->Bom.BomS03))
{
    // Fund always shows two decimals, whatever its calculated value.
    m_fund->SetDisplayFormat(QStringLiteral("0.00"));
}

void TProductBomSet::OpenBom(int productId)
{
    // The product is stored before loading, and every later write binds it rather than a field of
    // the row.
    m_productId = productId;
    Open(QStringLiteral("select * from ProductBomView where ProductId=:ProductId order by Id"),
         {{QStringLiteral("ProductId"), productId}});
}

void TProductBomSet::AddBomLine(const RMaterial &material)
{
    Append();
    DeleIdFld()->SetAsInteger(1);
    m_materialId->SetAsInteger(material.Id);
    m_materialCode->SetAsString(material.Code);
    m_materialName->SetAsString(material.Name);
    m_materialS1->SetAsString(material.S1);
    m_materialS2->SetAsString(material.S2);
    m_materialS3->SetAsString(material.S3);
    m_materialS4->SetAsString(material.S4);
    m_materialS5->SetAsString(material.S5);
    m_materialPrice->SetAsVariant(material.Price);
    // Posting makes the line one of the loaded rows; it reaches the database only when the rows
    // are saved.
    Post();
}

void TProductBomSet::CalcFields()
{
    // Price times quantity, rounded to two decimals with halves away from zero: 1.25 × 3.5 = 4.375
    // becomes 4.38.
    m_fund->SetAsFloat(RoundHalfAway(m_materialPrice->AsFloat() * m_qty->AsFloat(), 2));
}

int TProductBomSet::DeleteStored(int id)
{
    // The product in the condition keeps a stale editor from deleting a line whose key now
    // belongs to another product's BOM.
    return Database->ExecSQL(DeleteLine, {{QStringLiteral("Id"), id}, {QStringLiteral("ProductId"), m_productId}});
}

// Update and insert bind the same parameters and answer the number of rows written.
int TProductBomSet::UpdateStored(int id)
{
    return Database->ExecSQL(UpdateLine, LineValues(id));
}

int TProductBomSet::InsertNew(int id)
{
    return Database->ExecSQL(InsertLine, LineValues(id));
}

// The key is given as an argument, so an insert can pass a newly allocated Id, and ProductId comes
// from OpenBom, never from the row.
TDBParameters TProductBomSet::LineValues(int id) const
{
    return {{QStringLiteral("MaterialId"), m_materialId->AsInteger()},
            {QStringLiteral("Qty"), m_qty->AsFloat()},
            {QStringLiteral("Notes"), m_notes->AsString()},
            {QStringLiteral("BomS01"), m_bomS01->AsString()},
            {QStringLiteral("BomS02"), m_bomS02->AsString()},
            {QStringLiteral("BomS03"), m_bomS03->AsString()},
            {QStringLiteral("ProductId"), m_productId},
            {QStringLiteral("Id"), id}};
}

// A stored line that another workstation has changed, deleted or given to another product.
QString TProductBomSet::ChangedMeanwhile() const
{
    // The message names the line by its material code and breaks with "\r\n" before asking the
    // user to reopen the BOM.
    return QStringLiteral("物料 %1 的 BOM 明细已被其他用户修改或删除,保存没有完成.\r\n请关闭后重新打开该产品的 BOM 再修改.")
        .arg(m_materialCode->AsString());
}

// Shown when an insert of a line wrote no row.
QString TProductBomSet::NotInserted() const
{
    return QStringLiteral("物料 %1 的 BOM 明细没有保存.").arg(m_materialCode->AsString());
}
