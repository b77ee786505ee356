#include "tadminsession.h"

#include "core/tglobals.h"
#include "core/trecordset.h"
#include "schema/tschemachecker.h"
#include "users/tsettingsscope.h"

TAdminSession::TAdminSession()
    : m_database(QStringLiteral("lanhe-admin")), m_sharedRecordSet(std::make_unique<TRecordSet>()),
      m_settings(std::make_unique<TSettingsScope>()), m_previousRights(TRightsCheck::SetCurrent(&m_operator))
{
    m_operator.LoginId = QStringLiteral("sa");
    Database = &m_database;
    SharedRecordSet = m_sharedRecordSet.get();
    Captions = &m_captions;
    CurrentOperator = &m_operator;
}

TAdminSession::~TAdminSession()
{
    CurrentOperator = nullptr;
    TRightsCheck::SetCurrent(m_previousRights);
    Captions = nullptr;
    m_settings.reset();
    SharedRecordSet = nullptr;
    m_sharedRecordSet.reset();
    Database = nullptr;
}

bool TAdminSession::Open(const QString &connectionString)
{
    if (!m_database.Open(connectionString))
        return false;
    TSchemaChecker::RefuseNewer(m_database);
    return true;
}
