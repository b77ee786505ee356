#pragma once

#include "reports/treporttemplate.h"

#include <QList>
#include <QString>

class TDatabase;

// Print layouts a window comes with, so that "打印" works before anyone has designed one. A ready
// layout goes only into a report group that holds no template at all, never beside or over one
// an operator made; emptying a group brings its ready layout back at the next start.
class TReadyTemplates
{
public:
    struct TLayout
    {
        int Group;
        QString Title;
        // Built when installed, so that it carries the column captions of that moment.
        TReportTemplate (*Make)();
    };

    // Gives each group of `layouts` that has no template its ready one, in one transaction under
    // the lock new report ids are taken with, so two workstations starting together add one
    // copy. Answers how many were added.
    static int InstallMissing(TDatabase &database, const QList<TLayout> &layouts);
};
