// Speed of Undo and Redo on the 300-item label at 200 %: a change taken back or made again
// through the undo history, then RefreshCanvas through the kept recordings, against one
// RefreshCanvas after a move of a shape with its undo entry in the same run; the ratios
// are printed at the end (the aim is at most twice the refresh after a move).
#include "document/edit_ops.h"
#include "document/label_document.h"
#include "render/label_canvas.h"
#include "large_label.h"
#include "ratio_reporter.h"
#include "benchmark_application.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace pendra {
namespace {

struct LargeLabel {
    LabelDocument doc;
    EditorCanvasState state;
    QImage box;
    int shape = -1;  // a shape in the second half of the list

    LargeLabel()
    {
        buildLargeLabel(doc);
        doc.Undo.UndoDepth = 0;
        state.ZoomPercent = 200;
        for (int i = doc.ItemCount() / 2; i < doc.ItemCount() && shape < 0; ++i)
            if (doc.Item(i).Kind() == ikShape)
                shape = i;
        RefreshCanvas(box, doc, state);
    }
    // The shape moved by a pixel, recorded as the select tool records a move.
    void moveShape(int dx)
    {
        doc.Undo.PushPropertyUndo(ukShapeMove, shape);
        doc.ItemAs<TShapeItem>(shape).Left += dx;
        doc.Undo.UndoChanged(true);
    }
    void refresh() { RefreshCanvas(box, doc, state); }
};

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: a move one way, then back, each with its entry and a refresh.
void BM_RefreshAfterMove(benchmark::State& state)
{
    LargeLabel label;
    int step = 0;
    for (auto _ : state) {
        label.moveShape(++step & 1 ? 1 : -1);
        label.refresh();
    }
}

// `change` made once; then each step times `timed` (an undo or a redo with its refresh)
// while `untimed` puts the history back where the step found it.
void measureSteps(benchmark::State& state, const std::function<void(LargeLabel&)>& change, bool undo)
{
    LargeLabel label;
    change(label);
    label.refresh();
    const std::function<void()> undoStep = [&] {
        label.doc.Undo.UndoLast();
        label.refresh();
    };
    const std::function<void()> redoStep = [&] {
        label.doc.Undo.RedoLast();
        label.refresh();
    };
    if (!undo)
        undoStep();
    for (auto _ : state) {
        state.SetIterationTime(seconds(undo ? undoStep : redoStep));
        (undo ? redoStep : undoStep)();
    }
}

void moveShape(LargeLabel& label) { label.moveShape(1); }

void deleteShape(LargeLabel& label)
{
    label.doc.SelectedIndex = label.shape;
    DeleteSelected(label.doc);
}

void BM_UndoMove(benchmark::State& state) { measureSteps(state, moveShape, true); }
void BM_RedoMove(benchmark::State& state) { measureSteps(state, moveShape, false); }
void BM_UndoDelete(benchmark::State& state) { measureSteps(state, deleteShape, true); }
void BM_RedoDelete(benchmark::State& state) { measureSteps(state, deleteShape, false); }

BENCHMARK(BM_RefreshAfterMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMove)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoMove)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDelete)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDelete)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    pendra::BenchmarkApplication<QGuiApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios to the refresh after a move of this run:\n");
    for (const char* name : {"BM_UndoMove", "BM_RedoMove", "BM_UndoDelete", "BM_RedoDelete"})
        reporter.ratio(name + 3, name, "BM_RefreshAfterMove", 2.0);
    benchmark::Shutdown();
    return 0;
}
