#pragma once

#include "support/tschemadbtest.h"

#include <memory>

class TSettingsScope;

// Base of every business test: the full schema, and the process-wide company, settings and pick
// lists as new, empty objects over it.
class TSettingsDbTest : public TSchemaDbTest
{
protected:
    TSettingsDbTest();
    ~TSettingsDbTest() override;

    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TSettingsScope> m_settings;
};
