// The recovery copy of the 300-item label: what one copy costs the window's thread (the
// label turned into its file's bytes and handed to the worker) against one RefreshCanvas
// after a change ("vs_refresh", aim: below 1), and what the worker then spends writing it
// (checksum, copy and record flushed to the disk).
#include "document/label_file.h"
#include "platform/recovery_writer.h"
#include "render/label_canvas.h"
#include "large_label.h"
#include "benchmark_application.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace pendra {
namespace {

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct LargeLabel {
    LabelDocument doc;
    EditorCanvasState state;
    QImage box;
    LargeLabel()
    {
        buildLargeLabel(doc);
        state.ShowGrid = true;
        doc.SelectedIndex = 5;
        RefreshCanvas(box, doc, state);
    }
};

// One change of the label and its RefreshCanvas at 100 % (a shape moved by a pixel), then
// one recovery copy: the time of writeNow() on the window's thread (the bytes made and
// handed over) is the iteration's; the worker's writing is waited for outside it, so that
// copies do not pile up. Each pair runs under the same load of the machine: "vs_refresh" is
// the median of the pairs' ratios.
void BM_RecoveryCopy(benchmark::State& state)
{
    LargeLabel label;
    int shape = 0;
    while (label.doc.Item(shape).Kind() != ikShape)
        ++shape;
    QTemporaryDir folder;
    RecoveryWriter writer(folder.path());
    RecoveryCopyWriter copy(writer, RecoveryKind::Label, [&] { return WriteLabelFile(label.doc); });
    std::vector<double> ratios;
    double refreshes = 0, worker = 0;
    int step = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        label.doc.ItemAs<TShapeItem>(shape).Left += ++step & 1 ? 1 : -1;
        RefreshCanvas(label.box, label.doc, label.state);
        const double refresh = since(start);
        copy.changed(QStringLiteral("/home/user/large.vrx"));
        start = std::chrono::steady_clock::now();
        copy.writeNow();
        const double window = since(start);
        writer.waitForWorker();
        worker += since(start) - window;
        refreshes += refresh;
        ratios.push_back(window / refresh);
        state.SetIterationTime(window);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["vs_refresh"] = ratios[ratios.size() / 2];
    state.counters["refresh_ms"] = refreshes / state.iterations() * 1e3;
    state.counters["worker_ms"] = worker / state.iterations() * 1e3;
    state.counters["copy_bytes"] = static_cast<double>(WriteLabelFile(label.doc).size());
}

BENCHMARK(BM_RecoveryCopy)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    pendra::BenchmarkApplication<QGuiApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
