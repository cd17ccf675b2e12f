// pendra: the label editor.
#include "editor/editor_application.h"
#include "editor/editor_files.h"
#include "editor/main_form.h"
#include "controls/qt_translation_gaps.h"
#include "controls/user_dialogs.h"
#include "platform/fonts.h"
#include "platform/image_formats.h"
#ifdef PENDRA_SCRIPTED
#include "tests/scripted_editor/script_runner.h"
#endif

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// --help and --version answer before the application starts, so that they need no display.
std::optional<int> answerInformationOption(int argc, char** argv)
{
    if (argc != 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("pendra %s\n", PENDRA_VERSION);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: pendra [LABEL.vrx|LABEL.vrf|LAYOUT.vpf]\n\n"
                    "The label designer: opens the file given, or starts with a new CD label.\n"
                    "Unsaved work of editors that stopped is offered back at start (its copies are\n"
                    "kept in $XDG_STATE_HOME/pendra/recovery).\n\n"
                    "options:\n"
                    "  --help           show this text\n"
                    "  --version        show the version\n"
                    "  --restore TOKEN  restore the unsaved label of that recovery copy (the editor\n"
                    "                   starts itself so for each further label restored at start)\n\n"
                    "Qt's own options (-platform, -display, -style) are accepted as well.\n"
                    "The batch tool pendra-tool prints, converts and shows label files without a window.\n");
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = answerInformationOption(argc, argv))
        return *answered;
    pendra::EditorApplication app(argc, argv);
    pendra::prepareImageFormats();
    QApplication::setApplicationName(QStringLiteral("Pendra"));
    QApplication::setApplicationVersion(QStringLiteral(PENDRA_VERSION));

    // The standard dialogs and message box buttons speak Japanese, as the rest of the window.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    pendra::InstallQtTranslationGaps();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    pendra::installFontSubstitutions();
    // The window's own font: the Japanese desktop face at 9 points, for which its layout is made.
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    pendra::prepareFontDatabase();
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    pendra::SystemDialogs dialogs;
    app.setDialogs(&dialogs);
    pendra::TMainForm form(dialogs, pendra::EditorFiles::BesideExecutable(), QApplication::arguments().mid(1));
    form.show();
#ifdef PENDRA_SCRIPTED
    // The scripted editor of the test build: the process tests drive it.
    pendra::RunScriptOfEnvironment(form);
#endif
    return app.exec();
}
