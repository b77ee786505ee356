#pragma once

#include <QMap>
#include <QString>

class TDatabase;

// What a database holds, in few enough words to compare it with itself before a path wrote or
// with its restored backup: the rows of every table of the schema and the materials' stock
// figures ("stock", the sum; "weighted", each stock times its material's Id; "stocked", the
// materials holding any; "apps", the sum of their arrivals).
class TFingerprint
{
public:
    static TFingerprint Take(TDatabase &database);
    // The form Text writes; EError for anything else.
    static TFingerprint Parse(const QString &text);

    // "name=value" pairs by name, separated by spaces.
    QString Text() const;
    // The differences from `other`, one text each: "name: this / other".
    QStringList Differences(const TFingerprint &other) const;

    qint64 Rows(const QString &table) const { return m_values.value(table.toLower()).toLongLong(); }
    void SetRows(const QString &table, qint64 rows) { m_values[table.toLower()] = QString::number(rows); }
    double Figure(const QString &name) const { return m_values.value(name).toDouble(); }
    void SetFigure(const QString &name, double value) { m_values[name] = QString::number(value, 'f', 4); }

private:
    QMap<QString, QString> m_values;
};
