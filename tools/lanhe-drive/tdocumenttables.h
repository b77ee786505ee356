#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

// The three documents the writers drive, by master and line table, and the first thing any
// kill may break in them: a document stored without its lines or lines without their document.
class TDocumentTables
{
public:
    struct TKind
    {
        QString Master;
        QString Lines;
    };

    static const QList<TKind> &Kinds();
    // One text per kind that has either, empty when every document is whole.
    static QStringList Orphans(TDatabase &database);
};
