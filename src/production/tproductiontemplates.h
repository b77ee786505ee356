#pragma once

#include "reports/treporttemplate.h"

#include <QString>

class TDatabase;

// The print layouts the production windows come with (see TReadyTemplates).
class TProductionTemplates
{
public:
    // The report groups of the production order list (the orders shown, rows of TouchanView,
    // "d0"), of the material requirement list (the requirement rows, "d0") and of the progress
    // list (every order with its receipts, "d0").
    static constexpr int OrdersGroup = 7;
    static constexpr int RequirementsGroup = 8;
    static constexpr int ProgressGroup = 9;
    static const QString OrdersTitle;
    static const QString RequirementsTitle;
    static const QString ProgressTitle;

    // Landscape A4: product code, name and S1, start date, quantity, finished quantity, state
    // and note of every order, with the count and the quantity sums.
    static TReportTemplate Orders();
    // Landscape A4: code, name, S1, S2 and unit of every material with its requirement, stock,
    // transit and shortage, with the count and the shortage sum.
    static TReportTemplate Requirements();
    // Landscape A4: order, product code, name and free texts S1 to S3 and S5, received and
    // returned quantities of every order, with the count and both sums.
    static TReportTemplate Progress();

    // Gives each of the three groups that has no template its ready one; answers how many were added.
    static int InstallMissing(TDatabase &database);
};
