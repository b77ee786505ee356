#pragma once

#include "reports/treportviewer.h"

// The viewer of the running program: the preview window and the designer, each modal over the
// active window.
class TQtReportViewer : public TReportViewer
{
public:
    void Preview(TRep &report) override;
    // Windows kept on top of the others would hide the designer; they are normal while it is
    // open.
    void Design(TRep &report) override;
};
