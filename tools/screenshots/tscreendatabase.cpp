/*
 * Creates a database file from the current schema on the first call, opens it, and points the
 * process-wide globals at objects held in a function-local static, with an operator "sa" made
 * current for rights checks. Later calls reuse that one instance. The emptying call deletes goods,
 * orders and documents, line tables before their headers.
 */
#include "tscreendatabase.h"

#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"
#include "masterdata/tcaptions.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "users/tcompany.h"
#include "users/toperator.h"
#include "users/tsettingsscope.h"

namespace {

struct TObjects
{
    TObjects()
    {
        const QString file = TAppPaths::DefaultDatabaseFile();
        TSchemaCreator::CreateFile(file, TSchema::Current());
        database.Open(TSchemaCreator::FileConnectionString(file));
        Database = &database;
        SharedRecordSet = &sharedRecordSet;
        Captions = &captions;
        CurrentCompany->LoadCompany();
        LoadCaptions();
        sa.LoginId = QStringLiteral("sa");
        CurrentOperator = &sa;
        TRightsCheck::SetCurrent(&sa);
    }

    TDatabase database;
    TRecordSet sharedRecordSet;
    TSettingsScope settings;
    TCaptions captions;
    TOperator sa;
};

} // namespace

void TScreenDatabase::Install()
{
    // Constructed once, on the first call, and kept until the program ends.
    static TObjects objects;
}

void TScreenDatabase::InstallEmptyGoods()
{
    Install();
    for (const char *table : {"materialsindl", "materialsin", "materialsoutdl", "materialsout", "productsindl", "productsin",
                              "materialsapp", "touchans", "productbom", "Products", "Materials"})
        Database->Execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}
