#pragma once

class TRep;

// Shows a report's windows. The report object holds the template and the data and stays free
// of widgets; the program gives it the viewer that opens the preview and the designer, tests
// give it one that records what was asked.
class TReportViewer
{
public:
    virtual ~TReportViewer() = default;

    // Fills the report's template with its data and shows the pages until the operator closes
    // the preview, from which the pages are printed and exported.
    virtual void Preview(TRep &report) = 0;
    // Opens the designer on the report's template and returns when it is closed.
    virtual void Design(TRep &report) = 0;
};
