// The program's start as the operator sees it: from starting the process until the login dialog
// is on the screen, ready for the password (the settings, the connection to the embedded
// database, the schema check, the main window, the company, the captions and the print layouts
// on the way), on a factory's database of 20,000 materials and 1,000,000 stored document lines
// used by 20 operators. Measured beside the floor of any such start: a Qt process that opens the
// same file, reads the operators from it and shows a dialog holding what the login dialog holds
// (the goal: at most twice that).
//
// Both processes are the real programs, started as an installation script would start them,
// with LANHE_HOME naming the folder of the database and its settings. A dialog counts as shown
// when Qt first flushes its painted window, which Qt's own painting log reports; the log costs
// both processes alike. Each start finds the database as a closed program leaves it.
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "support/tbenchdatabase.h"
#include "support/tstockhistory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Operators = 20;
// Longer than any start can take; a start that shows nothing by then has failed.
constexpr int GiveUpMs = 60000;

void CreateFactory(TDatabase &db)
{
    QElapsedTimer timer;
    timer.start();
    TTransaction transaction(db);
    TStockHistory::Generate(db);
    db.Execute(QStringLiteral("insert into operator (LoginId, Password, Name) with recursive x(n) as "
                              "(select 1 union all select n+1 from x where n<:Last) "
                              "select printf('op%02d', n), '', printf('操作员%d', n) from x"),
               {{QStringLiteral("Last"), Operators}});
    transaction.Commit();
    db.Execute(QStringLiteral("analyze"));
    std::fprintf(stderr, "generated the factory's database in %lld ms\n", static_cast<long long>(timer.elapsed()));
    // Installed as a script installs the program: the shipped settings, which name the embedded
    // database, beside it.
    const QString shipped = QFileInfo(QStringLiteral(LANHE_PROGRAM)).dir().filePath(QStringLiteral("cfg.ini"));
    if (!QFile::copy(shipped, QFileInfo(db.DataSource()).dir().filePath(QStringLiteral("cfg.ini"))))
        throw EError(QStringLiteral("cannot copy ") + shipped);
    // The program opens the file alone, as on a workstation where it is not running yet.
    db.SetConnected(false);
}

// Starts `program` with `arguments` and answers the milliseconds until the window of the widget
// named `window` is first flushed, or a negative number with `failure` set when the process
// ends or the time runs out first. The process is ended either way, and the database left as a
// closed program leaves it.
double StartUntilShown(const QString &program, const QStringList &arguments, const QString &window, QString &failure)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    environment.insert(QStringLiteral("LANHE_HOME"), QFileInfo(Database->DataSource()).absolutePath());
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    const QByteArray name = QStringLiteral("name=\"%1\")").arg(window).toUtf8();

    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double shownMs = -1;
    QByteArray lastLine;
    while (shownMs < 0 && timer.elapsed() < GiveUpMs
           && (process.canReadLine() || process.waitForReadyRead(int(GiveUpMs - timer.elapsed())))) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            if (line.contains("Flushing QRegion") && line.contains(name)) {
                shownMs = double(timer.nsecsElapsed()) / 1e6;
                break;
            }
            lastLine = line;
        }
    }
    if (shownMs < 0)
        failure = QStringLiteral("%1 showed no %2 (%3), last said: %4")
                      .arg(program, window, process.errorString(), QString::fromUtf8(lastLine.trimmed()));
    process.kill();
    process.waitForFinished();
    // The killed process left its log of changes behind; a closing program folds it into the file.
    Database->SetConnected(true);
    Database->SetConnected(false);
    return shownMs;
}

void MeasureStart(benchmark::State &state, const QString &program, const QStringList &arguments, const QString &window)
{
    QString failure;
    // The first start of a database writes the print layouts; every later one only reads.
    if (StartUntilShown(program, arguments, window, failure) < 0) {
        state.SkipWithError(failure.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const double ms = StartUntilShown(program, arguments, window, failure);
        if (ms < 0) {
            state.SkipWithError(failure.toUtf8().constData());
            return;
        }
        state.SetIterationTime(ms / 1e3);
    }
}

void BM_StartToLogin(benchmark::State &state)
{
    MeasureStart(state, QStringLiteral(LANHE_PROGRAM), {}, QStringLiteral("LoginFrm"));
}
BENCHMARK(BM_StartToLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_StartFloor(benchmark::State &state)
{
    MeasureStart(state, QStringLiteral(LANHE_STARTUP_FLOOR), {Database->DataSource()}, QStringLiteral("FloorFrm"));
}
BENCHMARK(BM_StartFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, CreateFactory, QStringLiteral("lanhe.mdb"));
}
