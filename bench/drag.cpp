// Speed of a drag with the select tool: one pointer move of a move and of a resize at
// 200 % on the 300-item label, as the editor window takes it (the outline erased, the
// track rectangle shifted or resized, the outline drawn again, the read-out and the ruler
// markers), against one RefreshCanvas of the same label in the same window and run
// ("vs_refresh" = step / refresh; the aim is below 1/50).
#include "controls/user_dialogs.h"
#include "document/label_file.h"
#include "platform/file_io.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"
#include "large_label.h"
#include "baseline_timing.h"
#include "benchmark_application.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace pendra {
namespace {

// The window with the label at 200 %, its last shape selected.
struct DragWindow {
    QTemporaryDir dir;
    SystemDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    int shape = -1;

    DragWindow()
    {
        form = std::make_unique<TMainForm>(
            dialogs,
            EditorFiles{dir.filePath(QStringLiteral("p.opt")), dir.filePath(QStringLiteral("p.plt")), {}, {}, {}, {}, {}},
            QStringList());
        // The label read as its file would be.
        LabelDocument label;
        buildLargeLabel(label);
        const QString file = dir.filePath(QStringLiteral("large.vrx"));
        writeFileAtomically(file, WriteLabelFile(label));
        form->document().open(file, form->canvasView().state().PixelsPerInch);
        form->actions()[QStringLiteral("mScale200")]->trigger();
        form->canvasView().refresh();
        for (int i = 0; i < label.ItemCount(); ++i)
            if (label.Item(i).Kind() == ikShape)
                shape = i;
        form->document().select(shape);
    }

    QRect shapeOnScreen() const
    {
        const auto& s = form->document().label().ItemAs<TShapeItem>(shape);
        return {s.Left * 2, s.Top * 2, s.Width * 2, s.Height * 2};
    }
    // Hovers at `p`, presses there and steps the pointer back and forth by one pixel.
    void measureSteps(benchmark::State& state, QPoint p)
    {
        const double refresh = secondsPer([&] { form->canvasView().refresh(); }, 5);
        // The paint box's own reports, as its mouse events give them.
        TPaintBox* box = form->canvasView().paintBox();
        emit box->OnMouseMove(Qt::NoButton, {}, p.x(), p.y());
        emit box->OnMouseDown(Qt::LeftButton, {}, p.x(), p.y());
        int k = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const int d = (++k & 1) ? 7 : 3;
            emit box->OnMouseMove(Qt::LeftButton, {}, p.x() + d, p.y() + d);
        }
        const double step =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
        emit box->OnMouseUp(Qt::LeftButton, {}, p.x(), p.y());
        state.counters["vs_refresh"] = step / refresh;
        state.counters["refresh_ms"] = refresh * 1e3;
    }
};

void BM_MoveStep(benchmark::State& state)
{
    DragWindow w;
    w.measureSteps(state, w.shapeOnScreen().center());
}

void BM_ResizeStep(benchmark::State& state)
{
    DragWindow w;
    const QRect r = w.shapeOnScreen();
    w.measureSteps(state, QPoint(r.x() + r.width(), r.y() + r.height()));  // the bottom-right handle
}

BENCHMARK(BM_MoveStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    pendra::BenchmarkApplication<QApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
