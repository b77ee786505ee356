#pragma once

#include "support/tdbtest.h"

// Base of the tests that need the tables: the fresh database of each test holds the full schema
// with its starting rows, as a newly created database does.
class TSchemaDbTest : public TDbTest
{
protected:
    void SetUp() override;
};
