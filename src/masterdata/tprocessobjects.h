#pragma once

#include "core/tdatabase.h"
#include "masterdata/tcaptions.h"
#include "users/toperator.h"

#include <memory>

class TRecordSet;
class TSettingsScope;

// The process-wide objects the logic reads (the connection, the shared record set, the settings,
// the captions and the operator with its rights check), owned here and installed for as long as
// this object lives; the globals are cleared, and the rights check before it restored, when it
// goes. The program's start-up and the command-line tools each hold one.
class TProcessObjects
{
public:
    explicit TProcessObjects(const QString &connectionName = QStringLiteral("lanhe"));
    ~TProcessObjects();
    TProcessObjects(const TProcessObjects &) = delete;
    TProcessObjects &operator=(const TProcessObjects &) = delete;

    TDatabase &Db() { return m_database; }
    TOperator &Operator() { return m_operator; }

private:
    TDatabase m_database;
    std::unique_ptr<TRecordSet> m_sharedRecordSet;
    std::unique_ptr<TSettingsScope> m_settings;
    TCaptions m_captions;
    TOperator m_operator;
    const TRightsCheck *m_previousRights;
};
