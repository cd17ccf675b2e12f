/*
 * Splits a script into lines and runs one per timer tick against the live window, looking up
 * widgets and actions at the moment a step runs. Construction only arms the runner: the label's
 * first paint starts the timer, which stops at the tick that finds no lines left. The runner is a
 * child of the window and is destroyed with it.
 */
#include "editor/script_runner.h"

#include "controls/zp_scroll_box.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

namespace pendra {

namespace {

constexpr int kStepDelayMs = 400;

void shot(TMainForm& form, const QString& file)
{
    QPixmap picture;
    // Under X11 the whole screen (window 0) is grabbed, so open menus and dialogs are in the
    // picture.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        picture = form.screen()->grabWindow(0);
    // Another platform or a failed grab leaves the picture null; the window then renders itself,
    // without separate top-level windows such as menus.
    if (picture.isNull())
        picture = form.grab();
    picture.save(file, "PNG");
}

void runStep(TMainForm& form, const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A line of blanks, like an unknown verb, does nothing but still uses up its tick.
    if (words.isEmpty())
        return;
    const QString& verb = words[0];
    // Everything after the first space, so that captions and file names may contain spaces.
    const QString arg = line.section(QLatin1Char(' '), 1).trimmed();
    if (verb == QLatin1String("zoom")) {
        form.SetZoom(arg.toInt());
    } else if (verb == QLatin1String("scroll") && words.size() >= 3) {
        QScrollBar* h = form.CanvasPanel->horizontalScrollBar();
        QScrollBar* v = form.CanvasPanel->verticalScrollBar();
        h->setValue(words[1].toInt());
        v->setValue(words[2].toInt());
        // The scroll bars hold a value within their range, so the handlers get the values read
        // back, not the script's numbers.
        form.CanvasPanelHScroll(h->value(), v->value(), scEndScroll);
        form.CanvasPanelVScroll(h->value(), v->value(), scEndScroll);
    } else if (verb == QLatin1String("trigger")) {
        // Put off to the event loop so that this step returns first: a dialog the action opens
        // runs its own event loop, in which the next steps can then reach it.
        if (auto* action = form.findChild<QAction*>(arg))
            QTimer::singleShot(0, action, &QAction::trigger);
    } else if (verb == QLatin1String("menu")) {
        for (QAction* a : form.menuBar()->actions())
            if (a->text() == arg)
                form.menuBar()->setActiveAction(a);
    } else if (verb == QLatin1String("accept") || verb == QLatin1String("reject")) {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            verb == QLatin1String("accept") ? dialog->accept() : dialog->reject();
    } else if (verb == QLatin1String("click")) {
        // An open modal dialog blocks the window's own buttons, so it is searched in place of the
        // window.
        QWidget* top = QApplication::activeModalWidget();
        for (QAbstractButton* b : (top ? top : &form)->findChildren<QAbstractButton*>())
            if (b->text() == arg && b->isVisible()) {
                b->click();
                break;
            }
    } else if (verb == QLatin1String("escape")) {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    } else if (verb == QLatin1String("shot")) {
        shot(form, arg);
    } else if (verb == QLatin1String("print")) {
        std::printf("%s\n", arg.toUtf8().constData());
        // Without the flush, a reader on a pipe would get the line only when the buffer fills,
        // which would spoil timings.
        std::fflush(stdout);
    } else if (verb == QLatin1String("quit")) {
        QCoreApplication::exit(0);
    }
}

}  // namespace

// Owned by the window; one step per timer tick.
class ScriptRunner : public QObject {
public:
    ScriptRunner(TMainForm& form, const QString& script)
        : QObject(&form), form_(form), steps_(script.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        int delay = kStepDelayMs;
        // The delay line is taken off the list so that it does not run as a step.
        if (!steps_.isEmpty() && steps_.first().startsWith(QLatin1String("delay ")))
            delay = steps_.takeFirst().section(QLatin1Char(' '), 1).toInt();
        timer_.setInterval(delay);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (steps_.isEmpty())
                timer_.stop();
            else
                runStep(form_, steps_.takeFirst().trimmed());
        });
        // The steps begin once the label has first been painted.
        connect(form.PaintBox1, &TPaintBox::Painted, this, [this] {
            // A start on a later paint would reset the running interval, or wake the timer again
            // after the last step.
            if (!started_) {
                started_ = true;
                timer_.start();
            }
        });
    }

private:
    TMainForm& form_;
    QStringList steps_;
    QTimer timer_;
    bool started_ = false;
};

void RunScript(TMainForm& form, const QString& script) { new ScriptRunner(form, script); }

}  // namespace pendra
