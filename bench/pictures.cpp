// Speed of the picture codecs on a 4000 × 3000 photo-sized image, as ratios to baselines
// measured in the same run, printed at the end beside their aims: decoding and encoding a
// 24-bit bitmap file against copying its bytes, and decoding a JPEG against libjpeg-turbo's
// own `djpeg` command, whose process start-up (timed on a one-pixel JPEG) is taken off.
#include "platform/bitmap.h"
#include "platform/jpeg_codec.h"

#include "ratio_reporter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth colours with some fine texture, so that JPEG has work to do.
const pendra::Bitmap& photo()
{
    static const pendra::Bitmap b = [] {
        pendra::Bitmap p(kWidth, kHeight, 24);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = p.scanLine(y);
            for (int x = 0; x < kWidth; ++x, row += 3) {
                const int texture = static_cast<int>(20 * std::sin(x * 0.3) * std::cos(y * 0.2));
                row[0] = static_cast<uint8_t>((x * 255 / kWidth + texture + 20) & 0xFF);
                row[1] = static_cast<uint8_t>((y * 255 / kHeight) & 0xFF);
                row[2] = static_cast<uint8_t>(((x + y) * 127 / (kWidth + kHeight) + texture + 64) & 0xFF);
            }
        }
        return p;
    }();
    return b;
}

const QByteArray& bmpFile()
{
    static const QByteArray file = photo().writeFile();
    return file;
}

const QByteArray& jpegFile()
{
    static const QByteArray file = pendra::encodeJpeg(photo());
    return file;
}

void BM_CopyBmpBytes(benchmark::State& state)
{
    // Into memory written before the timing starts: the cost of the copy alone.
    const QByteArray& file = bmpFile();
    QByteArray copy(file.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), file.constData(), static_cast<size_t>(file.size()));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void BM_DecodeBmp(benchmark::State& state)
{
    const QByteArray& file = bmpFile();
    for (auto _ : state) {
        pendra::Bitmap b = pendra::Bitmap::readFile(file);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}

void BM_EncodeBmp(benchmark::State& state)
{
    const pendra::Bitmap& b = photo();  // made in memory: written in our layout every time
    for (auto _ : state) {
        QByteArray file = b.writeFile();
        benchmark::DoNotOptimize(file.data());
    }
}

void BM_DecodeJpeg(benchmark::State& state)
{
    const QByteArray& file = jpegFile();
    for (auto _ : state) {
        pendra::Bitmap b = pendra::decodeJpeg(file);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}

QString saveFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Seconds that `djpeg` takes to decode `path`, -1 when it fails.
double djpegSeconds(const QString& djpeg, const QString& path)
{
    QProcess p;
    const auto start = std::chrono::steady_clock::now();
    p.start(djpeg, {"-outfile", "/dev/null", path});
    p.waitForFinished(-1);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? elapsed.count() : -1;
}

// The photo's decoding by djpeg without the process around it: each iteration times the
// photo and a one-pixel JPEG and keeps the difference. A first untimed pass of each warms
// the disk cache and the loader.
void BM_DjpegCommand(benchmark::State& state)
{
    const QString djpeg = QStandardPaths::findExecutable("djpeg");
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString photoPath = saveFile(dir, "photo.jpg", jpegFile());
    const QString pixelPath = saveFile(dir, "pixel.jpg", pendra::encodeJpeg(pendra::Bitmap(1, 1, 24)));
    if (djpegSeconds(djpeg, photoPath) < 0 || djpegSeconds(djpeg, pixelPath) < 0) {
        state.SkipWithError("djpeg failed");
        return;
    }
    double startUp = 0;
    for (auto _ : state) {
        const double pixel = djpegSeconds(djpeg, pixelPath);
        const double photo = djpegSeconds(djpeg, photoPath);
        if (pixel < 0 || photo < 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
        startUp += pixel;
        state.SetIterationTime(std::max(photo - pixel, 0.0));
    }
    state.counters["start_up_ms"] = startUp * 1000 / static_cast<double>(state.iterations());
}

BENCHMARK(BM_CopyBmpBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DjpegCommand)->Unit(benchmark::kMillisecond)->UseManualTime();


}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Made before timing starts.
    bmpFile();
    jpegFile();
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(reporter.out(), "\nRatios to the baselines of this run:\n");
    reporter.ratio("BMP decode", "BM_DecodeBmp", "BM_CopyBmpBytes", 3.0);
    reporter.ratio("BMP encode", "BM_EncodeBmp", "BM_CopyBmpBytes", 3.0);
    reporter.ratio("JPEG decode", "BM_DecodeJpeg", "BM_DjpegCommand", 1.2);
    benchmark::Shutdown();
    return 0;
}
