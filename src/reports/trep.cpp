/*
 * Ties a screen's data sets and variables to one template stored in table report. LoadTemplate
 * reads a row into m_template and records its id, group and title. Preview and Design then hand
 * the whole object to the viewer, which calls Prepare to run the engine over a template and
 * m_sources. SaveTemplate writes back to the id recorded by the last load, so a load must come
 * before a save. Rows are created, renamed and deleted by id without touching the loaded template.
 * A report error raised while loading or viewing becomes a message followed by EAbort.
 */
#include "reports/trep.h"

#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/trecordset.h"
#include "core/ttransaction.h"
#include "reports/ereporterror.h"
#include "reports/tdatasetreportdata.h"
#include "reports/treportengine.h"
#include "reports/treportviewer.h"

TRep::TRep() = default;

TRep::~TRep() = default;

void TRep::AddVariable(const QString &name, const QString &value)
{
    m_sources.AddVariable(name, value);
}

void TRep::AddDataSets(const QList<TDataSet *> &dataSets)
{
    for (const TDataSet *dataSet : dataSets) {
        // m_data owns the adapters while m_sources only points at them. The adapter is pushed
        // first so that back() is the one just made, and the wrapped data set must stay alive as
        // long as this object.
        m_data.push_back(std::make_unique<TDataSetReportData>(dataSet));
        m_sources.AddDataSet(m_data.back().get());
    }
}

void TRep::LoadTemplate(int id)
{
    // Everything is reset before the query, so a missing row leaves an empty page under `id` with
    // no group and no title. If FromBytes throws, the id, group and title just read stay set and
    // the template stays empty.
    m_template = TReportTemplate::Empty();
    m_id = id;
    m_groupId.clear();
    m_title.clear();
    SharedRecordSet->Open(QStringLiteral("select * from report where Id=:Id"), {{QStringLiteral("Id"), id}});
    if (SharedRecordSet->IsEmpty())
        return;
    // Kept as the variant read, so SaveTemplate's insert can write it back unchanged.
    m_groupId = SharedRecordSet->FieldByName(QStringLiteral("GrpId"))->AsVariant();
    m_title = SharedRecordSet->FieldByName(QStringLiteral("Title"))->AsString();
    const QByteArray bytes = SharedRecordSet->FieldByName(QStringLiteral("Fr3File"))->AsBytes();
    if (!bytes.isEmpty())
        m_template = TReportTemplate::FromBytes(bytes);
}

void TRep::SaveTemplate()
{
    const TDBParameters id = {{QStringLiteral("Id"), m_id}};
    const TxDBParameters file = {{QStringLiteral("Fr3File"), m_template.ToBytes()}};
    TTransaction transaction(*Database);
    SharedRecordSet->Open(QStringLiteral("select 1 from report where Id=:Id"), id);
    // A row that is still there only gets its template bytes, which keeps a title renamed
    // meanwhile. A missing row is inserted again with the group and title of the load.
    if (!SharedRecordSet->IsEmpty())
        Database->Execute(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"), id, file);
    else
        Database->Execute(QStringLiteral("insert into report (Fr3File,Id,GrpId,Title)values(:Fr3File,:Id,:GrpId,:Title)"),
            id + TDBParameters{{QStringLiteral("GrpId"), m_groupId}, {QStringLiteral("Title"), m_title}}, file);
    // Commit is reached only when the existence check and the write both succeeded.
    transaction.Commit();
}

int TRep::NewTemplate(const QString &title, int groupId)
{
    TTransaction transaction(*Database);
    // The new row gets no Fr3File, so LoadTemplate opens it as an empty page.
    const int id = NextId(QStringLiteral("report"));
    Database->Execute(QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"),
        {{QStringLiteral("Id"), id}, {QStringLiteral("GroupId"), groupId}, {QStringLiteral("Title"), title}});
    transaction.Commit();
    return id;
}

void TRep::RenameTemplate(int id, const QString &title)
{
    Database->Execute(QStringLiteral("update report set Title=:Title where Id=:Id"),
        {{QStringLiteral("Title"), title}, {QStringLiteral("Id"), id}});
}

void TRep::DeleteTemplate(int id)
{
    Database->Execute(QStringLiteral("delete from report where Id=:Id"), {{QStringLiteral("Id"), id}});
}

void TRep::Preview(int id)
{
    ShowingErrors([&] {
        LoadTemplate(id);
        Viewer().Preview(*this);
    });
}

void TRep::Design(int id)
{
    ShowingErrors([&] {
        LoadTemplate(id);
        Viewer().Design(*this);
    });
}

void TRep::ShowingErrors(const std::function<void()> &command)
{
    // A template that cannot be read or filled is the operator's to mend: a plain message
    // says what is wrong, and the command ends.
    try {
        command();
    } catch (const EReportError &error) {
        ShowInfo(error.Message());
        throw EAbort();
    }
}

TPreparedReport TRep::Prepare(const TReportTemplate &report) const
{
    return TReportEngine::Prepare(report, m_sources);
}

TReportViewer &TRep::Viewer() const
{
    // With no viewer set, Preview and Design end through ShowingErrors with this message and
    // EAbort.
    if (!m_viewer)
        throw EReportError(QStringLiteral("本程序无法显示报表."));
    return *m_viewer;
}
