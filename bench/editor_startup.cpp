// Start-up of the editor: from process start to the first paint of a label of 301 items,
// against a plain Qt window that paints one rectangle, both started the same way in the
// same run. Each is timed to the line it prints once it has painted, not to its exit (the
// editor writes its settings then); a warm-up run of each comes first, so that the first
// run's file type registration and a cold disk cache are not timed. The two are started in
// turns, so that both see the same load of the machine; reported as counters (the median
// milliseconds of each and the median of the ratios of the runs taken together) and, at the
// end, beside the aim. On a machine shared with other work the wall times mostly measure
// the waits for a processor, so each program also prints the processor time it has used
// (all its threads) once it has painted, and the ratio of those is reported beside.
#include "tests/editor/sample_label.h"
#include "tests/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kBaselineFlag = "--baseline-window";
constexpr const char* kPainted = "painted";

class RectangleWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(20, 20, 200, 100, Qt::blue);
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        std::printf("%s\ncpu %.2f\n", kPainted, t.tv_sec * 1e3 + t.tv_nsec / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

int runBaselineWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    RectangleWindow w;
    w.resize(800, 550);
    w.show();
    return app.exec();
}

struct Inputs {
    QTemporaryDir dir;
    QString label, script;
    Inputs()
    {
        label = dir.filePath(QStringLiteral("items.vrx"));
        script = dir.filePath(QStringLiteral("script.txt"));
        QFile l(label);
        l.open(QIODevice::WriteOnly);
        l.write(pendra::test::SampleLabelFile(43));
        QFile s(script);
        s.open(QIODevice::WriteOnly);
        s.write(QByteArray("delay 0\nprint ") + kPainted + "\ncputime\nquit\n");
    }
};

struct FirstPaint {
    double ms = -1;     // from starting the program to its line that it has painted
    double cpuMs = -1;  // the processor time it then says it has used
    bool seen() const { return ms >= 0 && cpuMs >= 0; }
};

// Each figure stays -1 when the program never says it. The process is left to end untimed.
FirstPaint timeFirstPaint(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    QByteArray out;
    FirstPaint run;
    while (!run.seen() && p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        if (run.ms < 0 && out.contains(QByteArray(kPainted) + '\n'))
            run.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        const qsizetype cpu = out.indexOf("\ncpu ");
        const qsizetype end = out.indexOf('\n', cpu + 1);
        if (cpu >= 0 && end > cpu)
            run.cpuMs = out.mid(cpu + 5, end - cpu - 5).toDouble();
    }
    p.waitForFinished(60000);
    return run;
}

char* selfPath = nullptr;
constexpr double kAim = 3;
double measuredRatio = -1, measuredCpuRatio = -1;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_EditorStartup(benchmark::State& state)
{
    Inputs inputs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENDRA_SCRIPT"), inputs.script);
    env.insert(QStringLiteral("XDG_DATA_HOME"), inputs.dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), inputs.dir.filePath(QStringLiteral("state")));
    const auto editorRun = [&] { return timeFirstPaint(pendra::test::scriptedEditorPath(), {inputs.label}, env); };
    const auto baselineRun = [&] {
        return timeFirstPaint(QString::fromLocal8Bit(selfPath), {QString::fromLatin1(kBaselineFlag)}, env);
    };
    if (!editorRun().seen() || !baselineRun().seen()) {
        state.SkipWithError("a program did not report its first paint");
        return;
    }
    std::vector<double> editor, baseline, ratios, editorCpu, baselineCpu, cpuRatios;
    for (auto _ : state) {
        const FirstPaint e = editorRun();
        const FirstPaint b = baselineRun();
        if (!e.seen() || !b.seen()) {
            state.SkipWithError("a program did not report its first paint");
            return;
        }
        editor.push_back(e.ms);
        baseline.push_back(b.ms);
        ratios.push_back(e.ms / b.ms);
        editorCpu.push_back(e.cpuMs);
        baselineCpu.push_back(b.cpuMs);
        cpuRatios.push_back(e.cpuMs / b.cpuMs);
        state.SetIterationTime(e.ms / 1000.0);
    }
    state.counters["editor_ms"] = median(editor);
    state.counters["plain_window_ms"] = median(baseline);
    state.counters["ratio"] = measuredRatio = median(ratios);
    state.counters["editor_cpu_ms"] = median(editorCpu);
    state.counters["plain_window_cpu_ms"] = median(baselineCpu);
    state.counters["cpu_ratio"] = measuredCpuRatio = median(cpuRatios);
}
BENCHMARK(BM_EditorStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kBaselineFlag) == 0)
        return runBaselineWindow(argc, argv);
    selfPath = argv[0];
    // The sample label is built with the document's own writer, which needs the fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (measuredRatio > 0)
        std::printf("\nStart-up to the first painted label: %.2f x the plain window; aim: at most %.1f x  %s\n",
                    measuredRatio, kAim, measuredRatio <= kAim ? "met" : "NOT MET");
    if (measuredCpuRatio > 0)
        std::printf("Processor time to that paint:      %.2f x the plain window's\n", measuredCpuRatio);
    benchmark::Shutdown();
    return 0;
}
