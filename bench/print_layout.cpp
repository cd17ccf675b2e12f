// Speed of the print layout: loading a label file into a placement, and drawing a sheet of
// 12 placements of the sample label at 100 %. The sheet drawn afresh (every placement
// recorded and drawn) is the baseline of moving one placement, which draws again only
// where it was and is from the kept drawings: on the sheet picture alone at device pixel
// ratios 1 and 2, and in the window as a drag's release does it. The whole sheet painted
// again from the kept drawings (a resize, a show) is measured beside them. The labels lie side by
// side as on a label sheet, or overlapping (`overlap`), where every label lies under the
// moved one. The load is reported beside the editor's refresh of the same label
// ("vs_baseline").
#include "controls/user_dialogs.h"
#include "document/label_document.h"
#include "document/label_file.h"
#include "platform/file_io.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "printing/sheet_picture.h"
#include "printing/simulated_printer.h"
#include "raster/raster.h"
#include "render/label_canvas.h"
#include "baseline_timing.h"
#include "ratio_reporter.h"
#include "benchmark_application.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace pendra {
namespace {

const QString kLabel = QStringLiteral(PENDRA_TEST_DATA "/labels/sample.vrx");
constexpr int kPpi = 96;

// The editor's RefreshCanvas of the label at 100 %.
double editorRefresh()
{
    LabelDocument document;
    ReadLabelFile(readFile(kLabel), document, kPpi);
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

// Twelve sample labels (128 mm discs), three across and four down: 130 mm apart on a
// sheet of their size, or 40 and 50 mm apart on A4.
Layout twelve(bool overlap)
{
    Layout layout;
    layout.PaperKind = pkUser;
    layout.Sheet = overlap ? PaperSize(pkA4) : SheetSize{390, 520};
    for (int i = 0; i < 12; ++i) {
        auto box = std::make_unique<TPendraBox>();
        box->LoadLabel(kLabel);
        box->MoveTo((i % 3) * (overlap ? 40 : 130), (i / 3) * (overlap ? 50 : 130));
        layout.Placements.push_back(std::move(box));
    }
    return layout;
}

// A layout's sheet at 100 % on an image of the device pixel ratio, painted once.
struct PaintedSheet {
    PaintedSheet(const Layout& layout, int ratio) : layout(layout)
    {
        picture.Update(layout, kPpi);
        image = QImage(picture.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        paint();
    }
    void paint(const QRegion& area = {})
    {
        QPainter p(&image);
        picture.Paint(p, picture.size(), area);
    }
    const Layout& layout;
    SheetPicture picture;
    QImage image;
};

void BM_SheetDrawnAfresh(benchmark::State& state)
{
    const Layout layout = twelve(state.range(1));
    for (auto _ : state)
        PaintedSheet sheet(layout, static_cast<int>(state.range(0)));
}

// One placement moved by 37 pixels and back, in turn.
void BM_SheetAfterAMove(benchmark::State& state)
{
    const Layout layout = twelve(state.range(1));
    PaintedSheet sheet(layout, static_cast<int>(state.range(0)));
    TPendraBox& moved = *layout.Placements[4];
    int step = 37;
    for (auto _ : state) {
        moved.MoveToPixels(moved.Left + step, moved.Top);
        step = -step;
        sheet.paint(sheet.picture.BoxArea(sheet.picture.Update(sheet.layout, kPpi), sheet.picture.size()));
    }
}

// The whole sheet painted again from the kept drawings, as after a resize or a show.
void BM_SheetRepainted(benchmark::State& state)
{
    const Layout layout = twelve(state.range(1));
    PaintedSheet sheet(layout, static_cast<int>(state.range(0)));
    for (auto _ : state)
        sheet.paint();
}

// The window: the sheet box made for the layout, or one placement moved in the document.
void BM_WindowSheetDrawnAfresh(benchmark::State& state)
{
    SystemDialogs dialogs;  // drawing asks nothing
    TPrintForm form(dialogs, std::make_unique<SimulatedPrinter>(600, 0, 0), kPpi);
    form.Document().reset(twelve(state.range(0)));
    for (auto _ : state)
        TSheetBox sheet(form.Document());
}

void BM_WindowSheetAfterAMove(benchmark::State& state)
{
    SystemDialogs dialogs;
    TPrintForm form(dialogs, std::make_unique<SimulatedPrinter>(600, 0, 0), kPpi);
    form.Document().reset(twelve(state.range(0)));
    form.Document().select(4);
    int step = 37;
    for (auto _ : state) {
        const TPendraBox& moved = form.Document().placement(4);
        form.Document().moveToPixels(4, moved.Left + step, moved.Top);
        step = -step;
    }
}

BENCHMARK(BM_LoadLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetDrawnAfresh)->ArgNames({"ratio", "overlap"})->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetRepainted)->ArgNames({"ratio", "overlap"})->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetAfterAMove)->ArgNames({"ratio", "overlap"})->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSheetDrawnAfresh)->ArgNames({"overlap"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSheetAfterAMove)->ArgNames({"overlap"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    pendra::BenchmarkApplication<QApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(reporter.out(), "\nMoving one placement of 12 against the sheet drawn afresh in this run:\n");
    for (const char* args : {"ratio:1/overlap:0", "ratio:2/overlap:0", "ratio:1/overlap:1", "ratio:2/overlap:1"})
        reporter.ratio(args, std::string("BM_SheetAfterAMove/") + args, std::string("BM_SheetDrawnAfresh/") + args, 0.2);
    for (const char* args : {"overlap:0", "overlap:1"})
        reporter.ratio((std::string("window ") + args).c_str(), std::string("BM_WindowSheetAfterAMove/") + args,
                       std::string("BM_WindowSheetDrawnAfresh/") + args, 0.2);
    benchmark::Shutdown();
    return 0;
}
