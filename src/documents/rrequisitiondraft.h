#pragma once

#include <QString>

// One requisition to be raised for a material found short: what the confirmation list shows
// and the quantity the operator settles on.
struct RRequisitionDraft
{
    int MaterialId = 0;
    QString MaterialCode;
    QString MaterialName;
    QString MaterialS1;
    // The material's unit (its S5).
    QString MaterialUnit;
    double Qty = 0;
};
