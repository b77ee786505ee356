#include "reports/treadytemplates.h"

#include "core/tdatabase.h"
#include "core/tnextid.h"
#include "core/ttransaction.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

bool GroupIsEmpty(TDatabase &database, int groupId)
{
    QSqlQuery query =
        database.Select(QStringLiteral("select count(*) from report where GrpId=:GrpId"), {{QStringLiteral("GrpId"), groupId}});
    return query.next() && query.value(0).toInt() == 0;
}

} // namespace

int TReadyTemplates::InstallMissing(TDatabase &database, const QList<TLayout> &layouts)
{
    // The usual start finds every group in use and takes no writer's lock at all.
    if (std::none_of(layouts.begin(), layouts.end(), [&](const TLayout &layout) { return GroupIsEmpty(database, layout.Group); }))
        return 0;
    TTransaction transaction(database);
    // Taking the first free id takes the lock every writer of new templates waits for, before
    // the groups are looked at.
    int id = NextId(database, QStringLiteral("report"));
    int added = 0;
    for (const TLayout &layout : layouts) {
        if (!GroupIsEmpty(database, layout.Group))
            continue;
        database.Execute(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GrpId,:Title,:Fr3File)"),
                         {{QStringLiteral("Id"), id}, {QStringLiteral("GrpId"), layout.Group}, {QStringLiteral("Title"), layout.Title}},
                         {{QStringLiteral("Fr3File"), layout.Make().ToBytes()}});
        ++id;
        ++added;
    }
    transaction.Commit();
    return added;
}
