/*
 * Checks a database left by a killed path run against the log that run wrote, with one method per
 * path. The constructor keeps the rest of each complete log line under its first word; a later
 * line with the same word replaces an earlier one. Logged fetches a line, and Done tells whether
 * "done" reached the log. Each check accepts the state before the write or after it, and once
 * "done" is logged it faults on the before state. Faults come back as texts; an empty list means
 * the state fits.
 */
#include "tpathcheck.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "schema/tbackup.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "tfingerprint.h"
#include "tpathrun.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

TPathCheck::TPathCheck(TDatabase &database, const QString &log) : m_database(database)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("无法读取日志 %1").arg(log));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        // A line cut short by the kill says nothing.
        if (!line.endsWith(QLatin1Char('\n')))
            break;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        // For example, "import DR7 500" is stored as "DR7 500" under "import", and "begin import"
        // as "import" under "begin".
        m_lines[line.left(space)] = line.mid(space + 1).trimmed();
    }
}

QString TPathCheck::Logged(const QString &word) const
{
    // Throwing here keeps a check from running against an empty expectation.
    if (!m_lines.contains(word))
        throw EError(QStringLiteral("日志中没有 %1 一行.").arg(word));
    return m_lines.value(word);
}

QStringList TPathCheck::Import() const
{
    // The logged value "DR7 500" gives the prefix DR7 and 500 rows, and the query counts codes
    // that match "DR7-%".
    const QStringList logged = Logged(QStringLiteral("import")).split(QLatin1Char(' '));
    const qint64 rows = logged.value(1).toLongLong();
    QSqlQuery stored = m_database.Select(QStringLiteral("select count(*), count(distinct Code) from Materials where Code like :Codes"),
                                         {{QStringLiteral("Codes"), logged.value(0) + QStringLiteral("-%")}});
    stored.next();
    const qint64 count = stored.value(0).toLongLong();
    QStringList faults;
    // None stored passes; a part passes nowhere. For example, 200 of 500 rows, or 500 rows with
    // only 499 distinct codes, is a fault. None stored is a fault only once "done" is logged.
    if ((count != 0 && count != rows) || stored.value(1).toLongLong() != count)
        faults << QStringLiteral("导入了 %1 行中的 %2 行(编号 %3 个不同)").arg(rows).arg(count).arg(stored.value(1).toLongLong());
    else if (Done() && count != rows)
        faults << QStringLiteral("导入已完成, 表中却没有导入的 %1 行").arg(rows);
    return faults;
}

QStringList TPathCheck::Batch() const
{
    // The log holds "batch <old> <new>": the S1 value before the write and the value it sets.
    const QStringList logged = Logged(QStringLiteral("batch")).split(QLatin1Char(' '));
    const QString before = logged.value(0);
    const QString after = logged.value(1);
    const TDBParameters codes{{QStringLiteral("Codes"), TPathRun::BatchCodePrefix() + QLatin1Char('%')}};
    // This groups the selected materials (PL- codes with an Id not divisible by 3) by S1, with
    // NULL read as an empty string.
    QSqlQuery selected = m_database.Select(
        QStringLiteral("select coalesce(S1,''), count(*) from Materials where Code like :Codes and Id % 3 <> 0 group by coalesce(S1,'')"), codes);
    QStringList values;
    QStringList shown;
    while (selected.next()) {
        values << selected.value(0).toString();
        shown << QStringLiteral("%1 (%2 行)").arg(values.last()).arg(selected.value(1).toInt());
    }
    QStringList faults;
    // There must be exactly one group, holding the old or the new value. A mix of groups, or no
    // selected material at all, is a fault that lists each value with its row count. The
    // short-circuit keeps values[0] from being read when the list is empty.
    if (values.size() != 1 || (values[0] != before && values[0] != after))
        faults << QStringLiteral("选中的原料应都是 %1 或都是 %2, 实为: %3").arg(before, after, shown.join(QStringLiteral(", ")));
    else if (Done() && values[0] != after)
        faults << QStringLiteral("批量修改已完成, 选中的原料却仍是 %1").arg(values[0]);
    // The unselected PL- materials, those with an Id divisible by 3, must still hold Untouched.
    QSqlQuery others = m_database.Select(
        QStringLiteral("select count(*) from Materials where Code like :Codes and Id % 3 = 0 and coalesce(S1,'') <> :Untouched"),
        {codes[0], {QStringLiteral("Untouched"), TPathRun::Untouched()}});
    others.next();
    if (others.value(0).toInt() > 0)
        faults << QStringLiteral("%1 种未选中的原料被改动了").arg(others.value(0).toInt());
    return faults;
}

QStringList TPathCheck::Backup(const QString &target, TDatabase &scratch) const
{
    // The source is compared with the print logged before the write, so each difference reads
    // "name: now / before".
    const TFingerprint before = TFingerprint::Parse(Logged(QStringLiteral("before")));
    QStringList faults;
    for (const QString &difference : TFingerprint::Take(m_database).Differences(before))
        faults << QStringLiteral("备份改动了源数据库: ") + difference;
    faults << TSchemaChecker::Check(m_database, TSchema::Current());
    // A missing target passes unless "done" was logged. Either way there is nothing to restore.
    if (!QFileInfo::exists(target)) {
        if (Done())
            faults << QStringLiteral("备份已完成, 备份文件却不存在");
        return faults;
    }
    try {
        // A target that cannot be restored ends the check with this fault, since there is nothing
        // to compare.
        TBackup(scratch).RestoreFrom(target);
    } catch (const EError &error) {
        return faults << QStringLiteral("备份文件不能用来恢复: ") + error.Message();
    }
    // The restored copy must be undamaged, match the schema, and equal the source's print from
    // before the write.
    faults << TSchemaChecker::Damage(scratch) << TSchemaChecker::Check(scratch, TSchema::Current());
    for (const QString &difference : TFingerprint::Take(scratch).Differences(before))
        faults << QStringLiteral("备份与源数据库不同: ") + difference;
    return faults;
}

QStringList TPathCheck::Clear(bool everything) const
{
    // Builds the print a finished clear should leave, starting from the print before the write.
    const TFingerprint before = TFingerprint::Parse(Logged(QStringLiteral("before")));
    TFingerprint cleared = before;
    QStringList tables{QStringLiteral("materialsindl"), QStringLiteral("materialsin"),  QStringLiteral("materialsoutdl"),
                       QStringLiteral("materialsout"),  QStringLiteral("productsindl"), QStringLiteral("productsin"),
                       QStringLiteral("touchans")};
    // Clearing everything also empties the master data and zeroes all four stock figures.
    if (everything)
        tables << QStringLiteral("productbom") << QStringLiteral("products") << QStringLiteral("materials");
    for (const QString &table : tables)
        cleared.SetRows(table, 0);
    if (everything) {
        for (const QString &figure : {QStringLiteral("stock"), QStringLiteral("weighted"), QStringLiteral("stocked"), QStringLiteral("apps")})
            cleared.SetFigure(figure, 0);
    } else {
        // One opening receipt carries every stock that is not zero.
        const qint64 stocked = qRound64(before.Figure(QStringLiteral("stocked")));
        cleared.SetRows(QStringLiteral("materialsin"), stocked > 0 ? 1 : 0);
        cleared.SetRows(QStringLiteral("materialsindl"), stocked);
    }
    const TFingerprint now = TFingerprint::Take(m_database);
    const QStringList fromCleared = now.Differences(cleared);
    // The check passes if the data matches the cleared print. Until "done" is logged, matching the
    // print from before also passes. Faults list only the differences from the cleared print,
    // under a heading that depends on Done.
    if (fromCleared.isEmpty() || (!Done() && now.Differences(before).isEmpty()))
        return {};
    QStringList faults{Done() ? QStringLiteral("清除已完成, 数据却与清除后应有的不同:") : QStringLiteral("数据既不是清除前的, 也不是清除后的:")};
    for (const QString &difference : fromCleared)
        faults << QStringLiteral("  ") + difference;
    return faults;
}
