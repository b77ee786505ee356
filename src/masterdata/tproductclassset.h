#pragma once

#include "masterdata/tclassset.h"

// The classes of table `productclass`.
class TProductclassSet : public TClassSet
{
    Q_OBJECT

public:
    explicit TProductclassSet(QObject *parent = nullptr);
};
