#pragma once

#include "reports/treportsources.h"
#include "reports/treporttable.h"
#include "reports/treporttemplate.h"

// A delivery note as a document screen prints it: the header row as "d0", its lines as "d1"
// and the company's variables, with a template that uses every kind of band.
class TDeliveryNote
{
public:
    explicit TDeliveryNote(int lines);
    TDeliveryNote(const TDeliveryNote &) = delete;
    TDeliveryNote &operator=(const TDeliveryNote &) = delete;

    static TReportTemplate Template();
    // Line `row` (from 0): code "M0001"…, amount Fund.
    static QString LineCode(int row);
    static double LineFund(int row);

    TReportTable Header;
    TReportTable Lines;
    TReportSources Sources;
};
