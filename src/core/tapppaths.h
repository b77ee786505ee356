#pragma once

#include <QString>

// Where the program keeps its files: the executable's folder, or the folder named by the
// environment variable LANHE_HOME (tests and installed copies use it).
class TAppPaths
{
public:
    static QString ProgramFolder();
    // The program file's path; under LANHE_HOME, the program's name inside that folder.
    static QString ProgramFile();
    // A file in the program's folder.
    static QString File(const QString &name);
    // "cfg.ini" in the program's folder: sections db, publish and Login.
    static QString ConfigFile();
    // The program file's path with its extension replaced by ".mdb".
    static QString DefaultDatabaseFile();
};
