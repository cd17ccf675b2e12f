// Speed of typing into the text editor: one character typed at the end of a 10,000-character
// text written vertically, with the layout and the repaint of what changed, reported beside
// the same typing into a QPlainTextEdit written horizontally, measured in the same run
// ("vs_baseline" = time / baseline). Each typed character is taken back untimed, so that
// every measurement types into the same text.
#include "controls/ext_memo.h"
#include "benchmark_application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace pendra {
namespace {

// 10,000 characters in lines of `length` characters and their line ends (of 39: 250 lines,
// as a long label text; of 10,000: one line, the longest paragraph to lay out again).
QString longText(int length)
{
    const QString words =
        QStringLiteral(u"縦書きの文章を入力する。ラベルの文字は「ＭＳ ゴシック」で、ABC 123 も混ざる。");
    QString text;
    while (text.size() < 10000) {
        const QString line = words.repeated(length / words.size() + 1).left(length);
        text += text.isEmpty() ? line : QStringLiteral("\n") + line.left(length - 1);
    }
    return text.left(10000);
}

QFont dialogFont()
{
    QFont font(QStringLiteral(u"ＭＳ ゴシック"));
    font.setPointSize(12);
    return font;
}

void press(QWidget* widget, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

// Seconds to type one character at the end and paint what changed.
double typeOnce(QWidget* target)
{
    const auto start = std::chrono::steady_clock::now();
    press(target, Qt::Key_unknown, QStringLiteral(u"字"));
    QApplication::sendPostedEvents();  // the layout's update requests: the repaint
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    press(target, Qt::Key_Backspace, QString());
    QApplication::sendPostedEvents();
    return seconds;
}

double plainTextBaseline(QPlainTextEdit& edit)
{
    for (int i = 0; i < 20; ++i)
        typeOnce(&edit);
    double total = 0;
    const int repetitions = 300;
    for (int i = 0; i < repetitions; ++i)
        total += typeOnce(&edit);
    return total / repetitions;
}

void BM_TypeAtEndOfVerticalText(benchmark::State& state)
{
    QPlainTextEdit plain;
    plain.resize(320, 200);
    plain.setFont(dialogFont());
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setPlainText(longText(static_cast<int>(state.range(0))));
    plain.moveCursor(QTextCursor::End);
    plain.show();
    QApplication::processEvents();
    const double baseline = plainTextBaseline(plain);
    plain.hide();

    TExtMemo memo;
    memo.resize(320, 200);
    memo.setFontName(QStringLiteral(u"ＭＳ ゴシック"));
    memo.setFontSize(12);
    memo.setScrollBars(ssBoth);
    memo.setWordWrap(false);
    memo.setVertical(true);
    memo.setText(longText(static_cast<int>(state.range(0))));
    memo.setSelStart(10000);
    memo.show();
    QApplication::processEvents();
    for (int i = 0; i < 20; ++i)
        typeOnce(&memo);
    double total = 0;
    for (auto _ : state) {
        const double seconds = typeOnce(&memo);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["vs_baseline"] = total / static_cast<double>(state.iterations()) / baseline;
    state.counters["baseline_us"] = baseline * 1e6;
}

BENCHMARK(BM_TypeAtEndOfVerticalText)->Arg(39)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
