/*
 * Creates the current schema in TDbTest's fresh database, unless the base setup skipped the test
 * or failed.
 */
#include "support/tschemadbtest.h"

#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"

void TSchemaDbTest::SetUp()
{
    TDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    TSchemaCreator(Db()).Create(TSchema::Current());
}
