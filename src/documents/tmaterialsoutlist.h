#pragma once

#include "documents/tbilllist.h"
#include "documents/tmaterialsoutwhere.h"

// The material issues found by their search record.
class TMaterialsOutList : public TBillList
{
    Q_OBJECT

public:
    explicit TMaterialsOutList(QObject *parent = nullptr);

    TMaterialsOutWhere *Where() const { return static_cast<TMaterialsOutWhere *>(TBillList::Where()); }
};
