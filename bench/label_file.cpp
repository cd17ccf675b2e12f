// Reading and writing a large label file (2000 items and one 4000 × 3000 bitmap image),
// each reported as a ratio to copying the file's bytes in memory in the same run.
#include "document/label_file.h"
#include "document/shape_image.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

using namespace pendra;

namespace {

// Built on the first call and shared by both benchmarks. Each calls it once before its timed loop,
// so the cost of building stays out of the figures. A change made through the reference would
// carry over into whatever runs next.
LabelDocument& bigDocument()
{
    // Held by pointer, so no destructor runs at exit, when the QGuiApplication in main is already
    // gone.
    static LabelDocument* d = [] {
        auto* doc = new LabelDocument;
        // Must come before the loop, where odd i go to index 1: shapes and text lists land there,
        // text items and lines at index 0.
        doc->Layers.push_back(Layer{"second", true});
        auto image = std::make_unique<TImageItem>();
        Bitmap bitmap(4000, 3000, 24);
        for (int y = 0; y < 3000; ++y) {
            uint8_t* row = bitmap.scanLine(y);
            // A row is 4000 pixels of three bytes. The cast keeps the low eight bits: x = 40, y =
            // 0 gives 280, stored as 24.
            for (int x = 0; x < 4000 * 3; ++x)
                row[x] = static_cast<uint8_t>(x * 7 + y);
        }
        image->Picture.setBitmap(bitmap);
        image->Width = 400;
        image->Height = 300;
        doc->AppendItem(std::move(image), 0);
        for (int i = 0; i < 2000; ++i) {
            switch (i % 4) {
            case 0: {
                auto t = std::make_unique<TTextItem>();
                t->Text = "text number " + std::to_string(i);
                t->FontName = "IPAGothic";
                t->FontSize = 12;
                t->Left = i % 400;
                doc->AppendItem(std::move(t), i % 2);
                break;
            }
            case 1: {
                auto s = std::make_unique<TShapeItem>();
                s->Width = 40;
                s->Height = 30;
                s->DrawType = static_cast<TDrawType>(i % 6);
                s->S_Color = clRed;
                s->E_Color = clBlue;
                // Comes after size, type and colours are set and before the move, which leaves s
                // null.
                PrepareShapeImage(*s);
                doc->AppendItem(std::move(s), i % 2);
                break;
            }
            case 2: {
                auto l = std::make_unique<TLineItem>();
                l->PenWidth = 2;
                l->EndPoint = QPoint(i, 100);
                doc->AppendItem(std::move(l), i % 2);
                break;
            }
            default: {
                auto m = std::make_unique<TTextListItem>();
                m->Lines = {"first line", "second line " + std::to_string(i), "third"};
                m->Width = 200;
                m->Height = 60;
                doc->AppendItem(std::move(m), i % 2);
                break;
            }
            }
        }
        return doc;
    }();
    return *d;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Time of copying `bytes` into a fresh buffer.
double copySeconds(const QByteArray& bytes)
{
    // The span covers allocating and zero-filling the buffer as well as the memcpy; freeing it
    // falls outside.
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> copy(static_cast<std::size_t>(bytes.size()));
    std::memcpy(copy.data(), bytes.constData(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    return seconds(std::chrono::steady_clock::now() - start);
}

// Work and copy take turns within each iteration, so both meet the same load on the machine. Both
// run equally often, so the ratio of the totals is the ratio of the means. The time the library
// itself prints includes the copy.
template <class Work>
void measureAgainstCopy(benchmark::State& state, const QByteArray& bytes, Work work)
{
    double workTotal = 0, copyTotal = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        workTotal += seconds(std::chrono::steady_clock::now() - start);
        copyTotal += copySeconds(bytes);
    }
    state.counters["ratio_to_copy"] = workTotal / copyTotal;
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_WriteLabelFile(benchmark::State& state)
{
    const QByteArray bytes = WriteLabelFile(bigDocument());
    measureAgainstCopy(state, bytes, [&] { benchmark::DoNotOptimize(WriteLabelFile(bigDocument())); });
}

void BM_ReadLabelFile(benchmark::State& state)
{
    // Made once, untimed; it is both the input and the yardstick.
    const QByteArray bytes = WriteLabelFile(bigDocument());
    measureAgainstCopy(state, bytes, [&] {
        // A new document for each pass, so items cannot pile up; its construction and destruction
        // count as reading time.
        LabelDocument d;
        ReadLabelFile(bytes, d, 96);
        benchmark::DoNotOptimize(d.ItemCount());
    });
}

BENCHMARK(BM_WriteLabelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLabelFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is constructed, so this has to be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
