#include "production/ttouchanprogressset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

#include <QSqlQuery>

namespace {

// The receipt lines are summed per order once, each direction in its own column, and joined to
// the orders by key: no per-order search. Progress is the net quantity received as a percentage
// of the quantity ordered; an order without a quantity has none.
const QString ProgressSql = QStringLiteral(
    "select t.Id as TouchanId, t.ProductId, t.ProductCode, t.ProductName, t.ProductS1, t.ProductS2, t.ProductS3, "
    "t.ProductS4, t.ProductS5, t.ProductF1, t.ProductF2, t.ProductF3, t.ProductF4, t.ProductF5, r.QtyIn, r.QtyOut, "
    "case when t.Qty>0 then (coalesce(r.QtyIn,0)-coalesce(r.QtyOut,0))*100.0/t.Qty end as Progress "
    "from TouchanView t left join "
    "(select d.TouchanId, sum(case when m.SignId=1 then d.Qty end) as QtyIn, "
    "sum(case when m.SignId=-1 then d.Qty end) as QtyOut "
    "from productsindl d inner join productsin m on m.Id=d.MastId group by d.TouchanId) r on r.TouchanId=t.Id "
    "order by t.Id");

} // namespace

TTouchanProgressSet::TTouchanProgressSet(QObject *parent) : TZrClientDataSet(parent)
{
    const TProductCaptions &product = Captions->Product;
    const QString texts[] = {product.S1, product.S2, product.S3, product.S4, product.S5};
    const QString numbers[] = {product.F1, product.F2, product.F3, product.F4, product.F5};
    m_touchanId = AddFieldDef(TFieldKind::Integer, QStringLiteral("TouchanId"), 0, true, QStringLiteral("TouchanId"));
    m_productId = AddFieldDef(TFieldKind::Integer, QStringLiteral("ProductId"), 0, false, QStringLiteral("ProductId"));
    m_productCode = AddFieldDef(TFieldKind::String, QStringLiteral("ProductCode"), 50, true, product.Code);
    m_productName = AddFieldDef(TFieldKind::String, QStringLiteral("ProductName"), 50, true, product.Name);
    for (int i = 0; i < 5; ++i)
        m_productS[i] = AddFieldDef(TFieldKind::String, QStringLiteral("ProductS%1").arg(i + 1), 50, true, texts[i]);
    for (int i = 0; i < 5; ++i)
        m_productF[i] = AddFieldDef(TFieldKind::Float, QStringLiteral("ProductF%1").arg(i + 1), 0, true, numbers[i]);
    m_qtyIn = AddFieldDef(TFieldKind::Float, QStringLiteral("QtyIn"), 0, true, QStringLiteral("成品|入库"));
    m_qtyOut = AddFieldDef(TFieldKind::Float, QStringLiteral("QtyOut"), 0, true, QStringLiteral("成品|退库"));
    m_progress = AddFieldDef(TFieldKind::Float, QStringLiteral("Progress"), 0, true, QStringLiteral("进度"));
    m_progress->SetDisplayFormat(QStringLiteral("0.0\"%\""));
    // Wide enough for a product's code, name and 规格 as the company writes them.
    m_touchanId->SetDisplayWidth(72);
    m_productCode->SetDisplayWidth(90);
    m_productName->SetDisplayWidth(110);
    m_productS[0]->SetDisplayWidth(180);
    m_productS[1]->SetDisplayWidth(90);
    CreateDataSet();
}

void TTouchanProgressSet::Load()
{
    QSqlQuery query = Database->Select(ProgressSql);
    LoadFrom(query);
    First();
}
