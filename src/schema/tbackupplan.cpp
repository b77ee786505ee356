/*
 * Loads and saves the single row of table backup, and turns its type and stored folder into a
 * backup file path and a yes/no for a given day. Save writes the folder through
 * WithTrailingSeparator, and Folder undoes that form when reading, so Load, Save, Folder and
 * FileFor all agree on one stored spelling.
 */
#include "schema/tbackupplan.h"

#include "core/eerror.h"
#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"

#include <QDir>
#include <QSqlQuery>

TBackupPlan TBackupPlan::Load(TDatabase &database)
{
    TBackupPlan plan;
    QSqlQuery query = database.Select(QStringLiteral("select TypeId, BackDir from [backup]"));
    // Only the first row is read; with no row the defaults stay, Never and an empty folder, which
    // Folder maps to the data folder.
    if (query.next()) {
        plan.TypeId = query.value(0).toInt();
        plan.BackDir = query.value(1).toString();
    }
    return plan;
}

void TBackupPlan::Save(TDatabase &database) const
{
    const TDBParameters values{{QStringLiteral("TypeId"), TypeId}, {QStringLiteral("BackDir"), WithTrailingSeparator(BackDir)}};
    TTransaction transaction(database);
    // The table holds one row; a database that lost it gets it back rather than a save that
    // changes nothing.
    if (database.ExecSQL(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"), values) == 0
        && database.ExecSQL(QStringLiteral("insert into [backup](TypeId, BackDir) values(:TypeId,:BackDir)"), values) != 1)
        throw EError(QStringLiteral("备份设置没有保存."));
    transaction.Commit();
}

QString TBackupPlan::WithTrailingSeparator(const QString &folder)
{
    const QString trimmed = folder.trimmed();
    if (trimmed.endsWith(u'\\') || trimmed.endsWith(u'/'))
        return trimmed;
    // Examples: " D:\data " trims to "D:\data", which holds only backslashes, so it becomes
    // "D:\data\"; "/srv/bak" becomes "/srv/bak/"; an empty folder becomes "\".
    if (trimmed.isEmpty() || (trimmed.contains(u'\\') && !trimmed.contains(u'/')))
        return trimmed + u'\\';
    return trimmed + u'/';
}

QString TBackupPlan::Folder() const
{
    // An empty folder is stored as "\" alone.
    const QString stored = BackDir.trimmed();
    if (stored.isEmpty() || stored == QLatin1String("\\"))
        return TAppPaths::DataFolder();
    QString folder = stored;
    folder.replace(u'\\', u'/');
    // A relative folder resolves against the data folder, so "bak\" becomes <data>/bak; an
    // absolute folder is kept as it is.
    return QDir(TAppPaths::DataFolder()).absoluteFilePath(QDir::cleanPath(folder));
}

QString TBackupPlan::FileFor(const QDate &day) const
{
    return QDir(Folder()).filePath(QStringLiteral("bak%1.bak").arg(day.toString(QStringLiteral("yyyyMMdd"))));
}

bool TBackupPlan::DueOn(const QDate &day) const
{
    // Any TypeId outside the three listed cases, Never included, asks for no backup.
    switch (TypeId) {
    case EveryExit:
        return true;
    case Mondays:
        return day.dayOfWeek() == Qt::Monday;
    case FirstOfMonth:
        return day.day() == 1;
    default:
        return false;
    }
}
