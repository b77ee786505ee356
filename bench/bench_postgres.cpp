// A shared PostgreSQL database at the scale of a busy factory: opening a list of 100,000 rows
// with date-time columns into a record set, allocating an identifier inside a writing
// transaction, and reading one row by its key again and again. Needs a server named in
// LANHE_TEST_PG ("host:port", user postgres, as the tests use); it creates a database of its
// own and drops it at the end.
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/trecordset.h"
#include "core/ttransaction.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Rows = 100000;

QString ConnectionString(const QString &database)
{
    const QString server = qEnvironmentVariable("LANHE_TEST_PG");
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=postgres;Password=;")
        .arg(server.section(u':', 0, 0), server.section(u':', 1, 1), database);
}

void CreateTables(TDatabase &db)
{
    // Generated on the server: loading 100,000 rows through the client would take longer than
    // everything measured here.
    db.Execute(QStringLiteral("create table Bench (Id integer primary key, Code varchar(20), Name varchar(50), "
                              "Spec varchar(50), Unit varchar(10), Qty float, Price float, Fund float, "
                              "BizDate timestamp, BillTime timestamp, CheckTime timestamp, SignId integer)"));
    db.Execute(QStringLiteral("insert into Bench select x, 'A' || lpad(x::text, 6, '0'), '螺丝' || (x % 977), "
                              "'M' || (x % 31), '个', x % 1000, (x % 500) / 10.0, (x % 1000) * (x % 500) / 10.0, "
                              "timestamp '2009-01-01' + x * interval '17 minutes', "
                              "timestamp '2009-01-01' + x * interval '19 minutes', "
                              "timestamp '2009-01-01' + x * interval '23 minutes', case when x % 2 = 0 then 1 else -1 end "
                              "from generate_series(1, %1) x")
                   .arg(Rows));
    db.Execute(QStringLiteral("analyze Bench"));
}

void BM_PgOpenRecordSet(benchmark::State &state)
{
    TRecordSet set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Open(QStringLiteral("select * from Bench where SignId<>:Zero"), {{QStringLiteral("Zero"), 0}}));
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PgOpenRecordSet)->Unit(benchmark::kMillisecond);

void BM_PgNextId(benchmark::State &state)
{
    for (auto _ : state) {
        TTransaction transaction(*Database);
        benchmark::DoNotOptimize(NextId(QStringLiteral("Bench")));
        transaction.Commit();
    }
}
BENCHMARK(BM_PgNextId)->Unit(benchmark::kMicrosecond);

void BM_PgSelectByKey(benchmark::State &state)
{
    int id = 0;
    for (auto _ : state) {
        id = id % Rows + 1;
        QSqlQuery query = Database->Select(QStringLiteral("select Name from Bench where Id=:Id"), {{QStringLiteral("Id"), id}});
        benchmark::DoNotOptimize(query.next());
        query.finish();
    }
}
BENCHMARK(BM_PgSelectByKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("LANHE_TEST_PG")) {
        std::fprintf(stderr, "LANHE_TEST_PG names no PostgreSQL server (host:port).\n");
        return 1;
    }
    const QString name = QStringLiteral("lanhe_bench_%1").arg(QCoreApplication::applicationPid());
    {
        TDatabase admin(QStringLiteral("bench-admin"));
        if (!admin.Open(ConnectionString(QStringLiteral("postgres"))))
            return 1;
        admin.Execute(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(name));
        {
            TDatabase database;
            if (!database.Open(ConnectionString(name)))
                return 1;
            Database = &database;
            CreateTables(database);
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            Database = nullptr;
        }
        admin.Execute(QStringLiteral("drop database %1 with (force)").arg(name));
    }
    return 0;
}
