#pragma once
// Drives the editor window as a user would, one step at a time with the event loop
// running in between, for the process tests, their screenshots and the start-up
// benchmark. Only the scripted editor of the test build has it. Each line of the script
// is one step; the steps begin after the label's first paint, when the window is made
// the active one, 400 ms apart unless the first line is "delay MS".
//   zoom N           the zoom menu entry for N %
//   scroll X Y       scrolls the canvas to X, Y and ends the scroll
//   trigger NAME     runs an enabled command by its name (mFileNew) as a click would, a
//                    command of the open modal window (the print layout window) first
//   menu CAPTION     opens a menu of the menu bar
//   click TEXT       clicks the visible, enabled button of that caption in the open modal
//                    window (or the editor window)
//   accept, reject   closes the modal dialog that is open
//   modal            prints "modal " and the open modal window's title
//   escape           closes the open menu
//   hover X Y [shift] [ctrl]
//                    moves the pointer over the canvas (paint box pixels), no button held
//   canvas X Y [right] [shift] [ctrl]
//                    moves the pointer there, presses and releases the left (or right)
//                    button
//   choose TEXT      chooses the entry TEXT of the one visible combo box that has it
//   type TEXT        types into the focus widget of the modal window (or the editor window):
//                    ASCII as keys, other characters as the input method commits them
//   key NAME         presses a key there by its name (Return, Escape, Tab, F1), a shortcut
//                    of the window first as the keyboard would
//   shot FILE [window|canvas]
//                    saves a picture of the screen, or with "window" of the window in front
//                    (the open modal window or the editor), with "canvas" of the part of the
//                    canvas in view, as PNG, in the screen's device pixels; where the platform
//                    cannot grab the screen, of that window (or canvas) as it draws itself.
//                    A picture of the screen prints where on it the window in front lies and
//                    what it is: "front X Y W H TITLE" (the open menu and its title, else the
//                    modal window, else the editor), and the shown part of the canvas:
//                    "canvas X Y W H PX PY", PX, PY being the canvas pixel shown at X, Y
//   print TEXT       prints TEXT as a line (for timings from outside)
//   cputime          prints "cpu " and the milliseconds of processor time the program
//                    has used so far, all its threads together
//   quit             ends the program without the close question
// Lines are printed to stdout. A step that finds nothing to act on (an unknown verb or
// name, no such button, no dialog open) ends the program at once with exit code 1, after
// naming the step on stderr.
#include <QString>

namespace pendra {

class TMainForm;

void RunScript(TMainForm& form, const QString& script);

// The script named by PENDRA_SCRIPT, when the variable is set; a script that cannot be
// read ends the program as a failed step does. Editors this one starts get no script.
void RunScriptOfEnvironment(TMainForm& form);

}  // namespace pendra
