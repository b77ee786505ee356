#pragma once

#include "reports/treporttemplate.h"

#include <QString>

class TDatabase;

// The print layout the production progress window comes with (see TReadyTemplates).
class TProgressTemplates
{
public:
    // The report group of the progress list (rows: every order with its receipts, "d0").
    static constexpr int ProgressGroup = 9;
    static const QString ProgressTitle;

    // Landscape A4: order, product code, name and free texts S1 to S3 and S5, received and
    // returned quantities of every order, with the count and both sums.
    static TReportTemplate Progress();

    // Gives group 9 its ready layout when it has no template; answers how many were added.
    static int InstallMissing(TDatabase &database);
};
