#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Every database test creates the full schema on its open, empty database first, so this is
// paid once per test.
static void BM_CreateOnOpenDatabase(benchmark::State &state)
{
    QTemporaryDir folder;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = folder.filePath(QStringLiteral("db%1.mdb").arg(++n));
        QFile(path).open(QIODevice::WriteOnly);
        TDatabase database(QStringLiteral("bench"));
        database.Open(TSchemaCreator::FileConnectionString(path));
        state.ResumeTiming();
        TSchemaCreator(database).Create(TSchema::Current());
    }
}
BENCHMARK(BM_CreateOnOpenDatabase)->Unit(benchmark::kMillisecond);

// The first start on the embedded default: a new file, created, closed.
static void BM_CreateEmbeddedFile(benchmark::State &state)
{
    QTemporaryDir folder;
    int n = 0;
    for (auto _ : state)
        TSchemaCreator::CreateFile(folder.filePath(QStringLiteral("db%1.mdb").arg(++n)), TSchema::Current());
}
BENCHMARK(BM_CreateEmbeddedFile)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
