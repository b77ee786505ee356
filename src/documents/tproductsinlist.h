#pragma once

#include "documents/tbilllist.h"
#include "documents/tproductsinwhere.h"

// The product receipts found by their search record.
class TProductsinList : public TBillList
{
    Q_OBJECT

public:
    explicit TProductsinList(QObject *parent = nullptr);

    TProductsinWhere *Where() const { return static_cast<TProductsinWhere *>(TBillList::Where()); }
};
