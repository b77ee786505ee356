#pragma once

#include <QList>
#include <QString>

// The rights an operator may be granted, in the order the properties dialog lists them, which is
// also the order of the codes in a stored rights string.
class TRights
{
public:
    struct TRight
    {
        int Code;
        QString Caption;
    };

    // Six digits: a check written as 10001 would never match the stored code.
    static constexpr int OperatorAdmin = 100001;
    // Held silently at each login: whether material prices are shown.
    static constexpr int ViewPrices = 15;

    // The business rights followed by the system rights.
    static const QList<TRight> &All();
};
