/*
 * Defines the process-wide objects declared in the header: every pointer starts null, both
 * search-field entries start at -1 and the price flag off, until start-up sets them; the product
 * strings follow.
 */
#include "core/tglobals.h"

TDatabase *Database = nullptr;
TOperator *CurrentOperator = nullptr;
bool PriceVisible = false;
TRecordSet *SharedRecordSet = nullptr;
TCompany *CurrentCompany = nullptr;
TKeyValue2 *Settings = nullptr;
TPickListSet *PickLists = nullptr;
TCaptions *Captions = nullptr;
int ProductSearchField = -1;
int MaterialSearchField = -1;

QString AppTitle = QStringLiteral("岚禾生产管理系统");
QString AppVersion = QStringLiteral("单机版 1.3.120104");
QString AppBuild = QStringLiteral("Build120104");
QString AppCode = QStringLiteral("ZRPM130");
const QString AppWebSite = QStringLiteral("https://www.lanhesoft.example/");
const QString AppSupportEmail = QStringLiteral("support@lanhesoft.example");
