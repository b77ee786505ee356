/*
 * Builds the two-row direction lookup in memory: the field definitions come first, then
 * CreateDataSet, then one appended and posted row per direction.
 */
#include "documents/tdirectionset.h"

TDirectionSet::TDirectionSet(const QString &normalName, const QString &reverseName, QObject *parent)
    : TZrClientDataSet(parent),
      m_id(AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QString())),
      m_name(AddFieldDef(TFieldKind::String, QStringLiteral("Name"), 20, true, QStringLiteral("方向")))
{
    CreateDataSet();
    for (const auto &[id, name] : {std::pair{1, normalName}, std::pair{-1, reverseName}}) {
        Append();
        m_id->SetAsInteger(id);
        m_name->SetAsString(name);
        Post();
    }
    // Moves the cursor back to the Id 1 row instead of leaving it on the last row appended.
    First();
}
