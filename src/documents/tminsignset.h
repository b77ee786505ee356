#pragma once

#include "documents/tdirectionset.h"

// The directions of material receipts: 1 "入库", -1 "退库".
class TMinsignSet : public TDirectionSet
{
    Q_OBJECT

public:
    explicit TMinsignSet(QObject *parent = nullptr);
};
