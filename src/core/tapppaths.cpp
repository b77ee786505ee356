#include "core/tapppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    if (!home.isEmpty())
        return QDir(home).filePath(QStringLiteral("lanhe"));
    return QCoreApplication::applicationFilePath();
}

QString TAppPaths::File(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}

QString TAppPaths::ConfigFile()
{
    return File(QStringLiteral("cfg.ini"));
}

QString TAppPaths::DefaultDatabaseFile()
{
    const QFileInfo program(ProgramFile());
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".mdb"));
}
