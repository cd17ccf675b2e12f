// Paste follows the clipboard whenever the editor is activated: a picture that another
// program copies enables Paste once the editor is active again, and Paste takes it. The
// test runs on an X server of its own and runs this test program twice more on it, once
// for the editor and once for the other program.
#include "editor_fixture.h"
#include "private_x_server.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::labelOf;

namespace {

const char* kFolderVariable = "PENDRA_TEST_SIDES_FOLDER";
constexpr QRgb kCopied = 0xFF0AC81E;
// Every wait on the other program or the X server: on a busy machine either may keep a
// side waiting for many seconds.
constexpr int kPatienceMs = 60000;

QString sideFile(const char* name) { return qEnvironmentVariable(kFolderVariable) + QLatin1Char('/') + QLatin1String(name); }

void touch(const char* name) { QFile(sideFile(name)).open(QIODevice::WriteOnly); }

// Waits with the event loop running, so that the clipboard and the focus are served.
bool waitForFile(const char* name)
{
    return QTest::qWaitFor([&] { return QFileInfo::exists(sideFile(name)); }, kPatienceMs);
}

// Activates the window and waits until it is active. There is no window manager on the
// test's X server, and the server ignores a focus request that carries a time older than
// the last change of focus: after another program's window took the focus, this program
// may not have heard a newer time yet. Each request makes the server send the time anew,
// so the request is repeated until it takes.
bool activate(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    do {
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 500))
            return true;
    } while (waited.elapsed() < kPatienceMs);
    return false;
}

QProcess* startSide(const QString& test, const QProcessEnvironment& env, QObject* parent)
{
    auto* process = new QProcess(parent);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    return process;
}

}  // namespace

TEST(PasteEnablingProcess, APictureCopiedElsewhereEnablesPaste)
{
    test::PrivateXServer x;
    if (x.display().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QLatin1String(kFolderVariable), dir.path());
    QObject owner;
    QProcess* editor = startSide(QStringLiteral("EditorTest.DISABLED_PasteSideEditor"), env, &owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(dir.filePath(QStringLiteral("ready"))) ||
                                             editor->state() == QProcess::NotRunning; }, kPatienceMs));
    QProcess* copier = startSide(QStringLiteral("DISABLED_PasteSide.Copier"), env, &owner);
    const bool editorFinished = editor->waitForFinished(4 * kPatienceMs);
    const QByteArray editorOutput = editor->readAll();
    QFile(dir.filePath(QStringLiteral("done"))).open(QIODevice::WriteOnly);  // lets the copier end
    const bool copierFinished = copier->waitForFinished(kPatienceMs);
    const QByteArray copierOutput = copier->readAll();
    ASSERT_TRUE(editorFinished) << editorOutput.toStdString();
    EXPECT_EQ(editor->exitCode(), 0) << editorOutput.toStdString();
    EXPECT_TRUE(editorOutput.contains("[  PASSED  ] 1 test")) << editorOutput.toStdString();
    EXPECT_TRUE(copierFinished);
    EXPECT_EQ(copier->exitCode(), 0) << copierOutput.toStdString();
}

// The two sides, run only by the test above.
TEST_F(EditorTest, DISABLED_PasteSideEditor)
{
    TMainForm& f = start();
    f.show();
    ASSERT_TRUE(activate(f));
    EXPECT_FALSE(act(f, "mEditPaste")->isEnabled());
    touch("ready");
    // The other program takes the focus, then copies; the editor learns of it when it is
    // activated again.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, kPatienceMs));
    touch("inactive");
    ASSERT_TRUE(waitForFile("copied"));
    EXPECT_FALSE(act(f, "mEditPaste")->isEnabled());
    ASSERT_TRUE(activate(f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return act(f, "mEditPaste")->isEnabled(); }, kPatienceMs));
    act(f, "mEditPaste")->trigger();
    ASSERT_EQ(labelOf(f).ItemCount(), 1);
    const auto& image = labelOf(f).ItemAs<TImageItem>(0);
    EXPECT_EQ(QRect(image.Left, image.Top, image.Width, image.Height), QRect(0, 0, 40, 30));
    EXPECT_EQ(f.document().selectedIndex(), 0);
    EXPECT_EQ(image.Picture.toBitmap().toImage().pixel(20, 15), kCopied);
}

TEST(DISABLED_PasteSide, Copier)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(activate(window));
    ASSERT_TRUE(waitForFile("inactive"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(kCopied);
    QGuiApplication::clipboard()->setImage(picture);
    touch("copied");
    EXPECT_TRUE(waitForFile("done"));
}
