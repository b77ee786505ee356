#pragma once

#include "reports/tpreparedreport.h"
#include "reports/treportsources.h"
#include "reports/treporttemplate.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TReportData;
class TReportViewer;

// One printing job: the data sets a screen hands over, the report variables, and the template
// of table `report` being previewed or designed. Templates are stored whole as the bytes of
// report.Fr3File (docs/report-format.md).
class TRep
{
public:
    TRep();
    virtual ~TRep();
    TRep(const TRep &) = delete;
    TRep &operator=(const TRep &) = delete;

    // Who opens the preview and the designer; not owned.
    void SetViewer(TReportViewer *viewer) { m_viewer = viewer; }

    // A variable without a name is ignored; an empty value is kept as " ".
    void AddVariable(const QString &name, const QString &value);
    // The n-th data set, counting from 0, is called "d<n>" in the templates. The data sets are
    // not owned and must outlive the report.
    void AddDataSets(const QList<TDataSet *> &dataSets);

    // Replaces the template by the one stored under `id` (an empty page when the row holds no
    // definition or is gone) and makes `id` the template that SaveTemplate writes.
    void LoadTemplate(int id);
    // Writes the template to the row of its id. A row deleted meanwhile is inserted again with
    // the group and title it was loaded with, so the work shows in its print window again.
    void SaveTemplate();
    // Adds an empty template to a report group; answers its Id.
    int NewTemplate(const QString &title, int groupId);
    void RenameTemplate(int id, const QString &title);
    void DeleteTemplate(int id);

    virtual void Preview(int id);
    virtual void Design(int id);

    // The id of the template loaded last, and the title it had then.
    int TemplateId() const { return m_id; }
    const QString &Title() const { return m_title; }
    const TReportTemplate &Template() const { return m_template; }
    // Opening a file in the designer: the template keeps its id, so saving overwrites its row.
    void SetTemplate(const TReportTemplate &report) { m_template = report; }
    const TReportSources &Sources() const { return m_sources; }
    // The template filled with the data handed over.
    TPreparedReport Prepare(const TReportTemplate &report) const;

private:
    TReportViewer &Viewer() const;
    static void ShowingErrors(const std::function<void()> &command);

    TReportSources m_sources;
    std::vector<std::unique_ptr<TReportData>> m_data;
    TReportTemplate m_template = TReportTemplate::Empty();
    int m_id = 0;
    // Of the row the template was loaded from: a deleted row is inserted again with them.
    QVariant m_groupId;
    QString m_title;
    TReportViewer *m_viewer = nullptr;
};
