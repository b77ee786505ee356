/*
 * Builds the material requirement of one production order: each material of its product's bill of
 * materials with the quantity required, the net quantity issued against the order, and what
 * remains to issue. One statement multiplies bill quantities by the order quantity, groups them by
 * material and joins issue sums taken from materialsout for that order only. Load reopens the
 * owned TTouchanSet on the same order before reading the materials.
 */
#include "production/ttourchanmrlset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "production/ttouchanset.h"

#include <QSqlQuery>

namespace {

// The bill is grouped per material, so a material on two lines adds its requirements but meets
// its issued sum once; the issued sums are read for this order only and joined by material.
const QString MrlSql = QStringLiteral(
    "select cast(null as integer) as TouchanId, b.MaterialId, m.Code as MaterialCode, m.Name as MaterialName, "
    "m.S1 as MaterialS1, m.S2 as MaterialS2, m.S3 as MaterialS3, m.S4 as MaterialS4, m.S5 as MaterialS5, "
    "sum(coalesce(b.Qty,0)*coalesce(t.Qty,0)) as QtyRequired, i.QtyUsed, "
    "sum(coalesce(b.Qty,0)*coalesce(t.Qty,0))-coalesce(i.QtyUsed,0) as QtyUnused "
    "from touchans t inner join productbom b on b.ProductId=t.ProductId "
    "left join Materials m on m.Id=b.MaterialId "
    "left join (select d.MaterialId, sum(o.SignId*d.Qty) as QtyUsed "
    "from materialsout o inner join materialsoutdl d on d.MastId=o.Id where o.TouchanId=:TouchanId "
    "group by d.MaterialId) i on i.MaterialId=b.MaterialId "
    "where t.Id=:TouchanId "
    "group by b.MaterialId, m.Code, m.Name, m.S1, m.S2, m.S3, m.S4, m.S5, i.QtyUsed "
    "order by min(b.Id)");

} // namespace

TTourchanMRLSet::TTourchanMRLSet(QObject *parent) : TZrClientDataSet(parent), m_touchans(new TTouchanSet(this))
{
    const TMaterialCaptions &material = Captions->Material;
    const QString texts[] = {material.S1, material.S2, material.S3, material.S4, material.S5};
    m_touchanId = AddFieldDef(TFieldKind::Integer, QStringLiteral("TouchanId"), 0, false, QStringLiteral("TouchanId"));
    m_materialId = AddFieldDef(TFieldKind::Integer, QStringLiteral("MaterialId"), 0, false, QStringLiteral("MaterialId"));
    m_materialCode = AddFieldDef(TFieldKind::String, QStringLiteral("MaterialCode"), 50, true, material.Code);
    m_materialName = AddFieldDef(TFieldKind::String, QStringLiteral("MaterialName"), 50, true, material.Name);
    for (int i = 0; i < 5; ++i)
        m_materialS[i] = AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS%1").arg(i + 1), 50, true, texts[i]);
    // For an order of 10 whose bill lists material 7 twice, at 2 and 0.5, QtyRequired is
    // 10*2+10*0.5=25; issues of 30 and a return of 4 give QtyUsed 30-4=26, since each line counts
    // SignId times Qty, and QtyUnused 25-26=-1.
    m_qtyRequired = AddFieldDef(TFieldKind::Float, QStringLiteral("QtyRequired"), 0, true, QStringLiteral("物料|需求"));
    m_qtyUsed = AddFieldDef(TFieldKind::Float, QStringLiteral("QtyUsed"), 0, true, QStringLiteral("物料|领用"));
    m_qtyUnused = AddFieldDef(TFieldKind::Float, QStringLiteral("QtyUnused"), 0, true, QStringLiteral("物料|待领"));
    // Wide enough for a material's code, name and 规格 as the company writes them.
    m_materialCode->SetDisplayWidth(90);
    m_materialName->SetDisplayWidth(100);
    m_materialS[0]->SetDisplayWidth(160);
    CreateDataSet();
}

void TTourchanMRLSet::Load(int touchanId)
{
    m_touchans->OpenById(touchanId);
    // The one TouchanId parameter binds both the order filter and the issue subquery, so the
    // issued sums belong to the same order.
    QSqlQuery query = Database->Select(MrlSql, {{QStringLiteral("TouchanId"), touchanId}});
    LoadFrom(query);
    First();
}
