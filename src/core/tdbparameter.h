#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// A named statement value, written ":Name" in the statement.
struct TDBParameter
{
    QString Name;
    QVariant Value;
};

// A named binary value bound as a large object.
struct TxDBParameter
{
    QString Name;
    QByteArray Stream;
};

using TDBParameters = QList<TDBParameter>;
using TxDBParameters = QList<TxDBParameter>;
