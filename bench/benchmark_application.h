#pragma once
// The application object of a benchmark that draws: Qt's offscreen platform unless the
// environment names another (no display needed), and the Windows face names mapped to the
// installed fonts, as the editor maps them.
#include "platform/fonts.h"

#include <QByteArray>
#include <QtGlobal>

namespace pendra {

template <class Application>
class BenchmarkApplication : public Application {
public:
    BenchmarkApplication(int& argc, char** argv) : Application(offscreenUnlessAsked(argc), argv)
    {
        installFontSubstitutions();
    }

private:
    // Runs before the application is made, which reads the platform's name.
    static int& offscreenUnlessAsked(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

}  // namespace pendra
