// The scripted editor driven as a user would: started on a label, zoomed, scrolled, its
// menus and dialogs opened, with screenshots and the titles of the windows that opened.
// Each run gets an X server of its own (Xvfb), so that the screen taken, menus and dialogs
// included, shows this run's windows and no other test's. The screenshots are checked
// for what they must show: the label as the batch tool draws it, a gradient's bands, and
// each menu and dialog in front of the window as it was before it opened.
#include "document/enums.h"
#include "sample_label.h"
#include "private_x_server.h"
#include "scripted_editor_run.h"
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
#include <QRegion>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

using namespace pendra;

namespace {

// The screenshots stay beside the test program for a person to look at.
QString shotPath(const QString& name)
{
    // Based on the program's own folder, not the working directory, so the editor process that
    // gets this path in a "shot" step writes to the same place the test reads.
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

struct EditorRun {
    int exitCode = -1;
    QStringList lines;  // what the script printed
    QString errors;
    // The lines that begin with `word` and a space.
    QStringList linesOf(const QString& word) const
    {
        return lines.filter(QRegularExpression(QLatin1Char('^') + word + QLatin1Char(' ')));
    }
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
    EditorRun run;
    QProcess p;
    QProcessEnvironment env = test::scriptedEditorEnvironment(dir.path(), script, display);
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

bool screenAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

// A screenshot and what the editor said lies on it.
struct Shot {
    QString file;
    QImage image;
    QRect front;      // the window in front: the open menu, the modal window or the editor
    QString title;    // its title (a menu's caption)
    QRect canvas;     // the shown part of the canvas
    QPoint canvasAt;  // the canvas pixel shown at the canvas's top left
};

QRect rectOf(const QStringList& words, int first)
{
    return {words.value(first).toInt(), words.value(first + 1).toInt(), words.value(first + 2).toInt(),
            words.value(first + 3).toInt()};
}

// The run's shots, saved as `files` in that order.
std::vector<Shot> shotsOf(const EditorRun& run, const QStringList& files)
{
    const QStringList fronts = run.linesOf(QStringLiteral("front"));
    const QStringList canvases = run.linesOf(QStringLiteral("canvas"));
    std::vector<Shot> shots;
    EXPECT_EQ(fronts.size(), files.size());
    EXPECT_EQ(canvases.size(), files.size());
    for (qsizetype i = 0; i < std::min({fronts.size(), canvases.size(), files.size()}); ++i) {
        const QStringList front = fronts[i].split(QLatin1Char(' '));
        const QStringList canvas = canvases[i].split(QLatin1Char(' '));
        Shot shot{files[i], QImage(files[i]).convertToFormat(QImage::Format_RGB32), rectOf(front, 1),
                  front.mid(5).join(QLatin1Char(' ')), rectOf(canvas, 1),
                  QPoint(canvas.value(5).toInt(), canvas.value(6).toInt())};
        EXPECT_FALSE(shot.image.isNull()) << files[i].toStdString();
        EXPECT_TRUE(shot.image.rect().contains(shot.front)) << files[i].toStdString();
        EXPECT_TRUE(shot.image.rect().contains(shot.canvas)) << files[i].toStdString();
        shots.push_back(std::move(shot));
    }
    return shots;
}

// The share of the pixels of `a` within `area` that equal those of `b` at `area` moved by
// `offset` (pixels outside `b` count as different).
double sameShare(const QImage& a, const QRect& area, const QImage& b, QPoint offset = {})
{
    qint64 same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            same += b.rect().contains(QPoint(x, y) + offset) && a.pixel(x, y) == b.pixel(QPoint(x, y) + offset);
    return area.isEmpty() ? 1 : double(same) / (double(area.width()) * area.height());
}

// The window `title` is in front on the screen, over the picture `before` showed: within
// its place the screen shows something else (a white text box over a white label is the
// same), elsewhere almost all stays as it was (a menu title lit, an outline being drawn).
void expectInFront(const Shot& shot, const QString& title, const Shot& before)
{
    SCOPED_TRACE(shot.file.toStdString());
    EXPECT_EQ(shot.title, title);
    EXPECT_LT(sameShare(shot.image, shot.front, before.image), 0.8);
    const QRegion elsewhere = QRegion(shot.image.rect()) - shot.front;
    qint64 same = 0, all = 0;
    for (const QRect& r : elsewhere) {
        same += qRound64(sameShare(shot.image, r, before.image) * r.width() * r.height());
        all += qint64{r.width()} * r.height();
    }
    EXPECT_GT(double(same) / all, 0.99);
}

// The label as the batch tool draws it at the zoom, with the grid, as the editor shows it.
QImage renderLabel(const QString& label, int zoom, const QString& png)
{
    QProcess render;
    render.start(test::toolPath(), {QStringLiteral("render"), label, QStringLiteral("-o"), png,
                                    QStringLiteral("--zoom"), QString::number(zoom), QStringLiteral("--grid")});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        ADD_FAILURE() << "render failed: " << render.readAllStandardError().toStdString();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The shown part of the canvas is the label `drawn` at that place.
void expectLabel(const Shot& shot, const QImage& drawn)
{
    SCOPED_TRACE(shot.file.toStdString());
    EXPECT_GT(shot.canvas.width() * shot.canvas.height(), 100 * 100);
    EXPECT_GT(sameShare(shot.image, shot.canvas, drawn, shot.canvasAt - shot.canvas.topLeft()), 0.99);
}

// The canvas shows a two-colour gradient over the whole label, in bands across `rows` (or
// columns): each is one colour but for the grid dots and the outline, and the colours
// change from band to band.
void expectBands(const Shot& shot, bool rows)
{
    SCOPED_TRACE(shot.file.toStdString());
    const QRect inside = shot.canvas.adjusted(1, 1, -1, -1);
    const int bands = rows ? inside.height() : inside.width(), length = rows ? inside.width() : inside.height();
    ASSERT_GT(bands, 20);
    std::set<QRgb> colours;
    int uneven = 0;
    for (int b = 0; b < bands; ++b) {
        std::map<QRgb, int> counts;
        for (int k = 0; k < length; ++k)
            ++counts[rows ? shot.image.pixel(inside.left() + k, inside.top() + b)
                          : shot.image.pixel(inside.left() + b, inside.top() + k)];
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& x, const auto& y) { return x.second < y.second; });
        uneven += most->second <= length * 9 / 10;
        colours.insert(most->first);
    }
    EXPECT_EQ(uneven, 0);
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace

TEST(EditorProcess, LabelOfEveryKindZoomedAndScrolled)
{
    if (!screenAvailable())
        GTEST_SKIP() << "no Xvfb";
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
    EXPECT_EQ(run.linesOf(QStringLiteral("modal")),
              (QStringList{QStringLiteral("modal 背景の変更"), QStringLiteral("modal 開く")}));
    const std::vector<Shot> shot = shotsOf(run, shots);
    ASSERT_EQ(shot.size(), 4u);
    EXPECT_TRUE(shot[0].title.contains(label)) << shot[0].title.toStdString();
    EXPECT_EQ(shot[0].canvasAt, QPoint(120, 90));
    expectLabel(shot[0], renderLabel(label, 200, dir.filePath(QStringLiteral("label_200.png"))));
    expectInFront(shot[1], QStringLiteral("表示(&V)"), shot[0]);
    expectInFront(shot[2], QStringLiteral("背景の変更"), shot[0]);
    expectInFront(shot[3], QStringLiteral("開く"), shot[0]);
}

TEST(EditorProcess, NewRectangularLabel)
{
    if (!screenAvailable())
        GTEST_SKIP() << "no Xvfb";
    const QStringList shots = {shotPath(QStringLiteral("start.png")),        shotPath(QStringLiteral("dialog_new.png")),
                               shotPath(QStringLiteral("new_rect.png")),     shotPath(QStringLiteral("new_vertical.png")),
                               shotPath(QStringLiteral("question_save.png")), shotPath(QStringLiteral("about.png"))};
    for (const QString& s : shots)
        QFile::remove(s);
    const EditorRun run = runEditor({}, {
                                            QStringLiteral("shot ") + shots[0],
                                            QStringLiteral("trigger mFileNew"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("click その他のラベル(四角形)"),
                                            QStringLiteral("click ２色ｸﾞﾗﾃﾞｰｼｮﾝ：水平"),
                                            QStringLiteral("shot ") + shots[1],
                                            QStringLiteral("accept"),
                                            QStringLiteral("shot ") + shots[2],
                                            // A background change marks the label modified: New asks to save.
                                            QStringLiteral("trigger mToolBackGround"),
                                            QStringLiteral("click ２色ｸﾞﾗﾃﾞｰｼｮﾝ：垂直"),
                                            QStringLiteral("accept"),
                                            QStringLiteral("shot ") + shots[3],
                                            QStringLiteral("trigger mFileNew"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("shot ") + shots[4],
                                            QStringLiteral("reject"),
                                            QStringLiteral("trigger About1"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("shot ") + shots[5],
                                            QStringLiteral("accept"),
                                            QStringLiteral("quit"),
                                        });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.linesOf(QStringLiteral("modal")),
              (QStringList{QStringLiteral("modal 新規作成ﾀﾞｲｱﾛｸﾞ"), QStringLiteral("modal 確認"),
                           QStringLiteral("modal ﾊﾞｰｼﾞｮﾝ情報")}));
    const std::vector<Shot> shot = shotsOf(run, shots);
    ASSERT_EQ(shot.size(), 6u);
    expectInFront(shot[1], QStringLiteral("新規作成ﾀﾞｲｱﾛｸﾞ"), shot[0]);
    expectBands(shot[2], true);
    expectBands(shot[3], false);
    expectInFront(shot[4], QStringLiteral("確認"), shot[3]);
    expectInFront(shot[5], QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), shot[3]);
}

// A label made with every tool through the mouse and the keyboard, a vertical multi-line
// text typed into its dialog, saved through the save dialog: the file holds what was made
// and the batch tool draws it.
TEST(EditorProcess, LabelMadeWithTheTools)
{
    if (!screenAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("picture.bmp"));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(qRgb(230, 40, 40));
    ASSERT_TRUE(image.save(picture, "BMP"));
    const QString label = dir.filePath(QStringLiteral("made.vrx"));
    const QStringList shots = {shotPath(QStringLiteral("before_multiline.png")),
                               shotPath(QStringLiteral("dialog_multiline.png")),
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
                                            QStringLiteral("shot ") + shots[0],
                                            QStringLiteral("canvas 300 120"),
                                            QStringLiteral("hover 340 200"),
                                            QStringLiteral("canvas 380 280"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("type 縦に書く"),
                                            QStringLiteral("key Return"),
                                            QStringLiteral("type 二行目"),
                                            QStringLiteral("shot ") + shots[1],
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
                                            QStringLiteral("shot ") + shots[2],
                                            QStringLiteral("trigger mFileSaveAs"),
                                            QStringLiteral("modal"),
                                            QStringLiteral("type ") + label,
                                            QStringLiteral("key Return"),
                                            QStringLiteral("quit"),
                                        });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.linesOf(QStringLiteral("modal")),
              (QStringList{QStringLiteral("modal 開く"), QStringLiteral("modal 複数行テキスト入力ダイアログ"),
                           QStringLiteral("modal 名前を付けて保存")}));
    const std::vector<Shot> shot = shotsOf(run, shots);
    ASSERT_EQ(shot.size(), 3u);
    expectInFront(shot[1], QStringLiteral("複数行テキスト入力ダイアログ"), shot[0]);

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

    const QImage drawn = renderLabel(label, 100, shotPath(QStringLiteral("label_made_render.png")));
    EXPECT_EQ(drawn.pixel(150, 120), qRgb(230, 40, 40));  // the picture's middle
    expectLabel(shot[2], drawn);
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

// A step that finds nothing to act on ends the run at once, naming the step; the steps
// after it do not run.
TEST(EditorProcess, UnmatchedStepFailsTheRunNamingIt)
{
    // Covers both unknown words and known ones with an operand that does not fit: "scroll 10"
    // lacks the second number that "scroll 120 90" has, and "zoom 120" fails although "zoom 200"
    // is accepted.
    const char* unmatched[] = {
        "trigger mNoSuchCommand", "trigger mEditCut",  // no such command; a disabled one
        "click NoSuchButton",     "accept",            // no dialog is open
        "modal",                  "escape",            // nor a menu
        "menu NoSuchMenu",        "zoom 120",
        "scroll 10",              "frobnicate",
        "canvas 5000 10",         "hover 10 10 middle",  // off the canvas; no such button
        "choose NoSuchEntry",     "key NoSuchKey",
    };
    // Each step gets an editor process of its own, since the first failure ends the run and would
    // hide the steps behind it.
    for (const char* step : unmatched) {
        // Adds the step to failures reported inside runEditor as well, which does not know which
        // case it is running.
        SCOPED_TRACE(step);
        // The two prints enclose the step under test: "before" shows that the script got that far,
        // and a missing "after" that it stopped there. No screenshot is taken, so the offscreen
        // platform will do.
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
    // Searches the program file for the name of the variable through which runEditor passes the
    // script, as plain bytes; a file that cannot be opened counts as not holding it.
    auto holdsHook = [](const QString& program) {
        QFile f(program);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("PENDRA_SCRIPT");
    };
    EXPECT_FALSE(holdsHook(test::editorPath()));
    // Gives the check above its meaning: the same search does find the name in a program that has
    // the hook compiled in.
    EXPECT_TRUE(holdsHook(test::scriptedEditorPath()));
}
