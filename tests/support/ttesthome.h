#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// An empty program folder for one test: LANHE_HOME points at it (so cfg.ini, the default
// database file and the other files of the program's folder are read and written there)
// until the object goes away.
class TTestHome
{
public:
    TTestHome();
    ~TTestHome();
    TTestHome(const TTestHome &) = delete;
    TTestHome &operator=(const TTestHome &) = delete;

    QString FilePath(const QString &name) const { return m_folder.filePath(name); }
    // Writes `content` as the file `name` in the folder.
    void Write(const QString &name, const QByteArray &content) const;
    // An SQLite file of one page without any table, what a creation killed before its commit
    // leaves behind.
    void WriteEmptySqliteFile(const QString &name) const;
    // The file's bytes, empty when it does not exist.
    QByteArray Read(const QString &name) const;

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
};
