#pragma once

#include <QString>

class TDatabase;
class TSchema;

// Creates a new database from the schema: tables, indexes, guards, views and starting rows, all
// in one transaction, so a failure leaves the database as it was. A database that already holds
// a table or view is never touched.
class TSchemaCreator
{
public:
    explicit TSchemaCreator(TDatabase &database);

    // Raises EError (or EDatabaseError with the engine's text) and leaves the database unchanged
    // when it is not empty or any statement fails.
    void Create(const TSchema &schema);

    // Creates a new embedded database file (or fills an empty one); a file that was not there
    // before is removed again when the creation fails.
    static void CreateFile(const QString &path, const TSchema &schema);

    // The embedded default database on first start: when its file is missing, creates it and
    // tells the operator once; answers whether it did. An existing file is never opened here.
    // A failure is shown, and the connection attempt that follows reports the missing file.
    static bool CreateDefaultIfMissing(const QString &path);

    // The connection string of an embedded database file; a read-only one never changes a byte
    // of the file nor leaves files beside it.
    static QString FileConnectionString(const QString &path, bool readOnly = false);

private:
    TDatabase &m_database;
};
