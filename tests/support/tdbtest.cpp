#include "support/tdbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

void TDbTest::SetUp()
{
    if (GetParam() == "postgres" && !PostgresAvailable()) {
        if (!qEnvironmentVariableIsEmpty("LANHE_TEST_REQUIRE_PG"))
            FAIL() << "LANHE_TEST_REQUIRE_PG is set but no PostgreSQL server is named in LANHE_TEST_PG";
        GTEST_SKIP() << "no PostgreSQL server for this run";
    }
    m_testDatabase = std::make_unique<TTestDatabase>(GetParam());
    m_database = m_testDatabase->Connect(QStringLiteral("lanhe"));
    Database = m_database.get();
}

void TDbTest::TearDown()
{
    Database = nullptr;
    m_database.reset();
    m_testDatabase.reset();
}
