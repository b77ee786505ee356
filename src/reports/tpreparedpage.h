#pragma once

#include "reports/treportobject.h"
#include "reports/treportpage.h"

#include <QList>

// One paper page of a filled report: its paper and the objects on it, placed in millimetres
// from the paper's top left corner, with their texts resolved.
struct TPreparedPage
{
    double PaperWidth = 210;
    double PaperHeight = 297;
    TReportPage::TOrientation Orientation = TReportPage::poPortrait;
    QList<TReportObject> Items;

    double Width() const { return Orientation == TReportPage::poPortrait ? PaperWidth : PaperHeight; }
    double Height() const { return Orientation == TReportPage::poPortrait ? PaperHeight : PaperWidth; }

    bool operator==(const TPreparedPage &other) const = default;
};
