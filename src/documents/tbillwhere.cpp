/*
 * Builds the search record's fields in the order the search forms show them, then turns what the
 * operator entered into a TCondition whose values are bound. An optional type lookup comes between
 * the dates and the direction lookup.
 */
#include "documents/tbillwhere.h"

TBillWhere::TBillWhere(TLookupFactory sign, TLookupFactory type, QObject *parent)
    : TCustomWhere(parent),
      m_code(AddFieldDef(TFieldKind::String, QStringLiteral("Code"), 20, true, QStringLiteral("单号"))),
      m_bizDate1(AddFieldDef(TFieldKind::DateTime, QStringLiteral("BizDate1"), 0, true, QStringLiteral("日期从"))),
      m_bizDate2(AddFieldDef(TFieldKind::DateTime, QStringLiteral("BizDate2"), 0, true, QStringLiteral("到"))),
      m_type(type ? type(this) : nullptr),
      m_sign(sign(this)),
      m_billman(AddFieldDef(TFieldKind::String, QStringLiteral("Billman"), 20, true, QStringLiteral("制单人"))),
      m_checkman(AddFieldDef(TFieldKind::String, QStringLiteral("Checkman"), 20, true, QStringLiteral("审核人"))),
      m_notes(AddFieldDef(TFieldKind::String, QStringLiteral("Notes"), 50, true, QStringLiteral("备注")))
{
    // Runs only once every field and lookup exists.
    Reset();
}

TCondition TBillWhere::Condition()
{
    // Posts any edit still in progress, so a value still being typed counts.
    PostEdits();
    TCondition condition;
    condition.DateFrom(QStringLiteral("BizDate"), m_bizDate1->AsVariant())
        .DateTo(QStringLiteral("BizDate"), m_bizDate2->AsVariant())
        .Contains(QStringLiteral("Code"), m_code->AsString());
    // Only kinds built with a type factory filter on TypeId.
    if (m_type)
        condition.EqualsInteger(QStringLiteral("TypeId"), m_type->IdFld()->AsVariant());
    condition.EqualsInteger(QStringLiteral("SignId"), SignIdFld()->AsVariant())
        .EqualsText(QStringLiteral("Billman"), m_billman->AsString())
        .EqualsText(QStringLiteral("Checkman"), m_checkman->AsString())
        .Contains(QStringLiteral("Notes"), m_notes->AsString());
    return condition;
}
