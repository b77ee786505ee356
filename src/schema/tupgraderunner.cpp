#include "schema/tupgraderunner.h"

#include "core/edatabaseerror.h"
#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tprompter.h"
#include "core/tsqllexer.h"
#include "core/ttransaction.h"
#include "schema/tbackup.h"
#include "schema/tbackupplan.h"
#include "schema/tmdbreader.h"
#include "schema/tolddatabase.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

TUpgradeRunner::TUpgradeRunner(TDatabase &database)
    : m_database(database), m_reader([](const QString &file) { return TMdbReader::Read(file); })
{
}

// Walks the lexer's tokens and skips spaces. For example, "delete from t; " passes, because only
// spaces follow the semicolon. "select 1; select 2" is refused as two statements. "Begin
// transaction" is refused because its first word, lower-cased, is in the list.
QString TUpgradeRunner::StatementRefusal(const QString &line)
{
    static const QStringList transactionWords = {QStringLiteral("begin"),   QStringLiteral("commit"),    QStringLiteral("end"),
                                                 QStringLiteral("rollback"), QStringLiteral("savepoint"), QStringLiteral("release"),
                                                 QStringLiteral("vacuum"),  QStringLiteral("detach"),    QStringLiteral("abort"),
                                                 QStringLiteral("start")};
    bool first = true;
    bool ended = false;
    for (const TSqlToken &token : TSqlLexer::Split(line)) {
        if (token.kind == TSqlToken::Space)
            continue;
        // Any token after a semicolon means a second statement, even another semicolon.
        if (ended)
            return QStringLiteral("一行只能写一条语句.");
        if (token.kind == TSqlToken::Symbol && token.text == QLatin1String(";")) {
            ended = true;
            continue;
        }
        // Only the first word is checked, so a listed word such as end later in a statement does
        // not refuse it.
        if (first && token.kind == TSqlToken::Word && transactionWords.contains(token.text.toLower()))
            return QStringLiteral("升级脚本在一个事务中运行, 不能使用 %1.").arg(token.text.toUpper());
        first = false;
    }
    return QString();
}

QString TUpgradeRunner::Replace(const QString &statement, const QString &dir, const QString &mdb)
{
    // Quotes are doubled before the case-insensitive replace, so a folder C:\it's becomes C:\it''s
    // and '%dir' stays one literal.
    QString quotedDir = dir;
    quotedDir.replace(u'\'', QStringLiteral("''"));
    QString quotedMdb = mdb;
    quotedMdb.replace(u'\'', QStringLiteral("''"));
    return QString(statement)
        .replace(QStringLiteral("%dir"), quotedDir, Qt::CaseInsensitive)
        .replace(QStringLiteral("%mdb"), quotedMdb, Qt::CaseInsensitive);
}

bool TUpgradeRunner::RunScript(const QString &text, TMode mode)
{
    if (text.isEmpty()) {
        ShowInfo(QStringLiteral("升级文件为空白"));
        return false;
    }
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const QString first = lines.first();
    // The suffix test is case-sensitive, so a first line ending in .MDB opens no Access file.
    const bool access = first.endsWith(QLatin1String(".mdb"));
    const QString dir = QDir::toNativeSeparators(TAppPaths::DataFolder());
    const QString mdb = QDir::toNativeSeparators(QDir(TAppPaths::DataFolder()).filePath(QString(first).replace(u'\\', u'/')));
    if (access && !QFileInfo(mdb).isFile()) {
        ShowInfo(QStringLiteral("旧版数据库文件不存在:") + mdb);
        return false;
    }
    auto isStatement = [](const QString &line) {
        return !line.trimmed().isEmpty() && !line.startsWith(QLatin1String("//")) && !line.startsWith(QLatin1String("msg:"))
               && !line.startsWith(QLatin1String("cnf:"));
    };
    // Checked before anything runs, so a refused line changes nothing.
    for (int i = 1; i < lines.size(); ++i) {
        const QString refusal = isStatement(lines[i]) ? StatementRefusal(lines[i]) : QString();
        if (!refusal.isEmpty()) {
            ShowInfo(QStringLiteral("脚本第 %1 行不能运行: %2\r\n%3").arg(i + 1).arg(refusal, lines[i]));
            return false;
        }
    }
    if (m_progress)
        m_progress(0, int(lines.size()));

    try {
        // The backup is written before the transaction opens, into the plan's folder as bak,
        // today's yyyyMMdd and -upgrade.bak; an EError thrown there is reported below and no line
        // runs.
        if (mode == Upgrade) {
            TBackupPlan plan = TBackupPlan::Load(m_database);
            TBackup(m_database).BackupTo(
                QDir(plan.Folder()).filePath(QStringLiteral("bak%1-upgrade.bak").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
        }
        TOldDatabase old(m_database);
        if (access)
            old.Open(m_reader(QDir::fromNativeSeparators(mdb)));
        TTransaction transaction(m_database);
        for (int i = 1; i < lines.size(); ++i) {
            if (m_progress)
                m_progress(i, int(lines.size()));
            const QString &line = lines[i];
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("//")))
                continue;
            if (line.startsWith(QLatin1String("msg:"))) {
                TPrompter::Current()->Information(QStringLiteral("\r\n") + line.mid(4));
                continue;
            }
            if (line.startsWith(QLatin1String("cnf:"))) {
                // Declining the question returns before Commit, so the statements already run stay
                // uncommitted.
                if (!TPrompter::Current()->Warning(QStringLiteral("\r\n") + line.mid(4)))
                    return false;
                continue;
            }
            const QString statement = Replace(line, dir, mdb);
            try {
                m_database.Execute(statement);
            } catch (const EDatabaseError &error) {
                TPrompter::Current()->Information(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n%1\r\n附当时语句是:%2")
                                                      .arg(error.ProviderMessage(), statement));
                return false;
            }
        }
        // A test run stops here, with no schema check and no Commit.
        if (mode == Test)
            return true;
        const QStringList problems = TSchemaChecker::Check(m_database, TSchema::Current());
        if (!problems.isEmpty()) {
            ShowInfo(QStringLiteral("升级后的数据库缺少本程序需要的表、视图或列, 升级已全部撤销:\r\n%1").arg(problems.join(QStringLiteral("\r\n"))));
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const EError &error) {
        ShowInfo(error.Message());
        return false;
    }
}
