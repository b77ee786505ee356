#pragma once

#include <QStringList>

class TDatabase;
class TSchema;

// Compares a database with the schema: every table, view and column the program needs must be
// there. Extra tables and columns are no fault (sites add their own).
class TSchemaChecker
{
public:
    // One text per missing table, view or column (or unusable view), naming it; empty when
    // the database holds everything.
    static QStringList Check(TDatabase &database, const TSchema &schema);
    // The schema version recorded in the database, 0 when none is.
    static int StoredVersion(TDatabase &database, const TSchema &schema);
};
