// pendra: the label editor.
#include "platform/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendra"));
    QApplication::setApplicationVersion(QStringLiteral(PENDRA_VERSION));

    // The standard dialogs and message box buttons speak Japanese, as the rest of the window.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    pendra::installFontSubstitutions();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("PendraⅡ- 【名称未設定】"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
