#include "core/ui/tapplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Screens are tested offscreen also when the program is started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application class, so an error escaping a screen behaves as it would
    // for the operator.
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
