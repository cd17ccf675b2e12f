// Speed of the label canvas: recording a 300-item label, refreshing it at 200 % after the
// edits a user makes, against the full repaint (every item recorded, the whole picture
// replayed) in the same run, printed as ratios at the end; painting it again, zooming,
// hostile label files, the elliptical background of a CD label and the bitmap transform.
// These others are reported beside a baseline measured in the same run ("vs_baseline" =
// time / baseline): filling the paint box once with a solid colour, refreshing the
// 300-item label, or memcpy of the bitmap's bytes.
#include "document/label_document.h"
#include "document/label_file.h"
#include "document/shape_image.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "render/label_canvas.h"
#include "raster/raster.h"
#include "large_label.h"
#include "ratio_reporter.h"
#include "baseline_timing.h"
#include "benchmark_application.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>

namespace pendra {
namespace {

double paintBoxFill(const QSize& size)
{
    QImage box(size, QImage::Format_RGB32);
    return secondsPer(
        [&] {
            Canvas canvas(&box, 96);
            canvas.setBrush(rgb(200, 210, 220));
            canvas.fillRect(0, 0, size.width(), size.height());
        },
        50);
}

struct LargeLabel {
    LabelDocument doc;
    EditorCanvasState state;
    LargeLabel()
    {
        buildLargeLabel(doc);
        state.ShowGrid = true;
        doc.SelectedIndex = 5;
        BuildLabelPicture(doc, state);
    }
};

void BM_BuildLabelPicture(benchmark::State& state)
{
    LargeLabel label;
    measure(state, [&] { BuildLabelPicture(label.doc, label.state); },
            paintBoxFill(PaintBoxSize(label.doc, label.state)));
}

// The label at 200 % as the design repaints it after every change: every item recorded
// and the whole picture replayed (nothing kept from an earlier paint).
void BM_FullRepaint(benchmark::State& state)
{
    LargeLabel label;
    QImage box;
    for (auto _ : state) {
        EditorCanvasState fresh;
        fresh.ZoomPercent = 200;
        fresh.ShowGrid = true;
        RefreshCanvas(box, label.doc, fresh);
    }
}

// The first item of `kind` in the second half of the list.
int middleItem(const LabelDocument& doc, ItemKind kind)
{
    for (int i = doc.ItemCount() / 2; i < doc.ItemCount(); ++i)
        if (doc.Item(i).Kind() == kind)
            return i;
    return -1;
}

// RefreshCanvas at 200 % after each edit; `edit(doc, odd)` changes the label one way on odd
// steps and back on the others.
void refreshAfter(benchmark::State& state, const std::function<void(LabelDocument&, bool)>& edit)
{
    LargeLabel label;
    label.state.ZoomPercent = 200;
    QImage box;
    RefreshCanvas(box, label.doc, label.state);
    int step = 0;
    for (auto _ : state) {
        edit(label.doc, ++step & 1);
        RefreshCanvas(box, label.doc, label.state);
    }
}

// One shape moved by a pixel.
void BM_RefreshAfterMove(benchmark::State& state)
{
    refreshAfter(state, [](LabelDocument& doc, bool odd) {
        doc.ItemAs<TShapeItem>(middleItem(doc, ikShape)).Left += odd ? 1 : -1;
    });
}

// A text's colour changed.
void BM_RefreshAfterTextColour(benchmark::State& state)
{
    refreshAfter(state, [](LabelDocument& doc, bool odd) {
        doc.ItemAs<TTextItem>(middleItem(doc, ikText)).S_Color = odd ? clRed : clBlack;
    });
}

// A photograph moved by a pixel.
void BM_RefreshAfterPhotoMove(benchmark::State& state)
{
    refreshAfter(state, [](LabelDocument& doc, bool odd) { doc.ItemAs<TImageItem>(0).Left += odd ? 1 : -1; });
}

// A paint without a change since the last (a window paint, the end of a scroll).
void BM_PaintCanvasAgain(benchmark::State& state)
{
    LargeLabel label;
    label.state.ZoomPercent = 200;
    QImage box;
    RefreshCanvas(box, label.doc, label.state);
    for (auto _ : state)
        PaintCanvas(box, label.doc, label.state);
}

// The first paint at 200 % after the zoom changed: everything replayed at the new zoom.
void BM_ZoomTo200(benchmark::State& state)
{
    LargeLabel label;
    QImage box;
    for (auto _ : state) {
        label.state.ZoomPercent = 100;
        PaintCanvas(box, label.doc, label.state);
        label.state.ZoomPercent = 200;
        PaintCanvas(box, label.doc, label.state);
    }
}

// The hostile label files of the fixtures that render (the others are refused), read and
// refreshed at 200 %, against refreshing the 300-item label at 100 %: each must take well
// under a second.
const char* const kHostileLabels[] = {"text_list_cell_height_20000.vrx", "text_list_height_int_min.vrx",
                                      "clipped_images_height_int_max.vrx", "texts_font_size_int_max.vrx"};

void BM_HostileLabel(benchmark::State& state)
{
    const char* file = kHostileLabels[state.range(0)];
    state.SetLabel(file);
    LargeLabel large;
    QImage box;
    const double baseline = secondsPer([&] { RefreshCanvas(box, large.doc, large.state); }, 5);
    const QString path = QStringLiteral(PENDRA_TEST_DATA "/labels/hostile/") + QLatin1String(file);
    measure(state,
            [&] {
                LabelDocument doc;
                EditorCanvasState view;
                view.ZoomPercent = 200;
                OpenLabelFile(doc, path, view.PixelsPerInch);
                RefreshCanvas(box, doc, view);
            },
            baseline);
}

void BM_CdEllipticalBackground(benchmark::State& state)
{
    QImage box(484, 484, QImage::Format_RGB32);
    measure(state,
            [&] {
                Canvas canvas(&box, 96);
                GradientFill(canvas, 484, 484, (484 - 140) / 2, clNavy, clWhite, dtEllipse);
            },
            paintBoxFill(box.size()));
}

// Each transform is followed by a memcpy of the bitmap's bytes, so that the two of every
// pair see the same load of the machine; "vs_baseline" is the median of the pairs' ratios,
// the time reported the transform's alone.
void BM_TransformBitmap(benchmark::State& state)
{
    Bitmap bitmap = photo(4000, 3000);
    const size_t bytes = static_cast<size_t>(bitmap.bytesPerLine()) * bitmap.height();
    std::vector<uint8_t> copy(bytes);
    const auto seconds = [](const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto copyBytes = [&] { std::memcpy(copy.data(), bitmap.scanLine(0), bytes); };
    copyBytes();  // the copy's pages are taken before the first pair
    std::vector<double> ratios;
    double copySeconds = 0;
    for (auto _ : state) {
        const double turn = seconds([&] { TransformBitmap(bitmap, static_cast<BitmapTransform>(state.range(0))); });
        const double copied = seconds(copyBytes);
        state.SetIterationTime(turn);
        ratios.push_back(turn / copied);
        copySeconds += copied;
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["vs_baseline"] = ratios[ratios.size() / 2];
    state.counters["baseline_us"] = copySeconds / ratios.size() * 1e6;
}

BENCHMARK(BM_BuildLabelPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterTextColour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterPhotoMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCanvasAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomTo200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileLabel)->DenseRange(0, std::size(kHostileLabels) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CdEllipticalBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformBitmap)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    pendra::BenchmarkApplication<QGuiApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A refresh at 200 % within 8 ms, a third of the full repaint's 24 ms.
    std::fprintf(reporter.out(), "\nRatios to the baselines of this run:\n");
    reporter.ratio("refresh, move", "BM_RefreshAfterMove", "BM_FullRepaint", 1.0 / 3);
    reporter.ratio("refresh, colour", "BM_RefreshAfterTextColour", "BM_FullRepaint", 1.0 / 3);
    reporter.ratio("refresh, photo", "BM_RefreshAfterPhotoMove", "BM_FullRepaint", 1.0 / 3);
    benchmark::Shutdown();
    return 0;
}
