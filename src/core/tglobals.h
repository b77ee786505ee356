#pragma once

#include <QString>

class TDatabase;
class TOperator;
class TRecordSet;

// The process-wide objects. Start-up creates them in order and the end of the process frees
// them; tests install their own.
extern TDatabase *Database;
// The logged-in operator; empty until the first login.
extern TOperator *CurrentOperator;
// The logged-in operator holds right 15 and may see material prices.
extern bool PriceVisible;
// One-off reads ("select max(Id) from ..."): open, read at once, and leave it to the next caller.
extern TRecordSet *SharedRecordSet;

// Product strings, read by the main window, the about box and error reports.
extern QString AppTitle;
extern QString AppVersion;
extern QString AppBuild;
extern QString AppCode;
// Where the operator finds the product on the web and reaches its support, from the help menu,
// the about box and error reports.
extern const QString AppWebSite;
extern const QString AppSupportEmail;
