// The scripted editor driven as a user would: started on a label, zoomed, scrolled, its
// menus and dialogs opened, with screenshots and the titles of the windows that opened. Each run gets an X server of its own (Xvfb), so
// that the screen taken, menus and dialogs included, shows this run's windows and no
// other test's; without Xvfb the window alone is taken on the offscreen platform.
#include "document/enums.h"
#include "sample_label.h"
#include "private_x_server.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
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
// the window alone is enough, with the `environment` variables added to the test's own.
EditorRun runEditor(const QStringList& args, const QStringList& script, bool ownScreen = true,
                    const QProcessEnvironment& environment = {})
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
    env.insert(environment);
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

// A label made with every tool through the mouse and the keyboard, a vertical multi-line
// text typed into its dialog, saved through the save dialog: the file holds what was made
// and the batch tool draws it.
TEST(EditorProcess, LabelMadeWithTheTools)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("picture.bmp"));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(qRgb(230, 40, 40));
    ASSERT_TRUE(image.save(picture, "BMP"));
    const QString label = dir.filePath(QStringLiteral("made.vrx"));
    const QStringList shots = {shotPath(QStringLiteral("dialog_multiline.png")),
                               shotPath(QStringLiteral("label_made.png"))};
    for (const QString& s : shots)
        QFile::remove(s);
    const EditorRun run = runEditor({}, {
                                            QStringLiteral("trigger mToolImage"),
                                            QStringLiteral("canvas 120 100"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("type ") + picture,
                                            QStringLiteral("key Return"),
                                            QStringLiteral("trigger mToolText"),
                                            QStringLiteral("canvas 150 230"),
                                            QStringLiteral("type CD ラベル"),
                                            QStringLiteral("key Return"),
                                            QStringLiteral("trigger mToolMulti"),
                                            QStringLiteral("choose 縦書き"),
                                            QStringLiteral("canvas 300 120"),
                                            QStringLiteral("hover 340 200"),
                                            QStringLiteral("canvas 380 280"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("type 縦に書く"),
                                            QStringLiteral("key Return"),
                                            QStringLiteral("type 二行目"),
                                            QStringLiteral("shot ") + shots[0],
                                            QStringLiteral("click OK"),
                                            QStringLiteral("trigger mToolLine"),
                                            QStringLiteral("canvas 340 330"),
                                            QStringLiteral("hover 200 320"),
                                            QStringLiteral("canvas 100 310"),
                                            QStringLiteral("trigger mToolTypeHorz"),
                                            QStringLiteral("trigger mToolShape"),
                                            QStringLiteral("canvas 160 360"),
                                            QStringLiteral("hover 200 400"),
                                            QStringLiteral("canvas 280 430 ctrl"),
                                            QStringLiteral("shot ") + shots[1],
                                            QStringLiteral("trigger mFileSaveAs"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("type ") + label,
                                            QStringLiteral("key Return"),
                                            QStringLiteral("quit"),
                                        });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("modal 開く"), QStringLiteral("modal 複数行テキスト入力ダイアログ"),
                                      QStringLiteral("modal 名前を付けて保存")}));
    for (const QString& s : shots)
        expectPicture(s);

    QProcess info;
    info.start(test::toolPath(), {QStringLiteral("info"), label});
    ASSERT_TRUE(info.waitForFinished(60000));
    ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    const QJsonArray items =
        QJsonDocument::fromJson(info.readAllStandardOutput()).object()[QStringLiteral("Items")].toArray();
    ASSERT_EQ(items.size(), 5);
    QList<int> kinds;
    for (const QJsonValue& item : items)
        kinds << item[QStringLiteral("ItemKind")].toInt();
    EXPECT_EQ(kinds, (QList<int>{ikImage, ikText, ikTextList, ikLine, ikShape}));
    EXPECT_EQ(items[1][QStringLiteral("Text")], QStringLiteral("CD ラベル"));
    EXPECT_EQ(items[2][QStringLiteral("Lines")], (QJsonArray{QStringLiteral("縦に書く"), QStringLiteral("二行目")}));
    EXPECT_EQ(items[2][QStringLiteral("Vertical")], true);
    EXPECT_EQ(items[3][QStringLiteral("StartPoint")], (QJsonArray{340, 330}));
    EXPECT_EQ(items[3][QStringLiteral("EndPoint")], (QJsonArray{100, 310}));
    EXPECT_EQ(items[4][QStringLiteral("DrawType")], dtHorz);
    EXPECT_EQ(items[4][QStringLiteral("Width")], 120);  // a square with Ctrl
    EXPECT_EQ(items[4][QStringLiteral("Height")], 120);

    const QString png = shotPath(QStringLiteral("label_made_render.png"));
    QProcess render;
    render.start(test::toolPath(), {QStringLiteral("render"), label, QStringLiteral("-o"), png});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage drawn(png);
    EXPECT_EQ(drawn.pixel(150, 120), qRgb(230, 40, 40));  // the picture's middle
}

// A step that finds nothing to act on ends the run at once, naming the step; the steps
// after it do not run.
TEST(EditorProcess, HelpOpensTheManualWithTheDesktopsOpener)
{
    // A stand-in for the desktop's opener notes each address it is asked to open.
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("opened.txt"));
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    QFile opener(dir.filePath(QStringLiteral("bin/xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho \"$1\" >> \"" + opened.toUtf8() + "\"\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")) + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        environment.insert(QLatin1String(desktop), QString());
    const EditorRun run = runEditor({}, {QStringLiteral("key F1"), QStringLiteral("trigger SearchforHelpOn1"),
                                         QStringLiteral("trigger HowtoUseHelp1"), QStringLiteral("quit")},
                                    true, environment);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The opener runs apart from the editor.
    const auto lines = [&] {
        QFile f(opened);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines().size() == 3; }, 10000)) << lines().join(' ').toStdString();
    // The manual beside the programs of the build, as an installation has it beside its own.
    const QString manual = QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(test::scriptedEditorPath()).absolutePath() +
                                                               QStringLiteral("/../share/doc/pendra/manual/ja/")))
                               .toString();
    EXPECT_EQ(lines(), QStringList({manual + QStringLiteral("/index.html"), manual + QStringLiteral("/keywords.html"),
                                    manual + QStringLiteral("/introduction.html")}));
}

TEST(EditorProcess, CanvasOfAHiDpiScreenIsDrawnAtDeviceResolution)
{
    // The start-up label (a white CD of 128 mm, 484 pixels at 96 pixels per inch) on a
    // screen of device pixel ratio 2.
    const QString file = shotPath(QStringLiteral("canvas_ratio_2.png"));
    QFile::remove(file);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    const EditorRun run = runEditor({}, {QStringLiteral("shot ") + file + QStringLiteral(" canvas"), QStringLiteral("quit")},
                                    true, environment);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    const QRgb black = qRgb(0, 0, 0);
    // The window reaches past the screen (640 × 512 of its pixels): what lies beyond it is
    // grabbed as black columns and rows, which are left out.
    const auto blackShare = [&](int count, auto at) {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += at(i) == black;
        return double(n) / count;
    };
    int width = 0, height = 0;
    while (width < shot.width() && blackShare(shot.height(), [&](int y) { return shot.pixel(width, y); }) < 0.95)
        ++width;
    while (height < shot.height() && blackShare(shot.width(), [&](int x) { return shot.pixel(x, height); }) < 0.95)
        ++height;
    ASSERT_GT(width, 600);
    ASSERT_GT(height, 300);
    // The outline's curve steps by single device pixels: drawn at 1× and scaled up, each 2 × 2
    // block of device pixels would be of one colour.
    int blocks = 0, mixed = 0;
    for (int y = 0; y + 1 < height; y += 2)
        for (int x = 0; x + 1 < width; x += 2) {
            const std::set<QRgb> colours{shot.pixel(x, y), shot.pixel(x + 1, y), shot.pixel(x, y + 1),
                                         shot.pixel(x + 1, y + 1)};
            if (colours.count(black)) {
                ++blocks;
                mixed += colours.size() > 1;
            }
        }
    ASSERT_GT(blocks, 200);
    EXPECT_GT(mixed, blocks / 4) << mixed << " of " << blocks;
    // The label keeps its geometry: the top of the disc at the middle of its 484 pixels, and
    // the outline, a line 1 pixel wide at 100 %, is 2 device pixels thick there.
    int top = -1;
    QList<int> apex;
    for (int y = 0; y < height && apex.isEmpty(); ++y)
        for (int x = 0; x < width; ++x)
            if (shot.pixel(x, y) == black) {
                top = y;
                apex << x;
            }
    ASSERT_FALSE(apex.isEmpty());
    const int middle = apex.at(apex.size() / 2);
    EXPECT_NEAR(middle, 2 * 242, 2);
    int thickness = 0;
    while (top + thickness < height && shot.pixel(middle, top + thickness) == black)
        ++thickness;
    EXPECT_EQ(thickness, 2);
}

TEST(EditorProcess, UnmatchedStepFailsTheRunNamingIt)
{
    const char* unmatched[] = {
        "trigger mNoSuchCommand", "trigger mEditCut",  // no such command; a disabled one
        "click NoSuchButton",     "accept",            // no dialog is open
        "modal",                  "escape",            // nor a menu
        "menu NoSuchMenu",        "zoom 120",
        "scroll 10",              "frobnicate",
        "canvas 5000 10",         "hover 10 10 middle",  // off the canvas; no such button
        "choose NoSuchEntry",     "key NoSuchKey",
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
