#include "masterdata/tproductbomset.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tdecimal.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"
#include "masterdata/rmaterial.h"
#include "masterdata/tcaptions.h"

#include <QScopeGuard>

namespace {

const QString UpdateLine = QStringLiteral(
    "update productbom set MaterialId=:MaterialId, Qty=:Qty, Notes=:Notes, BomS01=:BomS01, BomS02=:BomS02, "
    "BomS03=:BomS03 where Id=:Id and ProductId=:ProductId");
const QString InsertLine = QStringLiteral(
    "insert into productbom(Id, ProductId, MaterialId, Qty, Notes, BomS01, BomS02, BomS03)"
    "values(:Id,:ProductId,:MaterialId,:Qty,:Notes,:BomS01,:BomS02,:BomS03)");
const QString DeleteLine = QStringLiteral("delete from productbom where Id=:Id and ProductId=:ProductId");

// A stored line that another workstation has changed, deleted or given to another product.
QString ChangedMeanwhile(const QString &materialCode)
{
    return QStringLiteral("物料 %1 的 BOM 明细已被其他用户修改或删除,保存没有完成.\r\n请关闭后重新打开该产品的 BOM 再修改.")
        .arg(materialCode);
}

} // namespace

TProductBomSet::TProductBomSet(QObject *parent)
    : TQuerySet(parent),
      m_deleId(AddField(TFieldKind::Integer, QStringLiteral("DeleId"), 0, false, QString())),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, false, QStringLiteral("Id"))),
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
    m_fund->SetDisplayFormat(QStringLiteral("0.00"));
    SetFilter(QStringLiteral("DeleId > 0"));
    SetFiltered(true);
}

void TProductBomSet::OpenBom(int productId)
{
    m_productId = productId;
    Open(QStringLiteral("select * from ProductBomView where ProductId=:ProductId order by Id"),
         {{QStringLiteral("ProductId"), productId}});
}

void TProductBomSet::AddBomLine(const RMaterial &material)
{
    Append();
    m_deleId->SetAsInteger(1);
    m_materialId->SetAsInteger(material.Id);
    m_materialCode->SetAsString(material.Code);
    m_materialName->SetAsString(material.Name);
    m_materialS1->SetAsString(material.S1);
    m_materialS2->SetAsString(material.S2);
    m_materialS3->SetAsString(material.S3);
    m_materialS4->SetAsString(material.S4);
    m_materialS5->SetAsString(material.S5);
    m_materialPrice->SetAsVariant(material.Price);
    Post();
}

void TProductBomSet::MarkLineDeleted()
{
    // Edit on an empty set would start a new row instead.
    if (IsEmpty())
        return;
    PostEdits();
    Edit();
    m_deleId->SetAsInteger(0);
    Post();
}

bool TProductBomSet::SaveBom()
{
    PostEdits();
    const TBookmark current = Bookmark();
    DisableControls();
    // Deleted lines are written too, so the filter is off while the lines are visited.
    SetFiltered(false);
    const auto restore = qScopeGuard([this, current] {
        SetFiltered(true);
        GotoBookmark(current);
        EnableControls();
    });
    try {
        TTransaction transaction(*Database);
        const TNewKeys newKeys = WriteLines();
        transaction.AfterCommit(this, [this, newKeys] { FollowCommit(newKeys); });
        transaction.Commit();
        return true;
    } catch (const EError &error) {
        ShowInfo(error.Message());
        return false;
    }
}

TProductBomSet::TNewKeys TProductBomSet::WriteLines()
{
    TNewKeys newKeys;
    int nextId = 0;
    for (First(); !Eof(); Next()) {
        const bool deleted = m_deleId->AsInteger() == 0;
        const int id = m_id->AsInteger();
        // Never stored, so there is nothing to delete.
        if (deleted && id == 0)
            continue;
        const TDBParameter productId{QStringLiteral("ProductId"), m_productId};
        if (deleted) {
            // The product in the condition keeps a stale editor from deleting a line whose key
            // now belongs to another product's BOM.
            if (Database->ExecSQL(DeleteLine, {{QStringLiteral("Id"), id}, productId}) != 1)
                throw EError(ChangedMeanwhile(m_materialCode->AsString()));
            continue;
        }
        TDBParameters values = {{QStringLiteral("MaterialId"), m_materialId->AsInteger()},
                                {QStringLiteral("Qty"), m_qty->AsFloat()},
                                {QStringLiteral("Notes"), m_notes->AsString()},
                                {QStringLiteral("BomS01"), m_bomS01->AsString()},
                                {QStringLiteral("BomS02"), m_bomS02->AsString()},
                                {QStringLiteral("BomS03"), m_bomS03->AsString()},
                                productId};
        if (id != 0) {
            values << TDBParameter{QStringLiteral("Id"), id};
            if (Database->ExecSQL(UpdateLine, values) != 1)
                throw EError(ChangedMeanwhile(m_materialCode->AsString()));
            continue;
        }
        // The table is locked by the first NextId until the commit, so the keys after it are free.
        nextId = nextId == 0 ? NextId(QStringLiteral("productbom")) : nextId + 1;
        values << TDBParameter{QStringLiteral("Id"), nextId};
        if (Database->ExecSQL(InsertLine, values) != 1)
            throw EError(QStringLiteral("物料 %1 的 BOM 明细没有保存.").arg(m_materialCode->AsString()));
        newKeys << qMakePair(Bookmark(), nextId);
    }
    return newKeys;
}

void TProductBomSet::FollowCommit(const TNewKeys &newKeys)
{
    const TBookmark current = Bookmark();
    const bool filtered = Filtered();
    DisableControls();
    SetFiltered(false);
    for (const auto &[row, id] : newKeys) {
        if (!GotoBookmark(row))
            continue;
        Edit();
        m_id->SetAsInteger(id);
        Post();
    }
    for (int row = RecordCount() - 1; row >= 0; --row) {
        SetCurrentRow(row);
        if (m_deleId->AsInteger() == 0)
            Delete();
    }
    SetFiltered(filtered);
    GotoBookmark(current);
    EnableControls();
}

void TProductBomSet::CalcFields()
{
    m_fund->SetAsFloat(RoundHalfAway(m_materialPrice->AsFloat() * m_qty->AsFloat(), 2));
}
