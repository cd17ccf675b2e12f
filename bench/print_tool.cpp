// Speed of pendra-tool print on an A4 layout of four CD labels, two of them the 300-item
// label and two the fixtures' sample label, to a PDF file and to a 600 pixels-per-inch PNG
// page, as ratios to glabels-3-batch (a peer label program) making a PDF of an A4 sheet of
// two CD labels, each holding the same mix of 300 objects: the same two photographs, filled
// boxes and ellipses, lines, one-line and three-line texts. Each is a whole process run,
// start-up included; the ratios are printed at the end beside their aims.
#include "document/label_document.h"
#include "document/label_file.h"
#include "platform/fonts.h"
#include "printing/layout_file.h"
#include "large_label.h"
#include "ratio_reporter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace pendra {
namespace {

// Made on first use and shared by every input and output of the run. As a static it lasts until
// the program exits, when its destructor removes the folder with all that is in it.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString inFolder(const char* name) { return folder().filePath(QLatin1String(name)); }

// The file is closed when `f` goes out of scope, so its bytes have left Qt's buffer before a
// started program reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The layout: the large label at the top and the bottom of the sheet, the sample label
// overlapping both on the right.
void writeLayout()
{
    // The large label goes through a file because the boxes below load their labels by path.
    LabelDocument large;
    buildLargeLabel(large);
    writeFile(inFolder("large.vrx"), WriteLabelFile(large));
    std::vector<std::unique_ptr<TPendraBox>> boxes;
    const struct {
        const QString path;
        // Millimetres on the 210 × 297 sheet. The sample, a 128 mm disc, placed at top 40 ends at
        // 168 and so reaches into the large label that starts at 155.
        int left, top;
    } placements[] = {{inFolder("large.vrx"), 5, 10}, {inFolder("large.vrx"), 5, 155},
                      {QStringLiteral(PENDRA_TEST_DATA "/labels/sample.vrx"), 90, 40},
                      {QStringLiteral(PENDRA_TEST_DATA "/labels/sample.vrx"), 90, 170}};
    for (const auto& p : placements) {
        auto box = std::make_unique<TPendraBox>();
        box->LoadLabel(p.path);
        box->MoveTo(p.left, p.top);
        boxes.push_back(std::move(box));
    }
    SaveLayoutFile(inFolder("four.vpf"), pkA4, pwVert, {210, 297}, boxes);
}

// The mask drops Qt's alpha byte, the rest is padded to six hex digits, and `ff` is added at the
// end as full opacity: pure blue gives 0x0000ffff.
QString colour(Color c) { return QStringLiteral("0x%1ff").arg(toQColor(c).rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

// 0.75 is 72 / 96, from pixels at 96 per inch to points: 100 pixels become 75pt.
QString points(int labelPixels) { return QStringLiteral("%1pt").arg(labelPixels * 0.75); }

// The same objects as the large label holds, in glabels' document format on Avery L7676.
void writeGlabelsDocument()
{
    LabelDocument large;
    buildLargeLabel(large);
    QImage photoImage = photo(640, 480).toImage();
    // The document names this picture without a folder, so it has to lie beside two.glabels; every
    // image object refers to this one file.
    photoImage.save(inFolder("photo.png"));
    QString objects;
    // The identity matrix: no scaling, turning or shift, so an object's place comes from its x and
    // y alone.
    const QString affine = QStringLiteral("a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\"");
    const auto at = [&](int x, int y, int w, int h) {
        return QStringLiteral("%1 x=\"%2\" y=\"%3\" w=\"%4\" h=\"%5\"").arg(affine, points(x), points(y), points(w), points(h));
    };
    // Escaping keeps `<` or `&` in a label's text from breaking the XML. Colour and text are
    // filled in by one `arg` call, so a "%3" inside the text is not taken for a placeholder.
    const auto span = [](const QString& text, int size, Color c) {
        return QStringLiteral("<Span font_family=\"IPAPGothic\" font_size=\"%1\" font_weight=\"Normal\" font_italic=\"False\" "
                              "color=\"%2\" line_spacing=\"1\">%3</Span>")
            .arg(size)
            .arg(colour(c), text.toHtmlEscaped());
    };
    // Objects are written in item order. Kind() is what makes each static_cast below valid, and a
    // kind without a case adds nothing to the document.
    for (int i = 0; i < large.ItemCount(); ++i) {
        const TLabelItem& item = large.Item(i);
        switch (item.Kind()) {
        case ikImage: {
            const auto& image = static_cast<const TImageItem&>(item);
            objects += QStringLiteral("<Object-image %1 src=\"photo.png\"/>\n").arg(at(image.Left, image.Top, image.Width, image.Height));
            break;
        }
        case ikShape: {
            const auto& shape = static_cast<const TShapeItem&>(item);
            objects += QStringLiteral("<Object-%1 %2 line_width=\"0.75pt\" line_color=\"0x000000ff\" fill_color=\"%3\"/>\n")
                           .arg(shape.DrawStyle == dsEllipse ? QStringLiteral("ellipse") : QStringLiteral("box"),
                                at(shape.Left, shape.Top, shape.Width, shape.Height), colour(shape.S_Color));
            break;
        }
        case ikLine: {
            const auto& line = static_cast<const TLineItem&>(item);
            // A line is given as its start and its extent, which may be negative: from (10, 20) to
            // (50, 5) gives dx 30pt and dy -11.25pt.
            objects += QStringLiteral("<Object-line %1 x=\"%2\" y=\"%3\" dx=\"%4\" dy=\"%5\" line_width=\"%6\" line_color=\"%7\"/>\n")
                           .arg(affine, points(line.StartPoint.x()), points(line.StartPoint.y()),
                                points(line.EndPoint.x() - line.StartPoint.x()), points(line.EndPoint.y() - line.StartPoint.y()),
                                points(line.PenWidth), colour(line.PenColor));
            break;
        }
        case ikText: {
            const auto& text = static_cast<const TTextItem&>(item);
            // The frame is a fixed 200 × 30 pixels (150 × 22.5 points), not a size taken from the
            // item.
            objects += QStringLiteral("<Object-text %1 justify=\"Left\" valign=\"Top\">%2</Object-text>\n")
                           .arg(at(text.Left, text.Top, 200, 30), span(sjisToUnicode(text.Text), text.FontSize, text.S_Color));
            break;
        }
        case ikTextList: {
            const auto& list = static_cast<const TTextListItem&>(item);
            // The lines become one text object, parted by newlines. Size 10 and black are set
            // here, not read from the item.
            QStringList lines;
            for (const std::string& line : list.Lines)
                lines << sjisToUnicode(line);
            objects += QStringLiteral("<Object-text %1 justify=\"Left\" valign=\"Top\">%2</Object-text>\n")
                           .arg(at(list.Left, list.Top, list.Width, list.Height), span(lines.join(QLatin1Char('\n')), 10, clBlack));
            break;
        }
        }
    }
    // The objects stand here once; the layout of 1 across and 2 down puts them on both labels of
    // the sheet. The radius of 165.827pt is 58.5 mm.
    const QString document = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
        "<Template brand=\"Avery\" part=\"L7676\" size=\"A4\" description=\"CD/DVD Labels\">\n<Meta category=\"label\"/>\n"
        "<Label-cd id=\"0\" radius=\"165.827pt\" hole=\"24.9449pt\" waste=\"5.66929pt\">\n<Markup-margin size=\"5.66929pt\"/>\n"
        "<Layout nx=\"1\" ny=\"2\" x0=\"131.811pt\" y0=\"62.3622pt\" dx=\"342.992pt\" dy=\"388.346pt\"/>\n</Label-cd>\n"
        "</Template>\n<Objects id=\"0\" rotate=\"False\">\n%1</Objects>\n</Glabels-document>\n")
                                 .arg(objects);
    writeFile(inFolder("two.glabels"), document.toUtf8());
}

// Runs the program once per iteration and times the whole run.
void runEach(benchmark::State& state, const QString& program, const QStringList& args, const char* output)
{
    // findExecutable gives an empty path for a program it cannot find. A skipped benchmark leaves
    // no time in the reporter, so its ratio is printed as not measured.
    if (program.isEmpty()) {
        state.SkipWithError("the program is not installed");
        return;
    }
    for (auto _ : state) {
        // Without this, the size check below could pass on the file of an earlier iteration. It is
        // done before the clock starts.
        QFile::remove(inFolder(output));
        const auto start = std::chrono::steady_clock::now();
        QProcess p;
        p.setWorkingDirectory(folder().path());
        p.start(program, args);
        // Waits up to five minutes. A program that fails to start or runs out of time makes
        // waitForFinished false, and the exit status is then not looked at.
        const bool done = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Exit code 0 is not enough: the output must also hold something. QFile reports size 0 for
        // a missing file too.
        if (!done || QFile(inFolder(output)).size() == 0) {
            state.SkipWithError(("the run failed: " + p.readAllStandardError().toStdString()).c_str());
            return;
        }
    }
}

void BM_PendraToolPdf(benchmark::State& state)
{
    runEach(state, QStringLiteral(PENDRA_TOOL_PATH),
            {QStringLiteral("print"), inFolder("four.vpf"), QStringLiteral("-o"), inFolder("four.pdf")}, "four.pdf");
}

void BM_PendraToolPng600(benchmark::State& state)
{
    runEach(state, QStringLiteral(PENDRA_TOOL_PATH),
            {QStringLiteral("print"), inFolder("four.vpf"), QStringLiteral("-o"), inFolder("four.png"), QStringLiteral("--ppi"),
             QStringLiteral("600")},
            "four.png");
}

void BM_GlabelsBatchPdf(benchmark::State& state)
{
    runEach(state, QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")),
            {QStringLiteral("-o"), inFolder("two.pdf"), inFolder("two.glabels")}, "two.pdf");
}

// UseManualTime takes the seconds that runEach sets, and the fixed count means five process runs
// for each benchmark, with no trial runs to find a count.
BENCHMARK(BM_GlabelsBatchPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PendraToolPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PendraToolPng600)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace pendra

int main(int argc, char** argv)
{
    // Has to exist before fonts are used, and so comes before the substitutions and the building
    // of the labels.
    QGuiApplication app(argc, argv);
    pendra::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    // Both documents must be on the disk before the benchmarks run; written here, they stay out of
    // the measured times.
    pendra::writeLayout();
    pendra::writeGlabelsDocument();
    pendra::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(reporter.out(), "\nRatios to glabels-3-batch in this run:\n");
    // The bare function names work as keys because the reporter also stores times without the
    // iteration and timing suffixes. Both outputs are held against the same PDF run: 0.8 s against
    // 2 s gives 0.40, which meets 0.5.
    reporter.ratio("PDF", "BM_PendraToolPdf", "BM_GlabelsBatchPdf", 0.5);
    reporter.ratio("PNG 600 ppi", "BM_PendraToolPng600", "BM_GlabelsBatchPdf", 0.5);
    benchmark::Shutdown();
    return 0;
}
