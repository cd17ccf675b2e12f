// Start-up of the editor: from process start to the first paint of a label of 301 items,
// against a plain Qt window that paints one rectangle, both started the same way in the
// same run. Reported as counters: milliseconds of each and their ratio.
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
#include <cstring>

namespace {

constexpr const char* kBaselineFlag = "--baseline-window";

class RectangleWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(20, 20, 200, 100, Qt::blue);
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
        s.write("delay 0\nquit\n");
    }
};

double runMs(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(60000);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

char* selfPath = nullptr;

void BM_EditorStartup(benchmark::State& state)
{
    Inputs inputs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PENDRA_SCRIPT"), inputs.script);
    env.insert(QStringLiteral("XDG_DATA_HOME"), inputs.dir.filePath(QStringLiteral("data")));
    double editor = 0, baseline = 0;
    for (auto _ : state) {
        const double e = runMs(pendra::test::editorPath(), {inputs.label}, env);
        baseline += runMs(QString::fromLocal8Bit(selfPath), {QString::fromLatin1(kBaselineFlag)}, env);
        editor += e;
        state.SetIterationTime(e / 1000.0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["editor_ms"] = editor / n;
    state.counters["plain_window_ms"] = baseline / n;
    state.counters["ratio"] = editor / baseline;
}
BENCHMARK(BM_EditorStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
    benchmark::Shutdown();
    return 0;
}
