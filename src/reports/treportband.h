#pragma once

#include "reports/treportobject.h"

#include <QList>
#include <QString>

// A horizontal strip of a page, printed once, per page or per row of a data set depending on
// its kind. A data band prints once per row of its data set; the data header and footer with
// the same data set name print before and after its rows.
struct TReportBand
{
    enum TKind { bkReportTitle, bkPageHeader, bkDataHeader, bkData, bkDataFooter, bkReportSummary, bkPageFooter };

    // "报表标题区", "页眉区", "数据头区", "数据区", "数据尾区", "报表汇总区", "页脚区".
    static QString KindName(TKind kind);

    TKind Kind = bkData;
    double Height = 10;
    // Data bands and their headers and footers: "d0", "d1", …
    QString DataSet;
    // Data header: printed again at the top of every page the rows continue on.
    bool ReprintOnNewPage = true;
    QList<TReportObject> Objects;

    bool operator==(const TReportBand &other) const = default;
};
