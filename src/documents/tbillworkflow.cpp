#include "documents/tbillworkflow.h"

#include "core/tdatabase.h"
#include "core/tnextid.h"
#include "documents/tnewbillcode.h"

#include <QSqlQuery>

TBillWorkflow::TBillWorkflow(TDatabase &database, TBillTables tables) : m_database(database), m_tables(std::move(tables))
{
}

int TBillWorkflow::LastBillId()
{
    return ReadId(QStringLiteral("select max(Id) from %1").arg(m_tables.Master), 0);
}

int TBillWorkflow::PriorBillId(int id)
{
    return ReadId(QStringLiteral("select max(Id) from %1 where Id<:Id").arg(m_tables.Master), id);
}

int TBillWorkflow::NextBillId(int id)
{
    return ReadId(QStringLiteral("select min(Id) from %1 where Id>:Id").arg(m_tables.Master), id);
}

int TBillWorkflow::ReadId(const QString &sql, int id)
{
    QSqlQuery query = sql.contains(QLatin1String(":Id")) ? m_database.Select(sql, {{QStringLiteral("Id"), id}})
                                                         : m_database.Select(sql);
    return query.next() ? query.value(0).toInt() : 0;
}

TBillWorkflow::TNewMaster TBillWorkflow::AllocateMaster(const QDateTime &serverNow)
{
    const int id = NextId(m_database, m_tables.Master);
    return {id, NewBillCode(m_database, m_tables.Prefix, m_tables.Master, serverNow)};
}

int TBillWorkflow::NextLineId(int previousLineId)
{
    return previousLineId == 0 ? NextId(m_database, m_tables.Lines, QStringLiteral("dlId")) : previousLineId + 1;
}

QString TBillWorkflow::ChangeRefusal(int id, const QString &action)
{
    QSqlQuery query = m_database.Select(QStringLiteral("select Checkman from %1 where Id=:Id").arg(m_tables.Master),
                                        {{QStringLiteral("Id"), id}});
    if (!query.next())
        return QStringLiteral("记录已经被其他用户删除.");
    return QStringLiteral("单据已经被其他用户%1审核,不允许%2.").arg(query.value(0).toString(), action);
}

QList<int> TBillWorkflow::StoredLineIds(int mastId)
{
    QSqlQuery query = m_database.Select(
        QStringLiteral("select dlId from %1 where MastId=:MastId order by dlId").arg(m_tables.Lines),
        {{QStringLiteral("MastId"), mastId}});
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

bool TBillWorkflow::DeleteLine(int mastId, int dlId)
{
    // The document in the condition: line keys are reused after a delete, so a stale key may
    // name another document's line by now.
    return m_database.ExecSQL(QStringLiteral("delete from %1 where dlId=:dlId and MastId=:MastId").arg(m_tables.Lines),
                              {{QStringLiteral("dlId"), dlId}, {QStringLiteral("MastId"), mastId}})
           == 1;
}

bool TBillWorkflow::WriteAudit(int id, const QString &oldCheckman, const QString &newCheckman,
                               const QDateTime &checkTime)
{
    if (!newCheckman.isEmpty())
        return m_database.ExecSQL(
                   QStringLiteral("update %1 set Checkman=:Checkman, CheckTime=:CheckTime where Id=:Id and Checkman is null")
                       .arg(m_tables.Master),
                   {{QStringLiteral("Checkman"), newCheckman},
                    {QStringLiteral("CheckTime"), checkTime},
                    {QStringLiteral("Id"), id}})
               == 1;
    return m_database.ExecSQL(
               QStringLiteral("update %1 set Checkman=null, CheckTime=null where Id=:Id and Checkman=:Checkman")
                   .arg(m_tables.Master),
               {{QStringLiteral("Id"), id}, {QStringLiteral("Checkman"), oldCheckman}})
           == 1;
}
