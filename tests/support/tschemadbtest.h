#pragma once

#include "support/tdbtest.h"

#include <memory>

class TSettingsScope;

// Base of every business test: the fresh database of each test holds the full schema with its
// starting rows, as a newly created database does, and the process-wide company, settings,
// pick lists and captions are new, empty objects over it (the captions at their defaults).
class TSchemaDbTest : public TDbTest
{
protected:
    TSchemaDbTest();
    ~TSchemaDbTest() override;

    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TSettingsScope> m_settings;
};
