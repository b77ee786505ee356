#pragma once

#include "documents/tbillwhere.h"

// The search record of the product receipt list.
class TProductsinWhere : public TBillWhere
{
    Q_OBJECT

public:
    explicit TProductsinWhere(QObject *parent = nullptr);
};
