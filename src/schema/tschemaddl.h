#pragma once

#include "core/tdialect.h"
#include "schema/tschema.h"

#include <QStringList>

// The statements that create the described schema on one engine, in the system's own form:
// names are bracketed, so the dialect turns them into the engine's spelling (on PostgreSQL the
// lower-case name that unquoted statements fold to) and any letter case finds them afterwards.
class TSchemaDdl
{
public:
    // Extensions, tables, indexes, guards and views, in the order they can be run.
    static QStringList Statements(const TSchema &schema, TEngine engine);
    // The insert of a starting row, with its values as parameters of the same names.
    static QString InsertStatement(const TSchema::TRow &row);
};
