#pragma once

#include "reports/treporttemplate.h"

#include <QString>

class TDatabase;

// The print layouts the production windows come with (see TReadyTemplates).
class TProductionTemplates
{
public:
    // The report groups of the production order list (the orders shown, rows of TouchanView,
    // "d0") and of the material requirement list (the requirement rows, "d0").
    static constexpr int OrdersGroup = 7;
    static constexpr int RequirementsGroup = 8;
    static const QString OrdersTitle;
    static const QString RequirementsTitle;

    // Landscape A4: product code, name and S1, start date, quantity, finished quantity, state
    // and note of every order, with the count and the quantity sums.
    static TReportTemplate Orders();
    // Landscape A4: code, name, S1, S2 and unit of every material with its requirement, stock,
    // transit and shortage, with the count and the shortage sum.
    static TReportTemplate Requirements();

    // Gives each of the two groups that has no template its ready one; answers how many were added.
    static int InstallMissing(TDatabase &database);
};
