/*
 * Adds a TSettingsScope over the schema database. It is made after the schema exists and destroyed
 * before the base TearDown removes the database.
 */
#include "support/tsettingsdbtest.h"

#include "core/tdatabase.h"
#include "users/tsettingsscope.h"

// These are defined here, where TSettingsScope is complete, because the unique_ptr must destroy
// it.
TSettingsDbTest::TSettingsDbTest() = default;
TSettingsDbTest::~TSettingsDbTest() = default;

void TSettingsDbTest::SetUp()
{
    TSchemaDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    m_settings = std::make_unique<TSettingsScope>();
}

void TSettingsDbTest::TearDown()
{
    m_settings.reset();
    TSchemaDbTest::TearDown();
}
