// A metre-square label at 200 % against the 300-item CD label at 200 %, both seen through
// a window of 1200 × 900 pixels: the time to open one (its picture recorded and the shown
// part painted), a wheel step and a jump of the scroll bar, and the peak memory of a
// process that opens the label and scrolls it from top to bottom. The memory is measured
// in child processes of this program, one for each label and one that opens none.
#include "document/label_document.h"
#include "render/label_canvas.h"
#include "large_label.h"
#include "ratio_reporter.h"
#include "benchmark_application.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace pendra {
namespace {

const QSize kWindow(1200, 900);
constexpr int kWheelStep = 60;  // three lines of 20 pixels

enum LabelSize { kSmall, kHuge };

// The 300-item label; the huge one is a metre square with the same background and items.
struct Label {
    LabelDocument doc;
    EditorCanvasState state;
    explicit Label(LabelSize size)
    {
        buildLargeLabel(doc);
        if (size == kHuge) {
            doc.Kind = lkRect;
            doc.LabelWidthMm = doc.LabelHeightMm = 1000;
            doc.RecomputePixelSizes(state.PixelsPerInch);
        }
        state.ZoomPercent = 200;
        state.ShowGrid = true;
        state.ShownArea = QRect(QPoint(), kWindow);
    }
    void open(QImage& box)
    {
        RefreshCanvas(box, doc, state);
    }
    // The shown part moved to `top` (clamped to the paint box).
    void scrollTo(QImage& box, int top)
    {
        const int bottom = PaintBoxSize(doc, state).height() - kWindow.height();
        state.ShownArea.moveTop(std::clamp(top, 0, std::max(bottom, 0)));
        ShowCanvasArea(box, doc, state);
    }
};

void BM_Open(benchmark::State& state)
{
    for (auto _ : state) {
        Label label(static_cast<LabelSize>(state.range(0)));
        QImage box;
        label.open(box);
    }
}

// Wheel steps down the label from its top and back up, 60 pixels each.
void BM_WheelStep(benchmark::State& state)
{
    Label label(static_cast<LabelSize>(state.range(0)));
    QImage box;
    label.open(box);
    const int height = PaintBoxSize(label.doc, label.state).height();
    int top = 0, direction = kWheelStep;
    for (auto _ : state) {
        if (top + direction < 0 || top + direction > height - kWindow.height())
            direction = -direction;
        top += direction;
        label.scrollTo(box, top);
    }
}

// The scroll bar's thumb dragged between the top and the middle: a whole window of new
// label each time.
void BM_ScrollBarJump(benchmark::State& state)
{
    Label label(static_cast<LabelSize>(state.range(0)));
    QImage box;
    label.open(box);
    const int middle = PaintBoxSize(label.doc, label.state).height() / 2;
    bool down = false;
    for (auto _ : state)
        label.scrollTo(box, (down = !down) ? middle : 0);
}

BENCHMARK(BM_Open)->Arg(kSmall)->Arg(kHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStep)->Arg(kSmall)->Arg(kHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBarJump)->Arg(kSmall)->Arg(kHuge)->Unit(benchmark::kMillisecond);

// In a child: opens the label (none for "none") and scrolls it from top to bottom.
int openAndScroll(const char* which)
{
    if (std::strcmp(which, "none") == 0)
        return 0;
    Label label(std::strcmp(which, "huge") == 0 ? kHuge : kSmall);
    QImage box;
    label.open(box);
    for (int top = 0; top < PaintBoxSize(label.doc, label.state).height(); top += kWheelStep)
        label.scrollTo(box, top);
    return 0;
}

// The peak resident memory, in MB, of this program run with `--child=which`.
double peakMegabytes(const char* which)
{
    const std::string option = std::string("--child=") + which;
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", "huge_label", option.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

// The megapixels of the paint box drawn and held once the label is open: the window and a
// margin, or the whole paint box where it is smaller.
double paintedMegapixels(LabelSize size)
{
    Label label(size);
    QImage box;
    label.open(box);
    return double(label.state.PaintedArea.width()) * label.state.PaintedArea.height() / 1e6;
}

// Memory in proportion to what is shown: the memory above a process without a label, per
// megapixel drawn, is compared.
void printMemory(std::FILE* out)
{
    const double none = peakMegabytes("none"), small = peakMegabytes("small"), huge = peakMegabytes("huge");
    std::fprintf(out, "\nPeak memory, opening the label and scrolling it top to bottom:\n");
    if (none < 0 || small < 0 || huge < 0) {
        std::fprintf(out, "not measured: a child process failed\n");
        return;
    }
    const double smallShown = paintedMegapixels(kSmall), hugeShown = paintedMegapixels(kHuge);
    std::fprintf(out, "no label %.0f MB; small label %.0f MB (+%.0f for %.2f Mpx drawn); huge label %.0f MB (+%.0f for "
                "%.2f Mpx drawn)\n",
                none, small, small - none, smallShown, huge, huge - none, hugeShown);
    const double ratio = ((huge - none) / hugeShown) / ((small - none) / smallShown);
    std::fprintf(out, "MB per Mpx drawn, huge / small: %.2f x  aim: at most 1.5 x  %s\n", ratio,
                ratio <= 1.5 ? "met" : "NOT MET");
}

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    pendra::BenchmarkApplication<QGuiApplication> app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--child=", 8) == 0)
        return pendra::openAndScroll(argv[1] + 8);
    benchmark::Initialize(&argc, argv);
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(reporter.out(), "\nRatios to the small label in this run:\n");
    reporter.ratio("open", "BM_Open/1", "BM_Open/0", 2);
    reporter.ratio("wheel step", "BM_WheelStep/1", "BM_Open/0", 0.5);
    reporter.ratio("scroll bar jump", "BM_ScrollBarJump/1", "BM_Open/0", 2);
    pendra::printMemory(reporter.out());
    benchmark::Shutdown();
    return 0;
}
