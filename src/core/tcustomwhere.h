#pragma once

#include "core/tzrclientdataset.h"

// Base of the filter records behind the search forms: exactly one row whose fields hold what
// the operator typed. A subclass declares its fields with AddFieldDef and ends its constructor
// with Reset. Call PostEdits before reading the values, so that the value being typed counts.
class TCustomWhere : public TZrClientDataSet
{
    Q_OBJECT

public:
    using TZrClientDataSet::TZrClientDataSet;

    // Drops pending edits and starts again from one blank row, in insert state.
    virtual void Reset();
};
