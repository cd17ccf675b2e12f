// Speed of placing a 4000 × 3000 PNG (decoding with Qt's reader, then the 24-bit bitmap
// with its see-through colour) as a ratio to Qt's own decoding of the same file in the same
// run: a photo without alpha, and a picture with see-through and partly see-through parts.
#include "platform/picture_file.h"

#include "ratio_reporter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth colours with fine texture, as a photo; the other one with a see-through frame and
// a soft edge around a coloured middle, as a logo.
QByteArray png(bool seeThrough)
{
    QImage image(kWidth, kHeight, seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int texture = static_cast<int>(20 * std::sin(x * 0.3) * std::cos(y * 0.2));
            const int r = (x * 255 / kWidth + texture + 20) & 0xFF, g = (y * 255 / kHeight) & 0xFF,
                      b = ((x + y) * 127 / (kWidth + kHeight) + texture + 64) & 0xFF;
            int alpha = 255;
            if (seeThrough) {
                const double d = std::hypot(x - kWidth / 2.0, y - kHeight / 2.0) / (kHeight / 2.0);
                alpha = d > 1 ? 0 : d > 0.9 ? static_cast<int>((1 - d) * 2550) : 255;
            }
            row[x] = qRgba(r, g, b, alpha);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

const QByteArray& file(bool seeThrough)
{
    static const QByteArray files[2] = {png(false), png(true)};
    return files[seeThrough];
}

void BM_QtDecodePng(benchmark::State& state)
{
    const QByteArray& bytes = file(state.range(0));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImage image = QImageReader(&buffer, "png").read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PlacePng(benchmark::State& state)
{
    const QByteArray& bytes = file(state.range(0));
    for (auto _ : state) {
        pendra::LoadedPicture p = pendra::LoadPicture(bytes, QStringLiteral("png"));
        benchmark::DoNotOptimize(p.picture.bitmap()->scanLine(0));
    }
}

BENCHMARK(BM_QtDecodePng)->Arg(0)->Arg(1)->ArgName("see_through")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlacePng)->Arg(0)->Arg(1)->ArgName("see_through")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    file(false);  // made before timing starts
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios to the baselines of this run:\n");
    reporter.ratio("PNG photo", "BM_PlacePng/see_through:0/real_time", "BM_QtDecodePng/see_through:0/real_time", 1.5);
    reporter.ratio("PNG see-through", "BM_PlacePng/see_through:1/real_time", "BM_QtDecodePng/see_through:1/real_time", 1.5);
    benchmark::Shutdown();
    return 0;
}
