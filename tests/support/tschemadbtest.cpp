#include "support/tschemadbtest.h"

#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "users/tsettingsscope.h"

TSchemaDbTest::TSchemaDbTest() = default;
TSchemaDbTest::~TSchemaDbTest() = default;

void TSchemaDbTest::SetUp()
{
    TDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    TSchemaCreator(Db()).Create(TSchema::Current());
    m_settings = std::make_unique<TSettingsScope>();
}

void TSchemaDbTest::TearDown()
{
    m_settings.reset();
    TDbTest::TearDown();
}
