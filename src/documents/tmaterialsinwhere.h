#pragma once

#include "documents/tbillwhere.h"

// The search record of the receipt list, with the receipt type among its values.
class TMaterialsInWhere : public TBillWhere
{
    Q_OBJECT

public:
    explicit TMaterialsInWhere(QObject *parent = nullptr);

    TField *TypeIdFld() const { return Type()->IdFld(); }
};
