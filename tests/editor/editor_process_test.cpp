// The scripted editor driven as a user would: started on a label, zoomed, scrolled, its
// menus and dialogs opened, with screenshots and the titles of the windows that opened. Each run gets an X server of its own (Xvfb), so
// that the screen taken, menus and dialogs included, shows this run's windows and no
// other test's; without Xvfb the window alone is taken on the offscreen platform.
#include "sample_label.h"
#include "private_x_server.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using namespace pendra;

namespace {

// The screenshots stay beside the test program for a person to look at.
QString shotPath(const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

struct EditorRun {
    int exitCode = -1;
    QStringList lines;  // what the script printed
    QString errors;
};

// Runs the scripted editor on `args` through `script`, on an X server of its own unless
// the window alone is enough.
EditorRun runEditor(const QStringList& args, const QStringList& script, bool ownScreen = true)
{
    std::optional<test::PrivateXServer> x;
    if (ownScreen)
        x.emplace();
    const QString display = x ? x->display() : QString();
    QTemporaryDir dir;
    const QString scriptFile = dir.filePath(QStringLiteral("script.txt"));
    QFile f(scriptFile);
    EditorRun run;
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "no script file";
        return run;
    }
    f.write(script.join(QLatin1Char('\n')).toUtf8());
    f.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENDRA_SCRIPT"), scriptFile);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(test::scriptedEditorPath(), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    run.exitCode = p.exitCode();
    run.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// A real picture of a window: large and of many colours.
void expectPicture(const QString& file)
{
    QImage image(file);
    ASSERT_FALSE(image.isNull()) << file.toStdString();
    EXPECT_GE(image.width(), 640);
    EXPECT_GE(image.height(), 400);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20u) << file.toStdString();
}

}  // namespace

TEST(EditorProcess, LabelOfEveryKindZoomedAndScrolled)
{
    QTemporaryDir dir;
    const QString label = dir.filePath(QStringLiteral("sample.vrx"));
    QFile f(label);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(test::SampleLabelFile(1));
    f.close();
    const QStringList shots = {shotPath(QStringLiteral("label_200.png")), shotPath(QStringLiteral("menu_view.png")),
                               shotPath(QStringLiteral("dialog_background.png")),
                               shotPath(QStringLiteral("dialog_open.png"))};
    for (const QString& s : shots)
        QFile::remove(s);
    const EditorRun run = runEditor({label}, {
                                                 QStringLiteral("zoom 200"),
                                                 QStringLiteral("scroll 120 90"),
                                                 QStringLiteral("shot ") + shots[0],
                                                 QStringLiteral("menu 表示(&V)"),
                                                 QStringLiteral("shot ") + shots[1],
                                                 QStringLiteral("escape"),
                                                 QStringLiteral("trigger mToolBackGround"),
                                                 QStringLiteral("modal"),
                                                 QStringLiteral("shot ") + shots[2],
                                                 QStringLiteral("reject"),
                                                 QStringLiteral("trigger mFileOpen"),
                                                 QStringLiteral("modal"),
                                                 QStringLiteral("shot ") + shots[3],
                                                 QStringLiteral("reject"),
                                                 QStringLiteral("quit"),
                                             });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("modal 背景の変更"), QStringLiteral("modal 開く")}));
    for (const QString& s : shots)
        expectPicture(s);
}

TEST(EditorProcess, NewRectangularLabel)
{
    const QStringList shots = {shotPath(QStringLiteral("dialog_new.png")), shotPath(QStringLiteral("new_rect.png")),
                               shotPath(QStringLiteral("question_save.png")), shotPath(QStringLiteral("about.png"))};
    for (const QString& s : shots)
        QFile::remove(s);
    const EditorRun run = runEditor({}, {
                                            QStringLiteral("trigger mFileNew"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("click その他のラベル(四角形)"),
                                            QStringLiteral("click ２色ｸﾞﾗﾃﾞｰｼｮﾝ：水平"),
                                            QStringLiteral("shot ") + shots[0],
                                            QStringLiteral("accept"),
                                            QStringLiteral("shot ") + shots[1],
                                            // A background change marks the label modified: New asks to save.
                                            QStringLiteral("trigger mToolBackGround"),
                                            QStringLiteral("click ２色ｸﾞﾗﾃﾞｰｼｮﾝ：垂直"),
                                            QStringLiteral("accept"),
                                            QStringLiteral("trigger mFileNew"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("shot ") + shots[2],
                                            QStringLiteral("reject"),
                                            QStringLiteral("trigger About1"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("shot ") + shots[3],
                                            QStringLiteral("accept"),
                                            QStringLiteral("quit"),
                                        });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("modal 新規作成ﾀﾞｲｱﾛｸﾞ"), QStringLiteral("modal 確認"),
                                      QStringLiteral("modal ﾊﾞｰｼﾞｮﾝ情報")}));
    for (const QString& s : shots)
        expectPicture(s);
}

// A step that finds nothing to act on ends the run at once, naming the step; the steps
// after it do not run.
TEST(EditorProcess, UnmatchedStepFailsTheRunNamingIt)
{
    const char* unmatched[] = {
        "trigger mNoSuchCommand", "trigger mEditCut",  // no such command; a disabled one
        "click NoSuchButton",     "accept",            // no dialog is open
        "modal",                  "escape",            // nor a menu
        "menu NoSuchMenu",        "zoom 120",
        "scroll 10",              "frobnicate",
    };
    for (const char* step : unmatched) {
        SCOPED_TRACE(step);
        const EditorRun run =
            runEditor({}, {QStringLiteral("delay 50"), QStringLiteral("print before"), QString::fromUtf8(step), QStringLiteral("print after")}, false);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("script step \"%1\" failed").arg(QString::fromUtf8(step))))
            << run.errors.toStdString();
        EXPECT_EQ(run.lines, QStringList{QStringLiteral("before")});
    }
}

// The editor users run has no script hook; the scripted one of the test build has.
TEST(EditorProcess, OnlyTheTestBuildHasTheScriptHook)
{
    auto holdsHook = [](const QString& program) {
        QFile f(program);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("PENDRA_SCRIPT");
    };
    EXPECT_FALSE(holdsHook(test::editorPath()));
    EXPECT_TRUE(holdsHook(test::scriptedEditorPath()));
}
