#pragma once

#include "schema/tschema.h"

// The upgrade script every new database starts with: it carries every table of the old Access
// database of this system (same tables, same columns) into the current database, replacing what
// the current one holds, so a factory moves from the old program with one command. The old
// file is expected in the program's folder under the name of line 1.
class TReadyUpgradeScript
{
public:
    static QString Version() { return QStringLiteral("1.3 Access 单机版"); }
    static QString OldFileName() { return QStringLiteral("旧版数据库.mdb"); }
    // Tables the script leaves alone: the schema version and the upgrade scripts themselves.
    static bool Carries(const QString &table);
    static QString Text(const QList<TSchema::TTable> &tables);
};
