#pragma once

#include <QList>
#include <QString>

// The rights an operator may be granted, in the order the properties dialog lists them, which is
// also the order of the codes in a stored rights string. "操作员及权限管理" has six digits, 100001.
class TRights
{
public:
    struct TRight
    {
        int Code;
        QString Caption;
    };

    // The business rights followed by the system rights.
    static const QList<TRight> &All();
};
