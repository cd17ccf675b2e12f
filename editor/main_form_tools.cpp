// The tools and the keys: the tool commands and the text bar they show, the keys the window
// previews before the control that has the focus, and what the mouse tools ask of the
// window.
#include "controls/ext_memo.h"
#include "controls/storable_text.h"
#include "controls/user_dialogs.h"
#include "editor/canvas_view.h"
#include "editor/layer_panel.h"
#include "editor/image_tool.h"
#include "editor/main_form.h"
#include "editor/picture_files.h"
#include "editor/rubber_band_tool.h"
#include "editor/select_tool.h"
#include "editor/text_box.h"
#include "editor/text_dialog.h"
#include "editor/text_bar.h"
#include "editor/text_tool.h"
#include "editor/tool_palette.h"
#include "platform/error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QToolButton>

namespace pendra {

// Sees every key before the control that has the focus, as the window's key preview.
class TMainForm::KeyPreview : public QObject {
public:
    // The window is the parent and deletes the filter with itself. Installed on the application,
    // it sees the events of every object, so eventFilter has to narrow them down.
    explicit KeyPreview(TMainForm& form) : QObject(&form), form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Dialogs are windows of their own, and their keys are left alone.
        if (widget->window() != &form_)
            return false;
        // A key travels from the focus widget up to the window: act once, where it starts.
        QWidget* focus = form_.focusWidget();
        if (widget != (focus ? focus : &form_))
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // True uses the key up; false lets it go on to the focused control.
        return form_.FormKeyPress(key->key(), key->modifiers(), focus);
    }

private:
    TMainForm& form_;
};

void TMainForm::InstallKeyPreview() { new KeyPreview(*this); }

// The state belongs to the canvas view, so canvas_ must exist before this is called.
EditorCanvasState& TMainForm::View() const { return canvas_->state(); }

// Maps each kind to the object that handles it. The line, the three shapes and the multi-line text
// share the rubber band tool.
CanvasTool& TMainForm::ToolOf(ToolKind tool) const
{
    switch (tool) {
    case tkSelect: return *selectTool_;
    case tkImage: return *imageTool_;
    case tkText: return *textTool_;
    case tkLine:
    case tkRect:
    case tkEllipse:
    case tkRoundRect:
    case tkMultiText: break;
    }
    return *rubberBandTool_;
}

CanvasTool& TMainForm::currentTool() const { return ToolOf(View().CurrentTool); }

bool TMainForm::SelectToolActive() const { return View().CurrentTool == tkSelect; }

// Switches the canvas to the tool, drops the selection and ticks the tool's command. The order
// matters: the marks are toggled while the old tool and its selection are still in place.
void TMainForm::SetTool(ToolKind tool)
{
    if (SelectToolActive())
        canvas_->toggleMarks();
    canvas_->setTool(tool, ToolOf(tool));
    document_.select(-1);
    // Rectangle, ellipse and round rectangle have one command between them, so it is the default
    // that their cases leave unchanged.
    const char* command = "mToolShape";
    switch (tool) {
    case tkSelect: command = "mToolSelect"; break;
    case tkImage: command = "mToolImage"; break;
    case tkText: command = "mToolText"; break;
    case tkLine: command = "mToolLine"; break;
    case tkMultiText: command = "mToolMulti"; break;
    case tkRect:
    case tkEllipse:
    case tkRoundRect: break;
    }
    // setChecked does not emit triggered, so the command is ticked without being run again.
    Act(command)->setChecked(true);
    if (tool == tkText || tool == tkMultiText)
        textBar_->showFor(tool == tkMultiText);
}

void TMainForm::CanvasPanelMouseDown()
{
    // The marks are toggled before the selection goes, since they belong to the item still
    // selected.
    canvas_->toggleMarks();
    document_.select(-1);
}

// Returns true when the key ran a command and must not reach the focused control.
bool TMainForm::FormKeyPress(int key, Qt::KeyboardModifiers modifiers, QWidget* focus)
{
    // Escape goes to the current tool even from a text field, and returning false lets the field
    // have it as well.
    if (key == Qt::Key_Escape) {
        currentTool().escape();
        return false;
    }
    // Characters only: Ctrl, Alt and Meta make shortcuts of the menus.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A character typed into a field of the window is its own.
    const QWidget* textBox = canvas_->textBox();
    if (focus && (focus == textBox || textBox->isAncestorOf(focus) || textBar_->isTextEntry(focus) ||
                  toolPalette_->isTextEntry(focus)))
        return false;
    // The range check keeps the index within 0 to 5: key 3 gives 2, the third fill type command.
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        Act(kFillTypeCommands[static_cast<std::size_t>(key - Qt::Key_1)])->trigger();
        return true;
    }
    const char* command = nullptr;
    // Qt gives a letter the same key code with or without Shift, and Shift is not refused above,
    // so "a" and "A" both choose the rectangle.
    switch (key) {
    case Qt::Key_A: command = "mToolStyleRect"; break;
    case Qt::Key_E: command = "mToolStyleEllipse"; break;
    case Qt::Key_R: command = "mToolStyleRound"; break;
    case Qt::Key_S: command = "mToolSelect"; break;
    case Qt::Key_I: command = "mToolImage"; break;
    case Qt::Key_T: command = "mToolText"; break;
    case Qt::Key_M: command = "mToolMulti"; break;
    case Qt::Key_L: command = "mToolLine"; break;
    case Qt::Key_P: command = "mToolShape"; break;
    default: return false;
    }
    Act(command)->trigger();
    return true;
}

// Called with the index of the item to select; with the setting off, the creation tool stays
// current.
void TMainForm::ReturnToSelect(int index)
{
    if (!Settings.ReturnToSelect)
        return;
    // SetTool clears the selection, so the item can be selected only after it.
    SetTool(tkSelect);
    document_.select(index);
    // The canvas showed the new item before the select tool came: its marks now.
    canvas_->toggleMarks();
}

void TMainForm::ShowContextMenu(QPoint global) { PopupMenu1->popup(global); }

// An empty result stands for both a cancelled dialog and a picture that failed to load; the
// failure has already been reported here.
std::optional<LoadedPicture> TMainForm::ChoosePicture(std::optional<PictureCorner> corner)
{
    const QString path = Dialogs.openFileName(this, PictureOpenFilter(), PictureFileName);
    if (path.isEmpty())
        return std::nullopt;
    // Kept before loading, so the next dialog is given this path even if the picture is refused.
    PictureFileName = path;
    try {
        return LoadPictureFile(path, corner);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return std::nullopt;
    }
}

// Gives the lines only for an accepted, non-empty text; a cancelled dialog, an empty memo and a
// failed arrangement all give no value.
std::optional<QStringList> TMainForm::AskLines(const QStringList& lines, bool vertical)
{
    const ToolSettings s = CurrentSettings();
    TTextDlg dlg(Dialogs, this);
    try {
        dlg.ArrangeForMultiLineText(s.FontName, s.FontPoints(), vertical);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return std::nullopt;
    }
    // With no lines passed in, the memo keeps what the dialog set up.
    if (!lines.isEmpty())
        dlg.Memo1->setLines(lines);
    if (Dialogs.exec(dlg) != QDialog::Accepted || dlg.Memo1->text().isEmpty())
        return std::nullopt;
    return dlg.Memo1->lines();
}

bool TMainForm::Storable(const QString& text) { return checkStorable(Dialogs, this, text); }

// Closing the text box moves the focus on: to the layer list after an entry, otherwise to the font
// name box.
void TMainForm::TextBoxClosed(bool entered)
{
    if (entered)
        layerPanel_->view()->setFocus();
    else
        textBar_->fontNameBox()->setFocus();
}

}  // namespace pendra
