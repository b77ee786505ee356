#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class TDatabase;

// What a database holds: its tables and views with their columns, read from the engine's own
// catalogue. Names are found without regard to letter case, as statements find them.
class TDbCatalog
{
public:
    explicit TDbCatalog(TDatabase &database);

    bool IsEmpty() const { return m_entries.isEmpty(); }
    bool HasTable(const QString &name) const;
    bool HasView(const QString &name) const;
    // The columns of a table or view in their stored order and spelling; empty when it is missing.
    QStringList Columns(const QString &name) const;
    // The names of a table's indexes, lower case; empty when it has none or is missing.
    QStringList Indexes(const QString &table) const;
    // Why the engine cannot describe a view (one whose tables are gone); empty when it can.
    QString Error(const QString &name) const;
    // Every table and view, as stored.
    QStringList Names() const;

private:
    struct TEntry
    {
        QString Name;
        bool View = false;
        QStringList Columns;
        QStringList Indexes;
        QString Error;
    };

    const TEntry *Find(const QString &name) const;

    QMap<QString, TEntry> m_entries;
};
