#pragma once

#include "reports/treporttemplate.h"

#include <QString>

class TDatabase;

// The print layouts the materials and products lists come with (see TReadyTemplates).
class TMasterDataTemplates
{
public:
    // The report groups of the materials list (rows: the materials shown, "d0") and of the
    // products list (the products shown, "d0", and the BOM of the current product, "d1").
    static constexpr int MaterialsGroup = 5;
    static constexpr int ProductsGroup = 6;
    static const QString MaterialsTitle;
    static const QString ProductsTitle;

    // Landscape A4: code, name, the free texts S1 to S4, unit, price, stock and note of every
    // material, with the count and the stock sum. A price the operator may not see prints empty.
    static TReportTemplate Materials();
    // The product list, then the BOM lines of the current product with their count:
    // the engine runs each data set through once, so the BOM is one table after the list rather
    // than one per product.
    static TReportTemplate Products();

    // Gives each of the two groups that has no template its ready one; answers how many were added.
    static int InstallMissing(TDatabase &database);
};
