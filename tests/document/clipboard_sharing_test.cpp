// Two running copies of the program share the clipboard: an item that one copies, the
// other pastes. This test program runs itself twice on the X display, once for each side.
#include "document/clipboard.h"
#include "editing_support.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace pendra::test {
namespace {

// Names the environment variable that holds the path of a file. The copying side keeps running
// until that file exists.
const char* kDoneVariable = "PENDRA_TEST_CLIPBOARD_DONE";

// Each process builds this same line for itself, so the pasting side knows what to expect without
// being told by any way but the clipboard.
std::unique_ptr<TLineItem> sharedLine()
{
    auto line = makeLine({120, -7}, {3, 260});
    line->PenStyle = psDashDot;
    line->PenColor = 0x123456;
    line->Tag = 2;
    return line;
}

// Starts this same program with a filter that leaves one disabled test to run. The child gets the
// environment as it is at this call, so the variable for the done file must be set before.
// `parent` owns the process.
QProcess* startSide(const QString& test, QObject* parent)
{
    auto* process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces the X platform for the child, whatever this process runs on: the two sides need a
    // clipboard that reaches beyond one process.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=DISABLED_ClipboardSide.") + test});
    return process;
}

TEST(ClipboardSharingTest, AnItemCopiedInOneProcessIsPastedInAnother)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString done = dir.filePath(QStringLiteral("done"));
    qputenv(kDoneVariable, done.toLocal8Bit());
    // Owns both processes. An early return from a failed ASSERT destroys it, and a QProcess that
    // is destroyed kills its program, so no side is left running.
    QObject owner;

    QProcess* copier = startSide(QStringLiteral("Copy"), &owner);
    QByteArray copierOutput;
    QElapsedTimer clock;
    clock.start();
    // The message can arrive in pieces, so the output is gathered until it is complete, the copier
    // ends or 30 seconds pass.
    while (!copierOutput.contains("copied\n") && clock.elapsed() < 30000 &&
           copier->state() != QProcess::NotRunning) {
        copier->waitForReadyRead(200);
        copierOutput += copier->readAll();
    }
    ASSERT_TRUE(copierOutput.contains("copied\n")) << copierOutput.toStdString();

    // Started while the copier still runs, since the copier itself hands out the data when the
    // other side asks.
    QProcess* paster = startSide(QStringLiteral("Paste"), &owner);
    const bool pasterFinished = paster->waitForFinished(60000);
    const QByteArray pasterOutput = paster->readAll();

    QFile(done).open(QIODevice::WriteOnly);  // lets the copier end
    const bool copierFinished = copier->waitForFinished(30000);
    copierOutput += copier->readAll();
    qunsetenv(kDoneVariable);
    if (!copierFinished)
        copier->kill();
    // Checked only now, after the copier was told to end and the variable removed, so a failed
    // paste does not skip that.
    ASSERT_TRUE(pasterFinished) << pasterOutput.toStdString();
    EXPECT_EQ(paster->exitCode(), 0) << pasterOutput.toStdString();
    // An exit code of 0 alone could also mean that the filter matched no test; this line shows
    // that one ran.
    EXPECT_TRUE(pasterOutput.contains("[  PASSED  ] 1 test")) << pasterOutput.toStdString();
    EXPECT_TRUE(copierFinished);
    EXPECT_EQ(copier->exitCode(), 0) << copierOutput.toStdString();
}

// The two sides, run only by the test above.
TEST(DISABLED_ClipboardSide, Copy)
{
    LabelDocument d;
    d.AppendItem(sharedLine(), 0);
    d.SelectedIndex = 0;
    ASSERT_TRUE(CopySelected(d));
    std::printf("copied\n");
    // Output to a pipe is buffered; without the flush the waiting test would not see the message
    // while this side sits in its event loop.
    std::fflush(stdout);
    // The clipboard's owner answers the other process's requests from its event loop.
    const QString done = qEnvironmentVariable(kDoneVariable);
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    // The limit of 90 seconds is longer than the 60 that the paster is given, and still ends this
    // process if the done file never comes. The check after the loop tells the two endings apart.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFileInfo::exists(done) || clock.elapsed() > 90000)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    EXPECT_TRUE(QFileInfo::exists(done));
}

TEST(DISABLED_ClipboardSide, Paste)
{
    // The other program sees the item's format and nothing else: no text, no picture.
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    QStringList formats = offered->formats();
    for (const char* protocol : {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS"})  // of X selections
        formats.removeAll(QLatin1String(protocol));
    EXPECT_EQ(formats, QStringList{ItemFormatName(ikLine)});
    EXPECT_FALSE(offered->hasText() || offered->hasImage());
    LabelDocument d;
    ASSERT_TRUE(TZpClipbrd().HasPasteableData());
    ASSERT_TRUE(Paste(d, {}));
    ASSERT_EQ(d.ItemCount(), 1);
    const auto& pasted = d.ItemAs<TLineItem>(0);
    const auto copied = sharedLine();
    // A paste moves the line by 5 both ways: (120, -7) becomes (125, -2) and (3, 260) becomes (8,
    // 265).
    EXPECT_EQ(pasted.StartPoint, copied->StartPoint + QPoint(5, 5));
    EXPECT_EQ(pasted.EndPoint, copied->EndPoint + QPoint(5, 5));
    EXPECT_EQ(pasted.PenStyle, copied->PenStyle);
    EXPECT_EQ(pasted.PenColor, copied->PenColor);
    EXPECT_EQ(pasted.PenWidth, copied->PenWidth);
    EXPECT_EQ(pasted.Tag, copied->Tag);
}

}  // namespace
}  // namespace pendra::test
