#include "reports/ui/printreport.h"

#include "core/tglobals.h"
#include "reports/tprojrep.h"
#include "reports/ui/tqtreportviewer.h"
#include "reports/ui/treporterfrm.h"
#include "users/toperator.h"
#include "users/trights.h"

#include <QApplication>

// Checks the print right before anything is built. It then gives the screen's data sets to a
// report that uses a local viewer, and shows the group's print window modally; templates can be
// designed only with the design right.
void PrintReport(const QList<TDataSet *> &dataSets, int groupId)
{
    CurrentOperator->CheckRight(TRights::Print);
    TProjRep report;
    TQtReportViewer viewer;
    report.SetViewer(&viewer);
    TReporterFrm form(QApplication::activeWindow());
    form.SetCanDesign(CurrentOperator->HasRight(TRights::DesignReports));
    report.AddDataSets(dataSets);
    form.SetGroupId(groupId);
    form.SetReper(&report);
    form.exec();
}
