#pragma once

#include "core/tdatabase.h"
#include "core/trecordset.h"
#include "masterdata/tcaptions.h"

#include <QTemporaryDir>

// An embedded database holding the full schema in a folder of its own, installed as the
// process-wide connection with its shared record set, the default captions and prices shown, as
// a started program has them; the business sets of a benchmark read and write through it.
// Uninstalled when it goes.
class TBenchDatabase
{
public:
    TBenchDatabase();
    ~TBenchDatabase();
    TBenchDatabase(const TBenchDatabase &) = delete;
    TBenchDatabase &operator=(const TBenchDatabase &) = delete;

    TDatabase &Db() { return m_database; }

private:
    QTemporaryDir m_folder;
    TDatabase m_database{QStringLiteral("bench")};
    TRecordSet m_sharedRecordSet;
    TCaptions m_captions;
};
