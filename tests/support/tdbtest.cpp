/*
 * Gives each parameterized test its own database of the engine the parameter names, connected and
 * installed as the process-wide Database, with a new SharedRecordSet.
 */
#include "support/tdbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"

void TDbTest::SetUp()
{
    m_testDatabase = std::make_unique<TTestDatabase>(GetParam());
    m_database = m_testDatabase->Connect(QStringLiteral("lanhe"));
    Database = m_database.get();
    m_sharedRecordSet = std::make_unique<TRecordSet>();
    SharedRecordSet = m_sharedRecordSet.get();
}

void TDbTest::TearDown()
{
    // Each global is cleared before the object it points at is freed, and the connection goes
    // before the database it uses is dropped.
    SharedRecordSet = nullptr;
    m_sharedRecordSet.reset();
    Database = nullptr;
    m_database.reset();
    m_testDatabase.reset();
}
