#pragma once

#include "grids/tgridcolumn.h"

#include <QString>
#include <vector>

class TDataSet;

// The layout text of a grid: one line per column in column order, the field name, "=", then
// "True" or "False" for whether it is shown, followed at once by its width ("Qty=True75"),
// every line ending with CR LF.
class TGridLayout
{
public:
    // One column per visible field in field order, titled with its display label and as wide
    // as its display width; `shown` tells whether the columns start visible.
    static std::vector<TGridColumn> Columns(const TDataSet &dataSet, bool shown);
    // Shows, hides, sizes and orders the columns as the text says. Columns without a line keep
    // what they have; lines without a column are passed over. A line that does not parse ends
    // the work silently: a stored layout is applied as far as it goes.
    static void Apply(const QString &text, std::vector<TGridColumn> &columns);
    static QString Text(const std::vector<TGridColumn> &columns);
};
