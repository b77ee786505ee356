/*
 * Builds a new database file with the current schema in a temporary folder and points the
 * process-wide Database, SharedRecordSet and Captions at this object's members. The destructor
 * clears those pointers again, and RunBenchmarks ties one such database to a whole benchmark run.
 */
#include "support/tbenchdatabase.h"

#include "core/eerror.h"
#include "core/tglobals.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

TBenchDatabase::TBenchDatabase(const QString &fileName)
{
    const QString file = m_folder.filePath(fileName);
    TSchemaCreator::CreateFile(file, TSchema::Current());
    // A failed open throws before any global is set, so nothing is left pointing at a half-built
    // object.
    if (!m_database.Open(TSchemaCreator::FileConnectionString(file)))
        throw EError(QStringLiteral("cannot open ") + file);
    Database = &m_database;
    SharedRecordSet = &m_sharedRecordSet;
    Captions = &m_captions;
    PriceVisible = true;
}

TBenchDatabase::~TBenchDatabase()
{
    // Cleared so that no global still points at members that are about to be destroyed.
    Captions = nullptr;
    SharedRecordSet = nullptr;
    Database = nullptr;
}

int TBenchDatabase::RunBenchmarks(int argc, char **argv, const std::function<void(TDatabase &)> &fill,
                                  const QString &fileName)
{
    QCoreApplication app(argc, argv);
    TBenchDatabase database(fileName);
    // Filled once, before any benchmark starts, so every benchmark of the program works on the
    // same rows.
    fill(database.Db());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
