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

    // Creates a new embedded database file, or fills an empty one. A new database is built
    // under a temporary name beside it and renamed into place once complete, so a creation cut
    // short (a killed process) never leaves a file without tables under `path`; an empty file
    // takes its write-ahead log first and is then filled in one transaction, which leaves it
    // empty, and readable as such, when cut short. A file that holds anything is refused
    // unchanged.
    static void CreateFile(const QString &path, const TSchema &schema);

    // True for a file of no bytes and for an SQLite file without a single table, view or index:
    // what a creation cut short leaves. Reads the file only; false for any other file.
    static bool IsEmptyFile(const QString &path);

    // The connection string of an embedded database file; a read-only one never changes a byte
    // of the file nor leaves files beside it.
    static QString FileConnectionString(const QString &path, bool readOnly = false);

private:
    TDatabase &m_database;
};
