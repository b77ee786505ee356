/*
 * Gives the goods set the shape of the Materials table, adds a read-only Stock column and copies
 * the current row to and from an RMaterial. The shape is built when the set is made, so its
 * captions and the visibility of Price are fixed at that moment. QuickFilter replaces any filter
 * with one condition on the class prefix and a keyword.
 */
#include "masterdata/tmaterialset.h"

#include "core/tcondition.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "users/trights.h"

namespace {

TGoodsSet::TShape MaterialShape()
{
    const TMaterialCaptions &captions = Captions->Material;
    // Each numeric entry reads name, caption, whole number, visible: Price shows only when
    // PriceVisible holds, and F3 to F5 are stored as whole numbers.
    return {QStringLiteral("Materials"),
            TGoodsFilter::TLabels::Of(captions),
            {{QStringLiteral("Price"), captions.Price, false, PriceVisible},
             {QStringLiteral("F2"), captions.F2, false, true},
             {QStringLiteral("F3"), captions.F3, true, true},
             {QStringLiteral("F4"), captions.F4, true, true},
             {QStringLiteral("F5"), captions.F5, true, true}},
            captions.Notes};
}

} // namespace

// The base constructor has already created the shape's fields, so these lookups by name must match
// the names in MaterialShape; Stock lies outside the shape and is added here.
TMaterialSet::TMaterialSet(QObject *parent)
    : TGoodsSet(MaterialShape(), parent),
      m_price(FieldByName(QStringLiteral("Price"))),
      m_f2(FieldByName(QStringLiteral("F2"))),
      m_f3(FieldByName(QStringLiteral("F3"))),
      m_f4(FieldByName(QStringLiteral("F4"))),
      m_f5(FieldByName(QStringLiteral("F5"))),
      m_stock(AddField(TFieldKind::Float, QStringLiteral("Stock"), 0, true, Captions->Material.Stock))
{
    m_stock->SetReadOnly(true);
}

void TMaterialSet::QuickFilter(const QString &classCode, const QString &keyword)
{
    // The qualified call skips TGoodsSet::SetFiltered, which would apply the criteria held in
    // Filters; it only switches off the current filter.
    TDataSet::SetFiltered(false);
    TCondition condition;
    // The class code is matched as a prefix of the class id, and the keyword may occur in any of
    // the goods keyword columns.
    condition.StartsWithGrouped(ClassIdFld()->FieldName(), classCode).AnyContains(KeywordColumns(), keyword);
    condition.ApplyTo(*this);
}

RMaterial TMaterialSet::AsData() const
{
    RMaterial data;
    data.Id = IdFld()->AsInteger();
    data.ClassId = ClassIdFld()->AsString();
    data.Code = CodeFld()->AsString();
    data.Name = NameFld()->AsString();
    data.S1 = S1Fld()->AsString();
    data.S2 = S2Fld()->AsString();
    data.S3 = S3Fld()->AsString();
    data.S4 = S4Fld()->AsString();
    data.S5 = S5Fld()->AsString();
    data.Price = m_price->AsVariant();
    data.F2 = m_f2->AsVariant();
    data.F3 = m_f3->AsVariant();
    data.F4 = m_f4->AsVariant();
    data.F5 = m_f5->AsVariant();
    data.Notes = NotesFld()->AsString();
    return data;
}

void TMaterialSet::SetAsData(const RMaterial &data)
{
    // Id is copied too, so a record whose Id is 0 makes the next SaveCurrent insert a new row
    // rather than update one.
    IdFld()->SetAsInteger(data.Id);
    ClassIdFld()->SetAsString(data.ClassId);
    CodeFld()->SetAsString(data.Code);
    NameFld()->SetAsString(data.Name);
    S1Fld()->SetAsString(data.S1);
    S2Fld()->SetAsString(data.S2);
    S3Fld()->SetAsString(data.S3);
    S4Fld()->SetAsString(data.S4);
    S5Fld()->SetAsString(data.S5);
    m_price->SetAsVariant(data.Price);
    m_f2->SetAsVariant(data.F2);
    m_f3->SetAsVariant(data.F3);
    m_f4->SetAsVariant(data.F4);
    m_f5->SetAsVariant(data.F5);
    NotesFld()->SetAsString(data.Notes);
}

int TMaterialSet::EditRight() const
{
    return TRights::EditMaterial;
}
