#pragma once

#include "documents/tbilllist.h"
#include "documents/tmaterialsinwhere.h"

// The receipts found by their search record, with the receipt type among the columns.
class TMaterialsInList : public TBillList
{
    Q_OBJECT

public:
    explicit TMaterialsInList(QObject *parent = nullptr);

    TMaterialsInWhere *Where() const { return static_cast<TMaterialsInWhere *>(TBillList::Where()); }
    TField *TypeIdFld() const { return Type()->IdFld(); }
};
