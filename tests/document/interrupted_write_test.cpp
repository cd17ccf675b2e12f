// Saves cut short by a kill: pendra-tool convert of a large label killed at every stage of
// its write leaves the target either as it was or wholly new, and the next write takes away
// the temporary file the killed one left.
#include "document/label_file.h"
#include "document_samples.h"
#include "platform/bitmap.h"
#include "platform/file_io.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra;

namespace {

QStringList temporaries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".out.vrx.*")}, QDir::Files | QDir::Hidden);
}

// A label of one 1600 × 1600 photograph: a file of 7.7 MB.
QByteArray largeLabel()
{
    LabelDocument document;
    auto image = std::make_unique<TImageItem>();
    Bitmap photo(1600, 1600, 24);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < 1600 * 3; ++x)
            photo.scanLine(y)[x] = static_cast<uint8_t>(x * 7 + y * 3);
    image->Picture.setBitmap(photo);
    image->Width = image->Height = 400;
    document.AppendItem(std::move(image), 0);
    return WriteLabelFile(document);
}

}  // namespace

TEST(InterruptedWrite, KilledConversionsLeaveTheTargetWholeAndTheNextWriteTidies)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.vrx"));
    const QString out = dir.filePath(QStringLiteral("out.vrx"));
    const QByteArray converted = largeLabel();
    ASSERT_GT(converted.size(), 7'500'000);
    writeFileAtomically(in, converted);
    const QByteArray before = WriteLabelFile(*test::sampleDocument(3));
    writeFileAtomically(out, before);
    const QStringList convert = {QStringLiteral("convert"), in, QStringLiteral("-o"), out};

    // Runs the conversion and kills it `delay` after its temporary file appeared (no kill
    // when negative); false when it ended before the kill.
    const auto run = [&](qint64 delayUs, qint64* writeUs) {
        QProcess tool;
        tool.start(test::toolPath(), convert);
        EXPECT_TRUE(tool.waitForStarted());
        const QString own = QStringLiteral(".out.vrx.%1.").arg(tool.processId());
        QElapsedTimer clock;
        clock.start();
        while (tool.state() == QProcess::Running && clock.elapsed() < 60000 &&
               temporaries(dir.path()).filter(own).isEmpty())
            tool.waitForFinished(0);
        clock.start();
        if (delayUs >= 0) {
            while (clock.nsecsElapsed() / 1000 < delayUs)
                ;
            tool.kill();
        }
        if (tool.state() != QProcess::NotRunning) {
            EXPECT_TRUE(tool.waitForFinished(60000));
        }
        if (writeUs)
            *writeUs = clock.nsecsElapsed() / 1000;
        return tool.exitStatus() == QProcess::CrashExit;
    };

    // The time from the temporary file's appearance to the end of an uninterrupted run.
    qint64 writeUs = 0;
    run(-1, &writeUs);
    ASSERT_EQ(readFile(out), converted);
    writeFileAtomically(out, before);

    int kills = 0, leftTemporaries = 0;
    for (int attempt = 0; kills < 25 && attempt < 100; ++attempt) {
        // Spread over the write: the data, its flush to the disk, the rename, the exit.
        const qint64 delay = writeUs * (kills % 13) / 13;
        if (!run(delay, nullptr)) {
            writeUs = writeUs * 3 / 4;  // ended before the kill: the machine runs faster now
            continue;
        }
        ++kills;
        SCOPED_TRACE(QStringLiteral("kill %1 at %2 µs").arg(kills).arg(delay).toStdString());
        const QByteArray target = readFile(out);
        EXPECT_TRUE(target == before || target == converted) << target.size() << " bytes";
        // Each run removed those of the runs before it: at most the last one's stays.
        const QStringList left = temporaries(dir.path());
        EXPECT_LE(left.size(), 1) << left.join(' ').toStdString();
        leftTemporaries += left.size();
    }
    EXPECT_EQ(kills, 25);
    EXPECT_GT(leftTemporaries, 0) << "no kill came during a write";

    run(-1, nullptr);
    EXPECT_EQ(readFile(out), converted);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"in.vrx", "out.vrx"}));
}
