#pragma once

#include "reports/treporttemplate.h"

#include <QString>

class TDatabase;

// The print layouts the document editors come with (see TReadyTemplates): one slip per kind,
// over the header ("d0", TBillHeaderSet) and the lines ("d1") of the document on screen, with
// the company, the number, date and direction on every page, the lines with their totals, the
// signatures of writer and auditor, and page numbers.
class TDocumentTemplates
{
public:
    static constexpr int IssuesGroup = 3;
    static constexpr int ProductReceiptsGroup = 4;
    static constexpr int ReceiptsGroup = 10;
    static const QString IssueTitle;
    static const QString ProductReceiptTitle;
    static const QString ReceiptTitle;

    // The order's product in the header; code, name, S1, S2 of each material.
    static TReportTemplate Issue();
    // Each line's order and product.
    static TReportTemplate ProductReceipt();
    // The receipt type in the header; each material and the requisition it fulfils.
    static TReportTemplate Receipt();

    // Gives each of the three groups that has no template its ready one; answers how many were added.
    static int InstallMissing(TDatabase &database);
};
