/*
 * Installs its members into the process globals while it lives and clears them when it goes.
 */
#include "masterdata/tprocessobjects.h"

#include "core/tglobals.h"
#include "core/trecordset.h"
#include "users/tsettingsscope.h"

// m_operator is declared before m_previousRights, so it already exists when its address is
// installed as the current rights check.
TProcessObjects::TProcessObjects(const QString &connectionName)
    : m_database(connectionName), m_sharedRecordSet(std::make_unique<TRecordSet>()),
      m_settings(std::make_unique<TSettingsScope>()), m_previousRights(TRightsCheck::SetCurrent(&m_operator))
{
    Database = &m_database;
    SharedRecordSet = m_sharedRecordSet.get();
    Captions = &m_captions;
    CurrentOperator = &m_operator;
}

TProcessObjects::~TProcessObjects()
{
    // The globals are cleared before the objects they point to are released, so no global is ever
    // left pointing at a freed object.
    CurrentOperator = nullptr;
    TRightsCheck::SetCurrent(m_previousRights);
    Captions = nullptr;
    m_settings.reset();
    SharedRecordSet = nullptr;
    m_sharedRecordSet.reset();
    Database = nullptr;
}
