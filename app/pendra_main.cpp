// pendra: the label editor.
#include "editor/editor_application.h"
#include "editor/editor_files.h"
#include "editor/main_form.h"
#include "controls/user_dialogs.h"
#include "platform/fonts.h"
#ifdef PENDRA_SCRIPTED
#include "tests/scripted_editor/script_runner.h"
#endif

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    pendra::EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendra"));
    QApplication::setApplicationVersion(QStringLiteral(PENDRA_VERSION));

    // The standard dialogs and message box buttons speak Japanese, as the rest of the window.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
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
