// Test entry point: a QApplication on the offscreen platform (unless a test run asks for
// another), with the same font substitutions the editor installs.
#include <gtest/gtest.h>
#include <QApplication>
#include "platform/fonts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    pendra::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
