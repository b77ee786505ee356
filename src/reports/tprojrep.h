#pragma once

#include "reports/trep.h"

// The printing job of this system: its templates read the company record and the operator
// logged in as "u_Company", "u_Tel", "u_Fax", "u_Address", "u_Zip" and "u_Operator".
class TProjRep : public TRep
{
public:
    TProjRep();
};
