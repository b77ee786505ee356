/*
 * Numbers one parameter per key, K0, K1 and so on, and joins their placeholders into the
 * condition; keys {7, 9} on Id give " and Id in (:K0, :K1)".
 */
#include "documents/tkeylist.h"

#include <QStringList>

TKeyList::TKeyList(const QString &column, const QList<int> &keys)
{
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("K%1").arg(i);
        names << QLatin1Char(':') + name;
        m_parameters << TDBParameter{name, keys[i]};
    }
    m_condition = QStringLiteral(" and %1 in (%2)").arg(column, names.join(QStringLiteral(", ")));
}
