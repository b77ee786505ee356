#pragma once

#include "schema/tmdbreader.h"

#include <QString>
#include <functional>

class TDatabase;

// Runs an upgrade script (RunScript): line 1 names the old database and is never run; every
// further line is skipped when blank, is a comment ("//"), a message ("msg:"), a question
// ("cnf:", Cancel ends the run) or one statement, with "%dir" and "%mdb" replaced. When line 1
// ends in ".mdb" the old Access file is read (never written) and its tables are reached as
// old.<table>. The whole run is one transaction.
class TUpgradeRunner
{
public:
    enum TMode {
        // "升级": a backup first, the schema checked before the commit.
        Upgrade,
        // "测试": everything runs and is rolled back.
        Test,
    };
    // The progress bar: its maximum (the number of lines) and then each line's number from 0.
    using TProgress = std::function<void(int position, int maximum)>;

    explicit TUpgradeRunner(TDatabase &database);

    // How the old Access file is read; mdbtools unless replaced (tests hand over tables).
    using TReader = std::function<QList<TMdbReader::TTable>(const QString &file)>;

    void SetProgress(TProgress progress) { m_progress = std::move(progress); }
    void SetReader(TReader reader) { m_reader = std::move(reader); }
    // Every message of the run is shown here; false when the run failed or was cancelled.
    bool RunScript(const QString &text, TMode mode);

    // Why a statement line cannot run, empty when it can: one statement per line, and none
    // that ends or opens a transaction (the run's own would end with it).
    static QString StatementRefusal(const QString &line);
    // "%dir" and "%mdb" in any letter case, with quotes in the paths doubled so that a folder
    // named with "'" stays inside its string literal.
    static QString Replace(const QString &statement, const QString &dir, const QString &mdb);

private:
    TDatabase &m_database;
    TProgress m_progress;
    TReader m_reader;
};
