/*
 * Tests where settings live. ChooseDataFolder takes the home setting when one is given, minus any
 * trailing slash, and otherwise takes the program folder if it can be written, or else the user
 * folder. ConfigFileIn gives the data folder's cfg.ini, first copying the shipped one from the
 * program folder when the data folder has none.
 */
#include "core/tapppaths.h"
#include "core/tinifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TAppPaths, TheDataFolderIsTheProgramsUnlessItCannotBeWritten)
{
    struct Case
    {
        const char *home;
        bool programWritable;
        const char *expected;
    };
    // The home setting wins even over a writable program folder, and '/srv/lanhe/' loses its
    // trailing slash.
    for (const Case &c : {Case{"", true, "/build/bin"}, Case{"", false, "/home/u/.local/share/lanhe"},
                          Case{"/srv/lanhe/", false, "/srv/lanhe"}, Case{"/srv/lanhe", true, "/srv/lanhe"}})
        EXPECT_EQ(TAppPaths::ChooseDataFolder(c.home, "/build/bin", c.programWritable, "/home/u/.local/share/lanhe"),
                  c.expected)
            << c.home << ' ' << c.programWritable;
}

TEST(TAppPaths, AUsersDataFolderStartsWithAWritableCopyOfTheShippedSettings)
{
    QTemporaryDir program;
    QTemporaryDir data;
    const QString shipped = QDir(program.path()).filePath("cfg.ini");
    {
        QFile file(shipped);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[db]\r\nprovideridx=0\r\n");
    }
    // Installed files belong to the system and cannot be written by the operator.
    QFile(shipped).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    const QString config = TAppPaths::ConfigFileIn(data.path(), program.path());
    EXPECT_EQ(config, QDir(data.path()).filePath("cfg.ini"));
    // The shipped file was made read-only above, so this shows the copy itself can be written.
    EXPECT_TRUE(QFile(config).permissions() & QFile::WriteOwner);
    TIniFile ini(config);
    EXPECT_EQ(ini.ReadInteger("db", "provideridx", -1), 0);
    ini.WriteInteger("db", "provideridx", 3);
    ini.UpdateFile();
    EXPECT_EQ(TIniFile(config).ReadInteger("db", "provideridx", -1), 3);

    // Later starts keep the operator's settings, and the shipped file stays as it was.
    TAppPaths::ConfigFileIn(data.path(), program.path());
    EXPECT_EQ(TIniFile(config).ReadInteger("db", "provideridx", -1), 3);
    EXPECT_EQ(TIniFile(shipped).ReadInteger("db", "provideridx", -1), 0);
}

TEST(TAppPaths, OneFolderForBothCopiesNothing)
{
    QTemporaryDir folder;
    // With data and program in the same folder the path is returned, but no file is created or
    // copied.
    EXPECT_EQ(TAppPaths::ConfigFileIn(folder.path(), folder.path()), QDir(folder.path()).filePath("cfg.ini"));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("cfg.ini")));
}

} // namespace
