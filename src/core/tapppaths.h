#pragma once

#include <QString>

// Where the program keeps its files. The program's folder holds what ships with it (help, import
// templates, the starting cfg.ini); the data folder holds what the operator's work writes (cfg.ini,
// the embedded database, server aliases, backups, old databases to upgrade). A copy run from a
// folder it may write to (a build, a portable copy) keeps both in one folder as it always did; an
// installed copy writes into the user's data folder. LANHE_HOME names one folder for both (tests
// and scripted installations use it).
class TAppPaths
{
public:
    static QString ProgramFolder();
    // The program file's path; under LANHE_HOME, the program's name inside that folder.
    static QString ProgramFile();
    // A shipped file in the program's folder.
    static QString File(const QString &name);
    // The data folder, created when it is the user's and missing.
    static QString DataFolder();
    // A file in the data folder.
    static QString DataFile(const QString &name);
    // "cfg.ini" in the data folder: sections db, publish and Login. A user's data folder starts
    // with a copy of the shipped one, so a first start opens the embedded database.
    static QString ConfigFile();
    // "cfg.ini" in `dataFolder`, first copied from `programFolder` when only that one has it.
    static QString ConfigFileIn(const QString &dataFolder, const QString &programFolder);
    // The program's name with the extension ".mdb", in the data folder.
    static QString DefaultDatabaseFile();

    // The rule behind DataFolder: LANHE_HOME when set, else the program's folder when it may be
    // written to, else `userFolder`.
    static QString ChooseDataFolder(const QString &home, const QString &programFolder, bool programFolderWritable,
                                    const QString &userFolder);
};
