#pragma once

#include "masterdata/tclassset.h"

// The classes of table `materialclass`.
class TMaterialclassSet : public TClassSet
{
    Q_OBJECT

public:
    explicit TMaterialclassSet(QObject *parent = nullptr);
};
