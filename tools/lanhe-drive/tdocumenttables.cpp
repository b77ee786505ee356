/*
 * Names the master and line table of each of three document kinds, and checks each pair for broken
 * links. For each kind, one query counts masters that no line points to and lines whose MastId
 * names no master. Each count above zero becomes one fault text.
 */
#include "tdocumenttables.h"

#include "core/tdatabase.h"

#include <QSqlQuery>

const QList<TDocumentTables::TKind> &TDocumentTables::Kinds()
{
    // Orphans splices these names straight into its SQL, so they must stay plain table names.
    // Kinds returns one static list, built on its first call.
    static const QList<TKind> kinds{{QStringLiteral("materialsin"), QStringLiteral("materialsindl")},
                                    {QStringLiteral("materialsout"), QStringLiteral("materialsoutdl")},
                                    {QStringLiteral("productsin"), QStringLiteral("productsindl")}};
    return kinds;
}

QStringList TDocumentTables::Orphans(TDatabase &database)
{
    QStringList faults;
    for (const TKind &kind : Kinds()) {
        // %1 is the master and %2 the line table. The first column counts masters with no line
        // whose MastId equals their Id; the second counts lines whose MastId matches no master.
        // For example, two bare masters in materialsin give a fault naming materialsin with the
        // count 2.
        const QString orphans = QStringLiteral(
            "select (select count(*) from %1 m where not exists (select 1 from %2 d where d.MastId=m.Id)),"
            " (select count(*) from %2 d where not exists (select 1 from %1 m where m.Id=d.MastId))");
        QSqlQuery orphan = database.Select(orphans.arg(kind.Master, kind.Lines));
        orphan.next();
        if (orphan.value(0).toInt() > 0)
            faults << QStringLiteral("%1: %2 张单据没有明细").arg(kind.Master).arg(orphan.value(0).toInt());
        if (orphan.value(1).toInt() > 0)
            faults << QStringLiteral("%1: %2 行明细没有单据").arg(kind.Lines).arg(orphan.value(1).toInt());
    }
    return faults;
}
