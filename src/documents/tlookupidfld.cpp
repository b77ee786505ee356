#include "documents/tlookupidfld.h"

#include "core/tdataset.h"

// The key field is created first because the lookup field is defined on it; declaring m_id before
// m_name makes the initialisers run in that order.
TLookupIdFld::TLookupIdFld(TDataSet *dataSet, const QString &keyName, const QString &nameName,
                           const QString &caption, TDataSet *lookupSet)
    : m_lookupSet(lookupSet),
      m_id(dataSet->AddField(TFieldKind::Integer, keyName, 0, false, keyName)),
      m_name(dataSet->AddLookupField(nameName, 10, true, caption, m_id, lookupSet, QStringLiteral("Id"),
                                     QStringLiteral("Name")))
{
    // Reparenting ties the lookup set's lifetime to the data set.
    lookupSet->setParent(dataSet);
}
