/*
 * Points the global Captions at this fixture's default TCaptions for each test.
 */
#include "tcaptionsdbtest.h"

#include "core/tglobals.h"

void TCaptionsDbTest::SetUp()
{
    TSettingsDbTest::SetUp();
    Captions = &m_captions;
}

void TCaptionsDbTest::TearDown()
{
    Captions = nullptr;
    TSettingsDbTest::TearDown();
}
