// Speed of the print layout: loading a label file into a placement, and rebuilding and
// painting a sheet of 12 placements at 100 %. Each is reported beside the editor's own
// refresh of the same label measured in the same run ("vs_baseline" = time / baseline):
// the label picture recorded afresh and painted at 100 %, as after every change.
#include "controls/user_dialogs.h"
#include "document/label_document.h"
#include "document/label_file.h"
#include "platform/file_io.h"
#include "platform/fonts.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "printing/simulated_printer.h"
#include "render/label_canvas.h"
#include "baseline_timing.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace pendra {
namespace {

const QString kLabel = QStringLiteral(PENDRA_TEST_DATA "/labels/sample.vrx");

// The editor's RefreshCanvas of the label at 100 %.
double editorRefresh()
{
    LabelDocument document;
    ReadLabelFile(readFile(kLabel), document, 96);
    EditorCanvasState view;
    QImage paintBox;
    return secondsPer([&] { RefreshCanvas(paintBox, document, view); }, 20);
}

void BM_LoadLabel(benchmark::State& state)
{
    const double baseline = editorRefresh();
    TPendraBox box;
    measure(state, [&] { box.LoadLabel(kLabel); }, baseline);
}

void BM_SheetOf12Placements(benchmark::State& state)
{
    const double baseline = editorRefresh();
    SystemDialogs dialogs;  // drawing asks nothing
    TPrintForm form(dialogs, std::make_unique<SimulatedPrinter>(600, 0, 0), 96);
    Layout layout;
    for (int i = 0; i < 12; ++i) {
        auto box = std::make_unique<TPendraBox>();
        box->LoadLabel(kLabel);
        box->MoveTo((i % 3) * 40, (i / 3) * 50);
        layout.Placements.push_back(std::move(box));
    }
    form.Document().reset(std::move(layout));
    TSheetBox& sheet = *form.findChild<TSheetBox*>();
    measure(state, [&] { sheet.RebuildSheet(); }, baseline);
}

BENCHMARK(BM_LoadLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetOf12Placements)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pendra::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
