#pragma once

#include <QDate>
#include <QString>

class TDatabase;

// The backup plan kept in the one row of table `backup`: when the program writes a backup at
// shutdown, and into which folder.
class TBackupPlan
{
public:
    enum TTypeId { Never = 0, EveryExit = 1, Mondays = 2, FirstOfMonth = 3 };

    int TypeId = Never;
    // As stored: ends in "\" or "/"; "\" alone (or nothing) means the program's folder.
    QString BackDir;

    // The first row; a missing row reads as plan 0 in the program's folder.
    static TBackupPlan Load(TDatabase &database);
    // Stores the plan with the folder ended by a separator, inserting the row when the table
    // has none, so a save is never a silent no-op.
    void Save(TDatabase &database) const;

    // The folder with a trailing separator: "\" when empty, the folder's own kind of separator
    // otherwise, so "D:\data" is kept as "D:\data\".
    static QString WithTrailingSeparator(const QString &folder);
    // The folder the backups go to, on this machine: either separator is accepted, and an
    // empty folder is the program's folder.
    QString Folder() const;
    // "bak" + yyyymmdd + ".bak" in the folder: one file per day, a later backup of the day
    // replacing the earlier one.
    QString FileFor(const QDate &day) const;
    // Whether the plan asks for a backup when the program closes on `day`.
    bool DueOn(const QDate &day) const;
};
