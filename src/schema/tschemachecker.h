#pragma once

#include "schema/tschema.h"

#include <QStringList>

class TDatabase;

// Compares a database with the schema: every table, view, column and index the program needs
// must be there. Extra tables and columns are no fault (sites add their own).
class TSchemaChecker
{
public:
    // One text per missing table, view, column or index (or unusable view), naming it; empty when
    // the database holds everything.
    static QStringList Check(TDatabase &database, const TSchema &schema);
    // The schema version recorded in the database, 0 when none is.
    static int StoredVersion(TDatabase &database, const TSchema &schema);
    // Refuses a database that a newer release of the program has changed: raises EError
    // "数据库版本(N)比本程序(M)新, 请使用新版本的程序.". Run after every connection.
    static void RefuseNewer(TDatabase &database, const TSchema &schema = TSchema::Current());
    // The engine's own check of the stored pages, one text per fault it finds; empty when the
    // database is sound. PostgreSQL has no such check and always answers empty.
    static QStringList Damage(TDatabase &database);
};
