#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TDatabase;

// What each path promises once it has been killed, read against the log TPathRun wrote: the
// write is there whole or not at all, and whole when the log says it returned. Each check
// answers the faults it found, one text each, none when the promise holds.
class TPathCheck
{
public:
    // Reads the log; EError when it cannot.
    TPathCheck(TDatabase &database, const QString &log);

    // Every row of the sheet stored, or none.
    QStringList Import() const;
    // Every selected material holds the new value, or every one the old; the others their own.
    QStringList Batch() const;
    // The source as it was, and the target absent or a backup the restore takes into `scratch`
    // (an empty database of the same engine) that holds what the source held.
    QStringList Backup(const QString &target, TDatabase &scratch) const;
    // The data as it was, or cleared as the mode clears it with every stock figure kept.
    QStringList Clear(bool everything) const;

private:
    // What the log wrote after the word, EError when it wrote no such line.
    QString Logged(const QString &word) const;
    bool Done() const { return m_lines.contains(QStringLiteral("done")); }

    TDatabase &m_database;
    QHash<QString, QString> m_lines;
};
