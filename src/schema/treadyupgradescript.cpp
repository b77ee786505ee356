/*
 * Builds the ready upgrade script as lines joined with CR LF. The lines are the old file name, a
 * comment line and a confirmation prompt. Then come one delete per carried table in reverse table
 * order and one insert-select per carried table in table order. A closing message ends it.
 */
#include "schema/treadyupgradescript.h"

#include "core/tsqlitedialect.h"

bool TReadyUpgradeScript::Carries(const QString &table)
{
    // Both comparisons ignore letter case, so a table named "Upgrade" or "UPGRADE" is left out as
    // well.
    return table.compare(TSqliteDialect::OwnDatabaseTable(), Qt::CaseInsensitive) != 0
           && table.compare(QLatin1String("upgrade"), Qt::CaseInsensitive) != 0;
}

QString TReadyUpgradeScript::Text(const QList<TSchema::TTable> &tables)
{
    QStringList lines = {OldFileName(),
                         QStringLiteral("// 把旧版 Access 数据库(放在程序目录下,文件名见第一行)中的全部资料搬到当前数据库."),
                         QStringLiteral("cnf:当前数据库中的资料将全部被旧版数据库中的资料替换, 是否继续?")};
    // Users before what they use: deleted in reverse order, filled in table order.
    for (auto table = tables.crbegin(); table != tables.crend(); ++table) {
        if (Carries(table->Name))
            lines << QStringLiteral("delete from %1").arg(table->Name);
    }
    for (const TSchema::TTable &table : tables) {
        if (!Carries(table.Name))
            continue;
        QStringList columns;
        for (const TSchema::TColumn &column : table.Columns)
            columns << QStringLiteral("[%1]").arg(column.Name);
        const QString list = columns.join(QStringLiteral(", "));
        // %2 appears twice in the pattern and arg fills both with the same bracketed list, so each
        // column is copied into the column of the same name.
        lines << QStringLiteral("insert into %1 (%2) select %2 from old.%1").arg(table.Name, list);
    }
    lines << QStringLiteral("msg:旧版数据已经搬入. 旧版操作员的密码在其第一次登录时改为加密保存.");
    return lines.join(QStringLiteral("\r\n"));
}
