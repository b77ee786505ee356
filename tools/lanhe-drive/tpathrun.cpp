/*
 * Runs one writing path with a self-kill armed, and logs what the path sets out to do so
 * TPathCheck can judge the database left behind. Each public method logs its intent, then hands
 * Kill a rehearsal and the real write. Kill times the rehearsal, logs "begin", arms TSelfKill
 * within that span, runs the write, logs "done" and then sleeps until the kill. Each log line is
 * flushed as it is written. The seed drives the random generator and marks this run's codes and
 * values.
 */
#include "tpathrun.h"

#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "documents/tcleardata.h"
#include "grids/texporttable.h"
#include "grids/txlsxwriter.h"
#include "masterdata/tgoodsimport.h"
#include "masterdata/tmaterialset.h"
#include "schema/tbackup.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "tfingerprint.h"
#include "tselfkill.h"
#include "tsheetimport.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <thread>

namespace {

void RemoveWithJournals(const QString &path)
{
    // Removes the file together with the journal, WAL and shared-memory files SQLite keeps beside
    // it, so a rehearsal leaves nothing behind.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// The workbook an operator would fill: the titles are the import's captions of the columns given.
void WriteWorkbook(const QString &path, const QString &prefix, int rows)
{
    TMaterialSet materials;
    materials.OpenById(-1);
    for (int row = 1; row <= rows; ++row) {
        materials.Append();
        materials.CodeFld()->SetAsString(QStringLiteral("%1-%2").arg(prefix).arg(row));
        materials.NameFld()->SetAsString(QStringLiteral("导入原料%1").arg(row));
        // For example, row 7 gets code "<prefix>-7", S1 "Φ8mm" and price 7.5. S1 cycles through 50
        // values.
        materials.S1Fld()->SetAsString(QStringLiteral("Φ%1mm").arg(row % 50 + 1));
        materials.PriceFld()->SetAsVariant(row % 100 + 0.5);
        materials.Post();
    }
    const TGoodsImport layout(materials);
    std::vector<TExportTable::TColumn> columns;
    // Only the code, name, S1 and price columns are written, titled with the import's own captions
    // so the import maps them back.
    for (int target = 0; target < layout.TargetCount(); ++target) {
        TField *field = layout.Target(target);
        if (field == materials.CodeFld() || field == materials.NameFld() || field == materials.S1Fld()
            || field == materials.PriceFld())
            columns.push_back({layout.TargetCaption(target), field});
    }
    TXlsxWriter::Write(path, TExportTable(&materials, std::move(columns)));
}

} // namespace

// The generator is seeded, so the sequence it gives is fixed by the seed.
TPathRun::TPathRun(QFile &log, quint32 seed) : m_log(log), m_random(seed), m_seed(seed) {}

void TPathRun::Write(const QString &line)
{
    // Flushing after each line gets every line logged before the kill out of the process.
    m_log.write((line + QLatin1Char('\n')).toUtf8());
    m_log.flush();
}

std::function<void()> TPathRun::Undone(TDatabase &database, const std::function<void()> &write)
{
    // The database is captured by reference, so it must outlive the returned function.
    return [&database, write] {
        TTransaction undone(database);
        write();
    };
}

void TPathRun::Kill(const QString &path, const std::function<void()> &ready, const std::function<void()> &rehearsal,
                    const std::function<void()> &write)
{
    // `ready` runs before the rehearsal and again before the write, outside the timed span, so the
    // write starts from the same screen state each time.
    if (ready)
        ready();
    QElapsedTimer clock;
    clock.start();
    rehearsal();
    // For example, a rehearsal of 2.5 ms gives a span of 2500 µs and the line "rehearsal import
    // 2500".
    const std::chrono::microseconds span(clock.nsecsElapsed() / 1000);
    Write(QStringLiteral("rehearsal %1 %2").arg(path).arg(span.count()));
    if (ready)
        ready();
    // "begin" is logged before the kill is armed, so a log without "done" means the write may have
    // started.
    Write(QStringLiteral("begin %1").arg(path));
    TSelfKill::Within(span, m_random);
    write();
    Write(QStringLiteral("done %1").arg(path));
    // Sleeping rather than returning keeps the process from ever exiting on its own, as
    // [[noreturn]] requires.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

void TPathRun::Import(TDatabase &database, const QString &workbook, int rows)
{
    // A code no earlier run took, so that the rows of this one are told apart.
    QString prefix = QStringLiteral("DR%1").arg(m_seed);
    for (;;) {
        QSqlQuery taken = database.Select(QStringLiteral("select count(*) from Materials where Code like :Codes"),
                                          {{QStringLiteral("Codes"), prefix + QStringLiteral("-%")}});
        if (taken.next() && taken.value(0).toInt() == 0)
            break;
        prefix += QLatin1Char('x');
    }
    WriteWorkbook(workbook, prefix, rows);
    const TSheetImport sheet(workbook);
    TMaterialSet materials;
    TGoodsImport import(materials);
    const auto store = [&] { import.Store(); };
    Write(QStringLiteral("import %1 %2").arg(prefix).arg(rows));
    // The import is previewed before each run. The same store runs twice: once rolled back, then
    // for real.
    Kill(QStringLiteral("import"), [&] { sheet.Preview(import); }, Undone(database, store), store);
}

void TPathRun::Batch(TDatabase &database)
{
    TMaterialSet materials;
    materials.Open();
    std::vector<TBookmark> selected;
    QString old;
    for (materials.First(); !materials.Eof(); materials.Next()) {
        // `old` is taken from the last selected material, so the check expects every selected
        // material to hold it if the write did not land.
        if (materials.CodeFld()->AsString().startsWith(BatchCodePrefix()) && materials.IdFld()->AsInteger() % 3 != 0) {
            selected.push_back(materials.Bookmark());
            old = materials.S1Fld()->AsString();
        }
    }
    const QString value = QStringLiteral("批量%1").arg(m_seed);
    const TBatchProc update = materials.BatchProc();
    Write(QStringLiteral("batch %1 %2").arg(old, value));
    // The rehearsal sets a fixed value inside a rolled-back transaction; the real write sets the
    // seeded value.
    Kill(
        QStringLiteral("batch"), {}, Undone(database, [&] { update(materials, selected, *materials.S1Fld(), QStringLiteral("演练")); }),
        [&] { update(materials, selected, *materials.S1Fld(), value); });
}

void TPathRun::Backup(TDatabase &database, const QString &target)
{
    const QString rehearsal = target + QStringLiteral(".rehearsal");
    // The fingerprint is logged before anything else, so TPathCheck can compare both the source
    // and the restored backup against it.
    Write(QStringLiteral("before %1").arg(TFingerprint::Take(database).Text()));
    Kill(
        QStringLiteral("backup"), {},
        [&] {
            // The rehearsal writes a full backup to a side name and then deletes it with its
            // journal files.
            TBackup(database).BackupTo(rehearsal);
            RemoveWithJournals(rehearsal);
        },
        [&] { TBackup(database).BackupTo(target); });
}

void TPathRun::Clear(TDatabase &database, bool everything)
{
    const auto clear = [&] { TClearData(database).Clear(everything ? TClearData::Everything : TClearData::BusinessOnly); };
    // Both modes log the same "before" print. TPathCheck derives the expected cleared state from
    // it.
    Write(QStringLiteral("before %1").arg(TFingerprint::Take(database).Text()));
    Kill(everything ? QStringLiteral("clear-all") : QStringLiteral("clear"), {}, Undone(database, clear), clear);
}

void TPathRun::Create(TDatabase &database)
{
    const auto create = [&] { TSchemaCreator(database).Create(TSchema::Current()); };
    // The rehearsal creates the schema inside a rolled-back transaction, so the database is empty
    // again before the real create.
    Kill(QStringLiteral("create"), {}, Undone(database, create), create);
}

void TPathRun::CreateFile(const QString &path)
{
    const QString rehearsal = path + QStringLiteral(".rehearsal");
    Kill(
        QStringLiteral("create"), {},
        [&] {
            // Leftovers from an earlier run are removed before creating, so each creation starts
            // from no file.
            RemoveWithJournals(rehearsal);
            TSchemaCreator::CreateFile(rehearsal, TSchema::Current());
            RemoveWithJournals(rehearsal);
        },
        [&] { TSchemaCreator::CreateFile(path, TSchema::Current()); });
}
