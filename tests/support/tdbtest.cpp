#include "support/tdbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

void TDbTest::SetUp()
{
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
