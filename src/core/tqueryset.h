#pragma once

#include "core/tsqldataset.h"

// Base of the business objects that read rows with a statement (materials, documents,
// production orders). Subclasses declare their fields in the constructor with AddField, in
// the order the grid shows them, and keep them as members; fields start 75 pixels wide.
class TQuerySet : public TSqlDataSet
{
    Q_OBJECT

public:
    explicit TQuerySet(QObject *parent = nullptr);
};
