#pragma once

#include "core/tsqldataset.h"

// Base of the small record sets (operators, settings, report templates) and the type of the
// process-wide `SharedRecordSet`, which callers open in turn with one-off statements and read
// at once, by position or by name.
class TRecordSet : public TSqlDataSet
{
    Q_OBJECT

public:
    using TSqlDataSet::TSqlDataSet;
};
