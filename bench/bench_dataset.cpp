// Local rows at the scale of a busy factory's lists: opening 100,000 rows of 20 columns into a
// query set against iterating the same statement bare, filtering and sorting them; opening
// 1,000,000 such rows with the memory they hold and sorting them by a text column; and
// allocating an identifier above 1,000,000 rows. SQLite file in a temporary folder.
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tqueryset.h"
#include "core/ttransaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int MillionRows = 1000000;
const QString Select = QStringLiteral("select * from Bench");
const QString SelectMillion = QStringLiteral("select * from Million");
// RandomName draws three characters from this string, each independently.
const QString Syllables = QStringLiteral("螺丝母垫片钢板铜线铝管胶带油漆轴承齿轮弹簧阀门电机");

// Twenty columns as the document lists have them: keys, codes and names, numbers, dates.
class TBenchSet : public TQuerySet
{
public:
    // The fields follow CreateTable's column order: Id, S1–S8, F1–F8, BizDate, BillTime, SignId,
    // twenty in all.
    TBenchSet()
    {
        AddField(TFieldKind::Integer, "Id", -1, true, "Id");
        for (int i = 1; i <= 8; ++i)
            AddField(TFieldKind::String, QStringLiteral("S%1").arg(i), 50, true, QStringLiteral("文本%1").arg(i));
        for (int i = 1; i <= 8; ++i)
            AddField(TFieldKind::Float, QStringLiteral("F%1").arg(i), -1, true, QStringLiteral("数值%1").arg(i));
        AddField(TFieldKind::DateTime, "BizDate", -1, true, QStringLiteral("日期"));
        AddField(TFieldKind::DateTime, "BillTime", -1, true, QStringLiteral("制单时间"));
        AddField(TFieldKind::Integer, "SignId", -1, true, QStringLiteral("方向"));
    }
};

QString RandomName(QRandomGenerator &random)
{
    QString text;
    for (int c = 0; c < 3; ++c)
        text += Syllables[random.bounded(int(Syllables.size()))];
    return text;
}

QString CodeOf(int number)
{
    // CodeOf(42) gives "A00042". Numbers up to 99,999 fill the five digits exactly.
    return QStringLiteral("A%1").arg(number, 5, 10, QLatin1Char('0'));
}

void CreateTable(TDatabase &db, const QString &table)
{
    QString columns = QStringLiteral("Id integer primary key");
    for (int i = 1; i <= 8; ++i)
        columns += QStringLiteral(", S%1 varchar(50)").arg(i);
    for (int i = 1; i <= 8; ++i)
        columns += QStringLiteral(", F%1 float").arg(i);
    columns += QStringLiteral(", BizDate timestamp, BillTime timestamp, SignId integer");
    db.Execute(QStringLiteral("create table %1 (%2)").arg(table, columns));
}

QSqlQuery PrepareInsert(TDatabase &db, const QString &table)
{
    QSqlQuery insert(db.Connection());
    QString placeholders;
    // Twenty positional placeholders, one for each column in table order.
    for (int i = 0; i < 20; ++i)
        placeholders += i ? QStringLiteral(",?") : QStringLiteral("?");
    insert.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, placeholders));
    return insert;
}

void CreateTables(TDatabase &db)
{
    CreateTable(db, QStringLiteral("Bench"));
    // The fixed seed builds the same rows on every run.
    QRandomGenerator random(42);
    TTransaction transaction(db);
    QSqlQuery insert = PrepareInsert(db, QStringLiteral("Bench"));
    const QDateTime start(QDate(2009, 1, 1), QTime(0, 0));
    for (int row = 1; row <= Rows; ++row) {
        insert.bindValue(0, row);
        for (int i = 1; i <= 8; ++i) {
            const QString text = RandomName(random);
            // S1 gets a code; S2–S8 get the three-character name.
            insert.bindValue(i, i == 1 ? CodeOf(random.bounded(100000)) : text);
        }
        for (int i = 9; i <= 16; ++i)
            insert.bindValue(i, random.bounded(100000) / 100.0);
        // Up to 100,000,000 seconds after the start, which is a little over three years.
        insert.bindValue(17, TDialect::CanonicalDateTime(start.addSecs(random.bounded(100000000))));
        insert.bindValue(18, TDialect::CanonicalDateTime(start.addSecs(random.bounded(100000000))));
        // SignId is 1 or -1.
        insert.bindValue(19, random.bounded(2) ? 1 : -1);
        insert.exec();
    }
    db.Execute(QStringLiteral("create table Big (Id integer primary key, Name varchar(20))"));
    // The recursive query counts x from 1 to 1,000,000, filling Big in one statement.
    db.Execute(QStringLiteral("insert into Big (Id, Name) with recursive c(x) as "
                              "(select 1 union all select x + 1 from c where x < 1000000) select x, 'n' from c"));
    transaction.Commit();
}

void BM_BareQuery(benchmark::State &state)
{
    for (auto _ : state) {
        // The floor for BM_OpenQuerySet: the same statement with each of the 20 values read and
        // thrown away.
        QSqlQuery query = Database->Select(Select);
        int rows = 0;
        while (query.next()) {
            for (int column = 0; column < 20; ++column)
                benchmark::DoNotOptimize(query.value(column));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);

void BM_OpenQuerySet(benchmark::State &state)
{
    TBenchSet set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Open(Select));
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_OpenQuerySet)->Unit(benchmark::kMillisecond);

void BM_FilterThreeClauses(benchmark::State &state)
{
    TBenchSet set;
    set.Open(Select);
    // The filter is set once. Each round clears it outside the timing, so only applying it is
    // measured.
    set.SetFilter(QStringLiteral("F1 > 200 and S2 like '%螺%' and (SignId = 1 or BizDate >= '2011-01-01')"));
    for (auto _ : state) {
        state.PauseTiming();
        set.SetFiltered(false);
        state.ResumeTiming();
        set.SetFiltered(true);
    }
    // The rows left after the last filtering.
    state.counters["rows"] = set.RecordCount();
}
BENCHMARK(BM_FilterThreeClauses)->Unit(benchmark::kMillisecond);

void BM_SortTwoColumns(benchmark::State &state)
{
    TBenchSet set;
    set.Open(Select);
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing the sort is untimed, so each round sorts from the unsorted order.
        set.SetSort(QString());
        state.ResumeTiming();
        set.SetSort(QStringLiteral("S2 ASC,F1 DESC"));
    }
}
BENCHMARK(BM_SortTwoColumns)->Unit(benchmark::kMillisecond);

// A million document lines as a factory's lists hold them: 100,000 distinct codes, names of
// three characters (27,000 of them), and columns that repeat a few values or are mostly empty.
// Answers the bytes of the values themselves (texts in UTF-16, eight bytes per other value).
qint64 CreateMillionTable()
{
    // The table is built once per process. Later calls return the stored byte count, and -1 means
    // not yet built.
    static qint64 dataBytes = -1;
    if (dataBytes >= 0)
        return dataBytes;
    TDatabase &db = *Database;
    CreateTable(db, QStringLiteral("Million"));
    static const QStringList units = {QStringLiteral("件"), QStringLiteral("个"), QStringLiteral("千克"),
                                      QStringLiteral("米"), QStringLiteral("套")};
    QRandomGenerator random(7);
    TTransaction transaction(db);
    QSqlQuery insert = PrepareInsert(db, QStringLiteral("Million"));
    const QDateTime start(QDate(2009, 1, 1), QTime(0, 0));
    dataBytes = 0;
    for (int row = 1; row <= MillionRows; ++row) {
        // Column by column: codes, names, sizes, units from five values, 40 classes, 8 stores,
        // maker names, and a name in about one row in ten.
        const QString texts[8] = {
            CodeOf(random.bounded(100000)),
            RandomName(random),
            QStringLiteral("M%1x%2").arg(random.bounded(4, 24)).arg(random.bounded(1, 6) * 10),
            units[random.bounded(int(units.size()))],
            QStringLiteral("类别%1").arg(random.bounded(40)),
            QStringLiteral("%1号仓").arg(random.bounded(8)),
            RandomName(random).left(2) + QStringLiteral("厂") + QString::number(random.bounded(20)),
            random.bounded(10) == 0 ? RandomName(random) : QString(),
        };
        insert.bindValue(0, row);
        for (int i = 0; i < 8; ++i) {
            // Empty texts are bound as null, so S8 is null in about nine rows of ten.
            insert.bindValue(i + 1, texts[i].isEmpty() ? QVariant() : QVariant(texts[i]));
            // Two bytes per UTF-16 unit. A null text adds nothing.
            dataBytes += texts[i].size() * 2;
        }
        for (int i = 9; i <= 16; ++i)
            insert.bindValue(i, random.bounded(100000) / 100.0);
        insert.bindValue(17, TDialect::CanonicalDateTime(start.addSecs(random.bounded(100000000))));
        insert.bindValue(18, TDialect::CanonicalDateTime(start.addSecs(random.bounded(100000000))));
        insert.bindValue(19, random.bounded(2) ? 1 : -1);
        insert.exec();
        // The twelve non-text columns (Id, F1–F8, the two dates, SignId), counted at eight bytes
        // each.
        dataBytes += 12 * 8;
    }
    transaction.Commit();
    return dataBytes;
}

// Large blocks (the columns) are mapped on their own and not counted with the small ones.
qint64 HeapInUse()
{
    // uordblks counts bytes in chunks handed out from the heap, and hblkhd counts bytes in
    // separately mapped blocks; their sum is all allocated memory.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The memory the rows hold once loaded, against the size of their values.
void BM_OpenMillionRows(benchmark::State &state)
{
    const qint64 dataBytes = CreateMillionTable();
    qint64 held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto set = std::make_unique<TBenchSet>();
        // Taken after the set object exists, so the difference is what Open adds.
        const qint64 before = HeapInUse();
        state.ResumeTiming();
        set->Open(SelectMillion);
        state.PauseTiming();
        // Releasing the rows is untimed and leaves the heap as before for the next round.
        held = HeapInUse() - before;
        set.reset();
        state.ResumeTiming();
    }
    state.counters["MiB"] = double(held) / (1 << 20);
    state.counters["dataMiB"] = double(dataBytes) / (1 << 20);
    state.SetItemsProcessed(state.iterations() * MillionRows);
}
// Two iterations only, since each one loads a million rows.
BENCHMARK(BM_OpenMillionRows)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor of the above: the same rows read through the driver into nothing.
void BM_BareMillionRows(benchmark::State &state)
{
    CreateMillionTable();
    for (auto _ : state) {
        QSqlQuery query = Database->Select(SelectMillion);
        const int columns = query.record().count();
        int rows = 0;
        while (query.next()) {
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(query.value(column));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * MillionRows);
}
BENCHMARK(BM_BareMillionRows)->Unit(benchmark::kMillisecond)->Iterations(2);

TBenchSet &MillionSet()
{
    CreateMillionTable();
    // Opened once and shared by every SortMillion capture.
    static TBenchSet set;
    if (!set.Active())
        set.Open(SelectMillion);
    return set;
}

void SortMillion(benchmark::State &state, const QString &sort)
{
    TBenchSet &set = MillionSet();
    for (auto _ : state) {
        state.PauseTiming();
        set.SetSort(QString());
        state.ResumeTiming();
        set.SetSort(sort);
    }
    // Left unsorted for the next capture.
    set.SetSort(QString());
}
BENCHMARK_CAPTURE(SortMillion, ChineseNames, QStringLiteral("S2"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SortMillion, DistinctCodes, QStringLiteral("S1"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SortMillion, UnitNameDescDate, QStringLiteral("S4,S2 DESC,BizDate"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_NextIdMillionRows(benchmark::State &state)
{
    for (auto _ : state) {
        // A transaction is opened each round and never committed.
        TTransaction transaction(*Database);
        benchmark::DoNotOptimize(NextId(QStringLiteral("Big")));
    }
}
BENCHMARK(BM_NextIdMillionRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The folder and the database file in it are deleted when main returns.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.mdb"));
    // The empty file exists before the open.
    QFile(file).open(QIODevice::WriteOnly);
    TDatabase database;
    // A failed open ends with exit code 1 before any benchmark runs.
    if (!database.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(file)))
        return 1;
    // The global points at this local database and is cleared before the database is destroyed.
    Database = &database;
    CreateTables(database);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Database = nullptr;
    return 0;
}
