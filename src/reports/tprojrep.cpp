/*
 * Registers the current company's name, telephone, fax, address and zip, and the logged-in
 * operator's login id, as report variables when a TProjRep is constructed.
 */
#include "reports/tprojrep.h"

#include "core/tglobals.h"
#include "users/tcompany.h"
#include "users/toperator.h"

TProjRep::TProjRep()
{
    AddVariable(QStringLiteral("u_Company"), CurrentCompany->CompanyName);
    AddVariable(QStringLiteral("u_Tel"), CurrentCompany->Tel);
    AddVariable(QStringLiteral("u_Fax"), CurrentCompany->Fax);
    AddVariable(QStringLiteral("u_Address"), CurrentCompany->Address);
    AddVariable(QStringLiteral("u_Zip"), CurrentCompany->Zip);
    AddVariable(QStringLiteral("u_Operator"), CurrentOperator->LoginId);
}
