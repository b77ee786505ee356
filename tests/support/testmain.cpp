#ifdef LANHE_TEST_WIDGETS
#include "core/ui/tapplication.h"
#else
#include <QCoreApplication>
#endif

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
#ifdef LANHE_TEST_WIDGETS
    // Screens are tested offscreen also when the program is started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application class, so an error escaping a screen behaves as it would
    // for the operator.
    TApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
