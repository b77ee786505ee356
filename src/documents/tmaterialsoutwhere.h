#pragma once

#include "documents/tbillwhere.h"

// The search record of the material issue list.
class TMaterialsOutWhere : public TBillWhere
{
    Q_OBJECT

public:
    explicit TMaterialsOutWhere(QObject *parent = nullptr);
};
