#pragma once
// Readers that prepare shapes paint with fonts and images, which need a GUI application
// (offscreen) once per fuzzing process.
#include <QGuiApplication>

// fontconfig keeps a few allocations of its own for the life of the process, made when a
// font is first asked for. Each fuzz target is one source file, so this is defined once.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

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
