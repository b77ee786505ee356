#include "documents/tmaterialsinwhere.h"

TMaterialsInWhere::TMaterialsInWhere(QObject *parent)
    : TCustomWhere(parent),
      m_code(AddFieldDef(TFieldKind::String, QStringLiteral("Code"), 20, true, QStringLiteral("单号"))),
      m_bizDate1(AddFieldDef(TFieldKind::DateTime, QStringLiteral("BizDate1"), 0, true, QStringLiteral("日期从"))),
      m_bizDate2(AddFieldDef(TFieldKind::DateTime, QStringLiteral("BizDate2"), 0, true, QStringLiteral("到"))),
      m_type(this),
      m_sign(this),
      m_billman(AddFieldDef(TFieldKind::String, QStringLiteral("Billman"), 20, true, QStringLiteral("制单人"))),
      m_checkman(AddFieldDef(TFieldKind::String, QStringLiteral("Checkman"), 20, true, QStringLiteral("审核人"))),
      m_notes(AddFieldDef(TFieldKind::String, QStringLiteral("Notes"), 50, true, QStringLiteral("备注")))
{
    Reset();
}

TCondition TMaterialsInWhere::Condition()
{
    PostEdits();
    TCondition condition;
    condition.DateFrom(QStringLiteral("BizDate"), m_bizDate1->AsVariant())
        .DateTo(QStringLiteral("BizDate"), m_bizDate2->AsVariant())
        .Contains(QStringLiteral("Code"), m_code->AsString())
        .EqualsInteger(QStringLiteral("TypeId"), TypeIdFld()->AsVariant())
        .EqualsInteger(QStringLiteral("SignId"), SignIdFld()->AsVariant())
        .EqualsText(QStringLiteral("Billman"), m_billman->AsString())
        .EqualsText(QStringLiteral("Checkman"), m_checkman->AsString())
        .Contains(QStringLiteral("Notes"), m_notes->AsString());
    return condition;
}
