#pragma once
// Readers that prepare shapes paint with fonts and images, which need a GUI application
// (offscreen) once per fuzzing process.
#include <QGuiApplication>

namespace pendra::fuzz {

inline void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
    (void)app;
}

}  // namespace pendra::fuzz
