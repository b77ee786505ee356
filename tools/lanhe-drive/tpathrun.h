#pragma once

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <functional>

class TDatabase;

// The writing paths besides the documents, each driven through its logic class as its screen
// drives it, and killed: first a rehearsal that leaves nothing behind (the same write in a
// transaction rolled back, or made at a scratch name) measures the path, then the real write
// runs while a thread kills the process with SIGKILL at a random moment within that time. The
// process never outlives the write: a kill not yet come is waited for.
//
// The log says what the write set out to do, then "begin <path>" right before it and
// "done <path>" once it returned; TPathCheck reads it.
class TPathRun
{
public:
    TPathRun(QFile &log, quint32 seed);

    // The materials the batch update sets: Code "PL-" and an Id not divisible by 3. The others
    // of that code keep Untouched in S1, which is also the value before the first update.
    static QString BatchCodePrefix() { return QStringLiteral("PL-"); }
    static QString Untouched() { return QStringLiteral("原值"); }

    // A workbook of `rows` new materials, codes "<prefix>-<n>" with a prefix no earlier run
    // took, imported by the command line's sheet import. Logs "import <prefix> <rows>".
    [[noreturn]] void Import(TDatabase &database, const QString &workbook, int rows);
    // S1 of the selected batch materials set to a new value by the goods grid's batch update.
    // Logs "batch <old> <new>".
    [[noreturn]] void Batch(TDatabase &database);
    // Logs "before <fingerprint>" of the database backed up to `target`.
    [[noreturn]] void Backup(TDatabase &database, const QString &target);
    // Logs "before <fingerprint>" of the database cleared.
    [[noreturn]] void Clear(TDatabase &database, bool everything);
    // The schema made in the empty database the connection names.
    [[noreturn]] void Create(TDatabase &database);
    // A new database file, as the command line creates one.
    [[noreturn]] void CreateFile(const QString &path);

private:
    void Write(const QString &line);
    // Times `rehearsal`, then runs `write` with the kill armed, and waits for the kill. `ready`,
    // when given, runs before each of them, untimed: what a screen does before the write.
    [[noreturn]] void Kill(const QString &path, const std::function<void()> &ready, const std::function<void()> &rehearsal,
                           const std::function<void()> &write);
    // `write` inside a transaction that is rolled back.
    static std::function<void()> Undone(TDatabase &database, const std::function<void()> &write);

    QFile &m_log;
    QRandomGenerator m_random;
    quint32 m_seed;
};
