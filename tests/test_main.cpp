// Test entry point: an application on the offscreen platform (unless a test run asks for
// another), with the same font substitutions the editor installs. The widget layers' tests
// get a QApplication, the others a QGuiApplication, so that they need no widget code.
#include <gtest/gtest.h>
#include "platform/fonts.h"

#ifdef PENDRA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    pendra::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
