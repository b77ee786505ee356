#pragma once

#include "reports/trep.h"
#include "reports/treportviewer.h"

#include <QList>

// Stands in for the preview and the designer: records the template each was opened on.
class TRecordingViewer : public TReportViewer
{
public:
    struct TCall
    {
        bool Design = false;
        int Id = 0;
        TReportTemplate Template;
    };

    void Preview(TRep &report) override { Calls.append({false, report.TemplateId(), report.Template()}); }
    void Design(TRep &report) override { Calls.append({true, report.TemplateId(), report.Template()}); }

    QList<TCall> Calls;
};
