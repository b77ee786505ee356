#pragma once

#include "documents/tdirectionset.h"

// The directions of product receipts: 1 "入库", -1 "退库".
class TPinsignSet : public TDirectionSet
{
    Q_OBJECT

public:
    explicit TPinsignSet(QObject *parent = nullptr);
};
