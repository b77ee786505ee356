#pragma once

#include "masterdata/tcaptions.h"
#include "support/tsettingsdbtest.h"

// The business fixture with the process-wide captions at their defaults, as a fresh start has
// them before it loads the stored ones.
class TCaptionsDbTest : public TSettingsDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    TCaptions m_captions;
};
