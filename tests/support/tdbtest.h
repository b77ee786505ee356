#pragma once

#include "core/trecordset.h"
#include "support/ttestdatabase.h"
#include "support/ttestprompter.h"

#include <gtest/gtest.h>
#include <memory>

class TDatabase;

// Base of every database test: a new database of the engine named by the test parameter,
// installed as the process-wide `Database` with a fresh `SharedRecordSet`, and a prompter that
// records every message.
class TDbTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override;
    void TearDown() override;

    TDatabase &Db() { return *m_database; }
    bool IsPostgres() const { return m_testDatabase->IsPostgres(); }
    const TTestDatabase &TestDatabase() const { return *m_testDatabase; }

    TTestPrompter Prompter;

private:
    std::unique_ptr<TTestDatabase> m_testDatabase;
    std::unique_ptr<TDatabase> m_database;
    std::unique_ptr<TRecordSet> m_sharedRecordSet;
};

// Runs a suite derived from TDbTest on every available engine: Suite.Case/sqlite, /postgres.
#define LANHE_DB_TEST_SUITE(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(TestEngines()),                                     \
                             [](const ::testing::TestParamInfo<std::string> &info) { return info.param; })
