/*
 * Works out the program and data locations from LANHE_HOME, the executable's folder and the user's
 * generic data location. DataFolder applies the ChooseDataFolder rule, and the config and default
 * database paths are built inside the data folder. ChooseDataFolder and ConfigFileIn take every
 * input as an argument, so their rules can run apart from the environment.
 */
#include "core/tapppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString TAppPaths::ProgramFolder()
{
    const QString home = qEnvironmentVariable("LANHE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString TAppPaths::ProgramFile()
{
    const QString home = qEnvironmentVariable("LANHE_HOME");
    // Under LANHE_HOME, the program file is taken to be "lanhe" in that folder, so
    // DefaultDatabaseFile becomes "lanhe.mdb" there.
    if (!home.isEmpty())
        return QDir(home).filePath(QStringLiteral("lanhe"));
    return QCoreApplication::applicationFilePath();
}

QString TAppPaths::File(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}

QString TAppPaths::ChooseDataFolder(const QString &home, const QString &programFolder, bool programFolderWritable,
                                    const QString &userFolder)
{
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return programFolderWritable ? programFolder : userFolder;
}

QString TAppPaths::DataFolder()
{
    const QString program = ProgramFolder();
    // Named by hand rather than by the application's name, which is set later in the start-up
    // and is Chinese text.
    const QString user = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("lanhe"));
    const QString folder = ChooseDataFolder(qEnvironmentVariable("LANHE_HOME"), program,
                                            QFileInfo(program).isWritable(), user);
    // Only the user's folder is created; a LANHE_HOME folder or the program folder is used as it
    // is.
    if (folder == user)
        QDir().mkpath(folder);
    return folder;
}

QString TAppPaths::DataFile(const QString &name)
{
    return QDir(DataFolder()).filePath(name);
}

QString TAppPaths::ConfigFile()
{
    return ConfigFileIn(DataFolder(), ProgramFolder());
}

QString TAppPaths::ConfigFileIn(const QString &dataFolder, const QString &programFolder)
{
    const QString config = QDir(dataFolder).filePath(QStringLiteral("cfg.ini"));
    const QString shipped = QDir(programFolder).filePath(QStringLiteral("cfg.ini"));
    // Copies only when the two paths differ, the data folder has no cfg.ini yet and the program
    // folder has one, so an existing copy is never overwritten. The path is returned even when the
    // copy fails.
    if (config != shipped && !QFileInfo::exists(config) && QFileInfo::exists(shipped)) {
        // A copy of an installed, read-only file is read-only too; the operator's settings are
        // written into this one.
        if (QFile::copy(shipped, config))
            QFile(config).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return config;
}

QString TAppPaths::DefaultDatabaseFile()
{
    // completeBaseName drops only the last extension, so "lanhe.exe" gives "lanhe.mdb".
    return DataFile(QFileInfo(ProgramFile()).completeBaseName() + QStringLiteral(".mdb"));
}
