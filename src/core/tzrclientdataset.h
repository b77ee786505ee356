#pragma once

#include "core/tdataset.h"

// Base of the in-memory sets that no statement fills: direction sets, document lines edited
// on screen, computed requirement lists. A subclass declares its columns with AddFieldDef in
// its constructor, then calls CreateDataSet.
class TZrClientDataSet : public TDataSet
{
    Q_OBJECT

public:
    using TDataSet::TDataSet;

    // Adds a field of the kind (not required). Text fields keep the default maximum length of
    // 20 unless the size is larger: then the size, at most 140.
    TField *AddFieldDef(TFieldKind kind, const QString &name, int size, bool visible, const QString &caption);
    // Opens the set with no rows; on an open set, removes every row.
    void CreateDataSet();
};
