/*
 * Builds the search record of a goods grid and turns what the operator typed into one condition.
 * The constructor adds the nine text fields with the given captions and resets the record.
 * Condition reads the fields into a TCondition, whose filter text TGoodsSet::SetFiltered applies.
 */
#include "masterdata/tgoodsfilter.h"

#include "core/tcondition.h"

namespace {

// Every filter field takes up to 50 characters, whatever the size of the goods column it searches.
constexpr int FieldSize = 50;

} // namespace

TGoodsFilter::TGoodsFilter(const TLabels &labels, QObject *parent)
    : TCustomWhere(parent),
      m_classId(AddFieldDef(TFieldKind::String, QStringLiteral("ClassId"), FieldSize, true, labels.ClassId)),
      m_code(AddFieldDef(TFieldKind::String, QStringLiteral("Code"), FieldSize, true, labels.Code)),
      m_name(AddFieldDef(TFieldKind::String, QStringLiteral("Name"), FieldSize, true, labels.Name)),
      m_lookId(AddFieldDef(TFieldKind::String, QStringLiteral("LookId"), FieldSize, true, labels.LookId)),
      m_s{AddFieldDef(TFieldKind::String, QStringLiteral("S1"), FieldSize, true, labels.S1),
          AddFieldDef(TFieldKind::String, QStringLiteral("S2"), FieldSize, true, labels.S2),
          AddFieldDef(TFieldKind::String, QStringLiteral("S3"), FieldSize, true, labels.S3),
          AddFieldDef(TFieldKind::String, QStringLiteral("S4"), FieldSize, true, labels.S4),
          AddFieldDef(TFieldKind::String, QStringLiteral("S5"), FieldSize, true, labels.S5)}
{
    // Runs once all nine fields exist.
    Reset();
}

TCondition TGoodsFilter::Condition(const QString &columnPrefix)
{
    // Posting first makes the value still being typed count.
    PostEdits();
    TCondition condition;
    condition.StartsWith(columnPrefix + m_classId->FieldName(), m_classId->AsString());
    for (TField *field : {m_code, m_name, m_lookId, m_s[0], m_s[1], m_s[2], m_s[3], m_s[4]})
        condition.Contains(columnPrefix + field->FieldName(), field->AsString());
    return condition;
}
