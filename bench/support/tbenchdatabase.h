#pragma once

#include "core/tdatabase.h"
#include "core/trecordset.h"
#include "masterdata/tcaptions.h"

#include <QTemporaryDir>
#include <functional>

// An embedded database holding the full schema, the file `fileName` in a folder of its own,
// installed as the process-wide connection with its shared record set, the default captions and
// prices shown, as a started program has them; the business sets of a benchmark read and write
// through it. Uninstalled when it goes.
class TBenchDatabase
{
public:
    explicit TBenchDatabase(const QString &fileName = QStringLiteral("bench.mdb"));
    ~TBenchDatabase();
    TBenchDatabase(const TBenchDatabase &) = delete;
    TBenchDatabase &operator=(const TBenchDatabase &) = delete;

    TDatabase &Db() { return m_database; }

    // The main of a benchmark over one such database: `fill` writes the rows it measures on,
    // then every benchmark of the program runs.
    static int RunBenchmarks(int argc, char **argv, const std::function<void(TDatabase &)> &fill,
                             const QString &fileName = QStringLiteral("bench.mdb"));

private:
    QTemporaryDir m_folder;
    TDatabase m_database{QStringLiteral("bench")};
    TRecordSet m_sharedRecordSet;
    TCaptions m_captions;
};
