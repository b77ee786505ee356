#pragma once

#include <QString>

class TCaptions;
class TCompany;
class TDatabase;
class TKeyValue2;
class TOperator;
class TPickListSet;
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
// The company record, loaded at start-up.
extern TCompany *CurrentCompany;
// The key-value settings of table `keyvalue`.
extern TKeyValue2 *Settings;
// The pick lists of table `options`.
extern TPickListSet *PickLists;
// The captions of the renamable columns, as loaded at start-up.
extern TCaptions *Captions;
// The entry last chosen in the search-field list of the product and of the material browsing
// screens (-1 for none): read at start-up, kept in memory while the program runs, stored at
// shutdown.
extern int ProductSearchField;
extern int MaterialSearchField;

// Product strings, read by the main window, the about box and error reports.
extern QString AppTitle;
extern QString AppVersion;
extern QString AppBuild;
extern QString AppCode;
// Where the operator finds the product on the web and reaches its support, from the help menu,
// the about box and error reports.
extern const QString AppWebSite;
extern const QString AppSupportEmail;
