/*
 * Plays a script of one-line steps against the running editor and reports on standard output. The
 * script comes from the file that PENDRA_SCRIPT names; a ScriptRunner owned by the main window
 * queues its lines, waits for the canvas to be painted once, and then hands one line per timer
 * tick to runStep. A step returns an empty string when it worked, or the reason why not, and a
 * reason ends the process with exit code 1. Many steps act on the window in front, so the same
 * words serve the editor and its modal dialogs.
 */
#include "tests/scripted_editor/script_runner.h"

#include "controls/zp_scroll_box.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "editor/paint_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pendra {

namespace {

// The pause between steps unless the script's first line sets another with "delay N".
constexpr int kStepDelayMs = 400;

// Flushed at each line, so that a program reading through a pipe sees it when the step runs and
// not when a buffer fills.
void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString& step, const QString& why)
{
    // _Exit does not flush the C streams, so what earlier steps printed is pushed out here.
    std::fflush(stdout);
    std::fprintf(stderr, "script step \"%s\" failed: %s\n", step.toUtf8().constData(), why.toUtf8().constData());
    std::fflush(stderr);
    // At once: a command whose dialog is still open would wait for a step that never comes.
    std::_Exit(1);
}

QString rectWords(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window in front: the open modal window, else the editor.
QWidget& frontWindow(TMainForm& form)
{
    QWidget* top = QApplication::activeModalWidget();
    return top ? *top : form;
}

// Where on a picture of the screen whose top-left lies at `origin` the window in front (the
// open menu, else the modal window, else the editor) and the shown part of the canvas lie.
void sayWhatIsShown(TMainForm& form, QPoint origin)
{
    QWidget* front = QApplication::activePopupWidget();
    if (!front)
        front = &frontWindow(form);
    // A menu carries its caption in title(); its window title is not used for it.
    const auto* menu = qobject_cast<QMenu*>(front);
    const QString title = menu ? menu->title() : front->windowTitle();
    say(QStringLiteral("front ") + rectWords(front->frameGeometry().translated(-origin)) + QLatin1Char(' ') + title);
    // The last two numbers are the canvas point at the top-left of the shown part. With "canvas
    // 300 120 640 480 200 80", picture pixel (310, 125) shows canvas point (210, 85).
    const QRect shown = form.canvasView().paintBox()->ShownRect();
    say(QStringLiteral("canvas ") +
        rectWords(QRect(form.canvasView().paintBox()->mapToGlobal(shown.topLeft()) - origin, shown.size())) +
        QStringLiteral(" %1 %2").arg(shown.x()).arg(shown.y()));
}

// Saves a PNG of the whole screen, the front window or the shown part of the canvas. The words
// were split at spaces, so the file name cannot hold one. The positions are printed only for a
// picture without a part, since a reader needs them there to find the window and the canvas.
QString shot(TMainForm& form, const QStringList& words)
{
    const QString part = words.value(2);
    const bool window = part == QLatin1String("window"), canvas = part == QLatin1String("canvas");
    if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && !window && !canvas))
        return QStringLiteral("it needs a file name and, for a part of the screen, \"window\" or \"canvas\"");
    QWidget& front = canvas ? *form.canvasView().paintBox() : frontWindow(form);
    QPixmap picture;
    QPoint origin;  // of a picture of the whole screen, on the screen
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // A width and height of -1 make grabWindow reach to the edge of the screen, which is the
        // case without a part.
        QRect area(0, 0, -1, -1);
        if (window)
            area = front.frameGeometry();
        else if (canvas)
            area = QRect(front.mapToGlobal(form.canvasView().paintBox()->ShownRect().topLeft()), form.canvasView().paintBox()->ShownRect().size());
        picture = front.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    // Other platforms, or a grab that gave nothing, let the widget paint itself. The picture then
    // starts at the widget's own corner, so that corner becomes the origin that sayWhatIsShown
    // subtracts; for a grabbed screen it stays (0, 0).
    if (picture.isNull()) {
        picture = front.grab();
        origin = front.geometry().topLeft();
    }
    if (!picture.save(words[1], "PNG"))
        return QStringLiteral("the picture could not be written");
    if (!window && !canvas)
        sayWhatIsShown(form, origin);
    return {};
}

QString scroll(TMainForm& form, const QStringList& words)
{
    bool xOk = false, yOk = false;
    const int x = words.value(1).toInt(&xOk);
    const int y = words.value(2).toInt(&yOk);
    if (words.size() != 3 || !xOk || !yOk)
        return QStringLiteral("it needs two whole numbers");
    QScrollBar* h = form.canvasView().scrollBox()->horizontalScrollBar();
    QScrollBar* v = form.canvasView().scrollBox()->verticalScrollBar();
    h->setValue(x);
    v->setValue(y);
    // A scroll bar clamps its value to its range, so reading it back reveals a position the canvas
    // cannot reach: with a maximum of 300, asking for 500 leaves 300 and the step fails.
    if (h->value() != x || v->value() != y)
        return QStringLiteral("the canvas scrolls only to %1, %2").arg(h->value()).arg(v->value());
    // Setting the bars' values is followed by the view's own handlers with the code for the end of
    // a scroll, each given both positions.
    form.canvasView().CanvasPanelHScroll(h->value(), v->value(), scEndScroll);
    form.canvasView().CanvasPanelVScroll(h->value(), v->value(), scEndScroll);
    return {};
}

QString trigger(TMainForm& form, const QString& name)
{
    // Looked up by object name, not by caption, and only within the window in front, so an editor
    // command is not found while a modal dialog is open.
    QAction* action = frontWindow(form).findChild<QAction*>(name);
    if (!action)
        return QStringLiteral("the window has no command of that name");
    if (!action->isEnabled())
        return QStringLiteral("the command is disabled");
    // Later, so that a modal dialog it opens runs the next steps in its own loop.
    QTimer::singleShot(0, action, &QAction::trigger);
    return {};
}

QString click(TMainForm& form, const QString& caption)
{
    // The text has to match in full, including the ampersand of a mnemonic. The first match wins;
    // choose, in contrast, refuses a second one.
    for (QAbstractButton* b : frontWindow(form).findChildren<QAbstractButton*>())
        if (b->text() == caption && b->isVisible() && b->isEnabled()) {
            b->click();
            return {};
        }
    return QStringLiteral("no visible, enabled button has that caption");
}

// The pointer over the canvas: "X Y" and then the words for the button and the modifiers.
struct CanvasPointer {
    // In the paint box's own coordinates, which are not those of the shown part once the canvas is
    // scrolled.
    QPoint point;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
};

QString readPointer(TMainForm& form, const QStringList& words, CanvasPointer& pointer)
{
    bool xOk = false, yOk = false;
    // A missing word reads as an empty string and fails the conversion, so short input needs no
    // check before this line.
    pointer.point = QPoint(words.value(1).toInt(&xOk), words.value(2).toInt(&yOk));
    if (words.size() < 3 || !xOk || !yOk)
        return QStringLiteral("it needs two whole numbers");
    if (!form.canvasView().paintBox()->rect().contains(pointer.point))
        return QStringLiteral("the point lies outside the canvas");
    // Modifiers add up, while "right" replaces the default button: "canvas 120 80 right shift" is
    // a right click with Shift held.
    for (const QString& word : words.mid(3)) {
        if (word == QLatin1String("right"))
            pointer.button = Qt::RightButton;
        else if (word == QLatin1String("shift"))
            pointer.modifiers |= Qt::ShiftModifier;
        else if (word == QLatin1String("ctrl"))
            pointer.modifiers |= Qt::ControlModifier;
        else
            return QStringLiteral("the word \"%1\" names no button or key").arg(word);
    }
    return {};
}

void sendMouse(QWidget* box, QEvent::Type type, const CanvasPointer& p, Qt::MouseButton button)
{
    // Qt lists the buttons still down after the event: a press includes its own button, a release
    // no longer does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, p.point, box->mapToGlobal(p.point), button, held, p.modifiers);
    QApplication::sendEvent(box, &e);
}

QString pointerStep(TMainForm& form, const QStringList& words, bool click)
{
    CanvasPointer pointer;
    if (QString failure = readPointer(form, words, pointer); !failure.isEmpty())
        return failure;
    QWidget* box = form.canvasView().paintBox();
    // The move goes first and at once, so the canvas has seen the pointer at this point before the
    // press arrives. The lambda copies the pointer because this function has returned by the time
    // it runs, and box as context drops the call if the widget is gone.
    sendMouse(box, QEvent::MouseMove, pointer, Qt::NoButton);
    if (click)
        // Later, so that a dialog the click opens runs the next steps in its own loop.
        QTimer::singleShot(0, box, [box, pointer] {
            sendMouse(box, QEvent::MouseButtonPress, pointer, pointer.button);
            sendMouse(box, QEvent::MouseButtonRelease, pointer, pointer.button);
        });
    return {};
}

QString choose(TMainForm& form, const QString& text)
{
    QComboBox* found = nullptr;
    for (QComboBox* box : frontWindow(form).findChildren<QComboBox*>()) {
        if (!box->isVisible() || box->findText(text, Qt::MatchExactly) < 0)
            continue;
        // Two boxes offering the same entry cannot be told apart by the script, so the step fails
        // rather than pick one.
        if (found)
            return QStringLiteral("more than one box has that entry");
        found = box;
    }
    if (!found)
        return QStringLiteral("no visible box has that entry");
    const int index = found->findText(text, Qt::MatchExactly);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand for handlers that listen to it.
    found->setCurrentIndex(index);
    emit found->activated(index);
    return {};
}

// Sent straight to the widget and past Qt's shortcut handling, so a typed letter does not set off
// a command; the key step goes through QTest for the opposite reason.
void sendKey(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The focus widget of the window in front: the open modal window, else the editor, also
// while the display has given the focus to no window of the program.
QWidget* focusTarget(TMainForm& form) { return frontWindow(form).focusWidget(); }

QString type(TMainForm& form, const QString& text)
{
    QWidget* target = focusTarget(form);
    if (!target)
        return QStringLiteral("no widget has the focus");
    // Characters outside printable ASCII have no plain key and arrive as an input method would
    // commit them. For "ab漢字c" the widget gets the keys a and b, one commit of "漢字", then the key
    // c. Both halves of a surrogate pair lie above 0x7E and so stay in one commit.
    QString composed;
    const auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent e;
        e.setCommitString(composed);
        QApplication::sendEvent(target, &e);
        composed.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            composed += c;
            continue;
        }
        // What was collected has to go in before this key, or the characters would change order;
        // the call after the loop delivers a run at the end of the text.
        commit();
        // Letters by their key, as a keyboard sends them; the text carries the case.
        sendKey(target, c.isLetter() ? QChar(c.toUpper()).unicode() : c.unicode(), QString(c));
    }
    commit();
    return {};
}

QString key(TMainForm& form, const QString& name)
{
    QWidget* target = focusTarget(form);
    if (!target)
        return QStringLiteral("no widget has the focus");
    const QKeySequence sequence = QKeySequence::fromString(name);
    // Refuses an empty name and a sequence of several strokes as well as an unknown key.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return QStringLiteral("there is no key of that name");
    // As the keyboard delivers it: a shortcut of the window first, then the widget.
    QTest::keyClick(target, sequence[0].key());
    return {};
}

// Runs one step; the reason when it found nothing to act on.
QString runStep(TMainForm& form, const QString& line)
{
    // Relies on a line that is not blank, as the constructor of ScriptRunner ensures; otherwise
    // words[0] would not exist.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString& verb = words[0];
    // All that follows the first space, with inner runs of spaces kept, which words has lost;
    // captions and typed text need them.
    const QString arg = line.section(QLatin1Char(' '), 1).trimmed();
    QWidget* modal = QApplication::activeModalWidget();
    if (verb == QLatin1String("zoom")) {
        // "zoom 50" looks for the action named mScale50, in the main window even when a dialog is
        // in front.
        QAction* entry = form.findChild<QAction*>(QStringLiteral("mScale") + arg);
        if (!entry)
            return QStringLiteral("the zoom menu has no entry for it");
        entry->trigger();
    } else if (verb == QLatin1String("scroll")) {
        return scroll(form, words);
    } else if (verb == QLatin1String("trigger")) {
        return trigger(form, arg);
    } else if (verb == QLatin1String("menu")) {
        for (QAction* a : form.menuBar()->actions())
            if (a->text() == arg) {
                form.menuBar()->setActiveAction(a);
                return {};
            }
        return QStringLiteral("the menu bar has no menu of that caption");
    } else if (verb == QLatin1String("accept") || verb == QLatin1String("reject")) {
        // The cast gives null both when no modal window is open and when the open one is not a
        // QDialog.
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return QStringLiteral("no modal dialog is open");
        verb == QLatin1String("accept") ? dialog->accept() : dialog->reject();
    } else if (verb == QLatin1String("modal")) {
        if (!modal)
            return QStringLiteral("no modal window is open");
        say(QStringLiteral("modal ") + modal->windowTitle());
    } else if (verb == QLatin1String("click")) {
        return click(form, arg);
    } else if (verb == QLatin1String("escape")) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return QStringLiteral("no menu is open");
        popup->close();
    } else if (verb == QLatin1String("hover") || verb == QLatin1String("canvas")) {
        return pointerStep(form, words, verb == QLatin1String("canvas"));
    } else if (verb == QLatin1String("choose")) {
        return choose(form, arg);
    } else if (verb == QLatin1String("type")) {
        return type(form, arg);
    } else if (verb == QLatin1String("key")) {
        return key(form, arg);
    } else if (verb == QLatin1String("shot")) {
        return shot(form, words);
    } else if (verb == QLatin1String("print")) {
        say(arg);
    } else if (verb == QLatin1String("cputime")) {
        // CPU time of the whole process in milliseconds: 1 s and 250,000,000 ns print as "cpu
        // 1250.00". The difference between two such steps is the cost of what ran between them.
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        say(QStringLiteral("cpu %1").arg(t.tv_sec * 1e3 + t.tv_nsec / 1e6, 0, 'f', 2));
    } else if (verb == QLatin1String("quit")) {
        QCoreApplication::exit(0);
    } else {
        return QStringLiteral("there is no such step");
    }
    return {};
}

}  // namespace

// Owned by the window; one step per timer tick.
class ScriptRunner : public QObject {
public:
    // The form is the parent, so it deletes the runner and the reference held here stays valid as
    // long as steps can run.
    ScriptRunner(TMainForm& form, const QString& script) : QObject(&form), form_(form)
    {
        for (const QString& line : script.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                steps_ << line.trimmed();
        // Only the first line can set the pause, and it is taken off the queue. A later "delay"
        // reaches runStep, which knows no such step and so ends the script as failed.
        int delay = kStepDelayMs;
        if (!steps_.isEmpty() && steps_.first().startsWith(QLatin1String("delay ")))
            delay = steps_.takeFirst().section(QLatin1Char(' '), 1).toInt();
        timer_.setInterval(delay);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Running out of steps stops the timer but leaves the editor open; a script that
            // should close it ends with "quit".
            if (steps_.isEmpty()) {
                timer_.stop();
                return;
            }
            // The timer does not fire again while this slot is still running. A step that waits in
            // a dialog's loop would therefore hold up the rest, which is why trigger and canvas
            // clicks are put off with a single shot.
            const QString step = steps_.takeFirst();
            const QString failure = runStep(form_, step);
            if (!failure.isEmpty())
                fail(step, failure);
        });
        // The steps begin once the label has first been painted. The window takes the
        // keyboard, as a window manager gives it to a new window (the private X servers
        // have none), so that the window's shortcuts act on the keys.
        connect(form.canvasView().paintBox(), &TPaintBox::Painted, this, [this] {
            // The canvas is painted many times; starting the timer again at each would restart its
            // interval and keep putting off the next step.
            if (!started_) {
                started_ = true;
                form_.activateWindow();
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

void RunScriptOfEnvironment(TMainForm& form)
{
    const QString path = qEnvironmentVariable("PENDRA_SCRIPT");
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("PENDRA_SCRIPT=") + path, QStringLiteral("the script cannot be read"));
    // The editors this one starts (to restore a label) run without a script.
    qunsetenv("PENDRA_SCRIPT");
    RunScript(form, QString::fromUtf8(f.readAll()));
}

}  // namespace pendra
