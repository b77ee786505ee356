/*
 * Opens the running program's report windows, each modal over the active window. Preview prepares
 * the report under a wait cursor and then shows the prepared pages. Design opens the designer on
 * the report and returns when it is closed.
 */
#include "reports/ui/tqtreportviewer.h"

#include "core/ui/twaitcursor.h"
#include "reports/trep.h"
#include "reports/ui/treportdesignerfrm.h"
#include "reports/ui/treportpreviewfrm.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void TQtReportViewer::Preview(TRep &report)
{
    TPreparedReport prepared;
    {
        // The wait cursor lasts only while the report is prepared and is gone before the modal
        // preview opens.
        const TWaitCursor wait;
        prepared = report.Prepare(report.Template());
    }
    TReportPreviewFrm preview(prepared, report.Title(), QApplication::activeWindow());
    preview.exec();
}

void TQtReportViewer::Design(TRep &report)
{
    QList<QPointer<QWidget>> onTop;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (window->windowFlags() & Qt::WindowStaysOnTopHint)) {
            onTop.append(window);
            // In Qt, changing a window flag hides the window, so it is shown again.
            window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            window->show();
        }
    }
    // The destructor puts the flag back even when the designer throws; QPointer skips windows that
    // were destroyed while the designer was open.
    struct TRestore
    {
        QList<QPointer<QWidget>> &windows;
        ~TRestore()
        {
            for (QWidget *window : windows) {
                if (window) {
                    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                    window->show();
                }
            }
        }
    } restore{onTop};
    TReportDesignerFrm designer(&report, QApplication::activeWindow());
    designer.exec();
}
