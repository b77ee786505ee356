/*
 * Checks how ApplyPublicationTag rewrites the global AppBuild from the home folder's cfg.ini:
 * without the file the build stays bare, and any cfg.ini wraps it in parentheses, with a non-empty
 * [publish] b value appended inside them.
 */
#include "core/tglobals.h"
#include "app/tstartup.h"
#include "support/ttesthome.h"

#include <gtest/gtest.h>

namespace {

TEST(TStartup, PublicationTagFollowsTheConfigurationFile)
{
    struct Case
    {
        const char *config; // nullptr: no cfg.ini
        const char *build;
    };
    for (const Case &c : {Case{nullptr, "Build120104"}, Case{"[db]\r\nproviderIdx=1\r\n", "(Build120104)"},
                          Case{"[publish]\r\nb=\r\n", "(Build120104)"}, Case{"[publish]\r\nb=X\r\n", "(Build120104X)"}}) {
        TTestHome home;
        if (c.config)
            home.Write("cfg.ini", c.config);
        // AppBuild is a global, so each case saves it and puts it back.
        const QString previous = AppBuild;
        AppBuild = QStringLiteral("Build120104");
        TStartup::ApplyPublicationTag();
        EXPECT_EQ(AppBuild, c.build) << (c.config ? c.config : "no cfg.ini");
        AppBuild = previous;
    }
}

} // namespace
