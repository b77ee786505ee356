#pragma once

#include "core/tdatabasefilemaker.h"

// The embedded default database as the schema makes it: the full current schema with its
// starting rows.
class TSchemaFileMaker : public TDatabaseFileMaker
{
public:
    bool IsMissing(const QString &path) const override;
    void Create(const QString &path) const override;
};
