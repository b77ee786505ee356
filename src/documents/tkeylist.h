#pragma once

#include "core/tdbparameter.h"

#include <QList>
#include <QString>

// A condition "and <column> in (:K0, :K1, ...)" over a list of keys, every key bound.
class TKeyList
{
public:
    TKeyList(const QString &column, const QList<int> &keys);

    const QString &Condition() const { return m_condition; }
    const TDBParameters &Parameters() const { return m_parameters; }

private:
    QString m_condition;
    TDBParameters m_parameters;
};
