#pragma once
// Drives the editor window as a user would, one step at a time with the event loop
// running in between, for scripted screenshots and start-up timing: each line of the
// script is one step; the steps begin after the label's first paint, 400 ms apart unless
// the first line is "delay MS".
//   zoom N           the zoom command for N %
//   scroll X Y       scrolls the canvas to X, Y and ends the scroll
//   trigger NAME     runs a menu entry by its name (mFileNew) as a click would
//   menu CAPTION     opens a menu of the menu bar
//   click TEXT       clicks the button of that caption in the open dialog (or the window)
//   accept, reject   closes the modal dialog that is open
//   escape           closes the open menu
//   shot FILE        saves a picture of the screen (or of the window where the platform
//                    cannot grab the screen) as PNG
//   print TEXT       writes TEXT as a line to stdout (for timings from outside)
//   quit             ends the program without the close question
#include <QString>

namespace pendra {

class TMainForm;

void RunScript(TMainForm& form, const QString& script);

}  // namespace pendra
