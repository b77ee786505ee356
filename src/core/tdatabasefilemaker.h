#pragma once

#include <QString>

// Makes the embedded default database for the connect loop. Creating a database is the
// schema's work, which sits above the connection code: the start-up hands the loop an
// implementation.
class TDatabaseFileMaker
{
public:
    virtual ~TDatabaseFileMaker() = default;

    // True when there is no usable database at `path`: no file, or a file without a single
    // table (what a creation cut short leaves). A file of another kind is not missing: opening
    // it says what is wrong with it.
    virtual bool IsMissing(const QString &path) const = 0;
    // Creates a complete new database at `path`, replacing a missing one; raises EError saying
    // why when it cannot, leaving no file behind.
    virtual void Create(const QString &path) const = 0;
};
