#pragma once

#include "core/tfield.h"

#include <QString>

// The sort mark a column title carries.
enum class TSortMark { None, Ascending, Descending };

// One column of a grid: the field it shows by name, its title and how it is shown. Grids build
// their columns from the fields of their data set and a layout text.
struct TGridColumn
{
    QString FieldName;
    TField *Field = nullptr;
    // A "|" splits it into a two-level title.
    QString Caption;
    int Width = 64;
    bool Visible = true;
    // The column's own flag; a field that cannot be modified keeps its column read-only anyway.
    bool ReadOnly = false;
    // The footer cell under the column shows the column's sum.
    bool FooterSum = false;
    TSortMark SortMark = TSortMark::None;

    bool Editable() const { return !ReadOnly && Field && Field->CanModify(); }
};
