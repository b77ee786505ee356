#pragma once

#include <QString>

// A material the running production orders need more of than is in stock and on its way, with
// what is missing: what a purchase requisition for it is raised from.
struct RShortage
{
    int MaterialId = 0;
    QString Code;
    QString Name;
    QString S1;
    // The unit.
    QString S5;
    // Positive: the requirement less stock and quantity in transit.
    double Qty = 0;
};
