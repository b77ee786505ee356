#pragma once

#include "reports/tpreparedreport.h"

#include <QDateTime>

class TReportSources;
struct TReportTemplate;

// Fills a template with what a screen handed over and lays it out on paper pages. Each
// template page starts a new paper page; on it the report title comes first, then the page
// header, then for every data band in template order its header, one band per row and its
// footer, then the report summary; the page footer sits at the bottom of every page. A band
// that does not fit starts a new page, where the page header and a data header marked for
// it are printed again. Band heights are fixed, so the layout needs no fonts.
class TReportEngine
{
public:
    // Throws EReportError when the template names something that was not handed over or its
    // bands do not fit together (two page headers, a data header without its data band…).
    static TPreparedReport Prepare(const TReportTemplate &report, const TReportSources &sources,
        const QDateTime &now = QDateTime::currentDateTime());
};
