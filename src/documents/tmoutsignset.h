#pragma once

#include "documents/tdirectionset.h"

// The directions of material issues: 1 "领料", -1 "退料".
class TMoutsignSet : public TDirectionSet
{
    Q_OBJECT

public:
    explicit TMoutsignSet(QObject *parent = nullptr);
};
