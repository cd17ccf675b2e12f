// The tools and the keys: the tool commands with their cursors and text bar, and the keys
// the window previews before the control that has the focus.
#include "controls/cursors.h"
#include "editor/main_form.h"
#include "editor/number_field.h"
#include "editor/paint_box.h"
#include "editor/text_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QToolButton>

namespace pendra {

namespace {

QCursor toolCursor(ToolKind tool)
{
    switch (tool) {
    case tkSelect:
    case tkImage: return QCursor(Qt::ArrowCursor);
    case tkText: return EditorCursor(4);
    default: return EditorCursor(1);
    }
}

// Sees every key before the control that has the focus, as the window's key preview.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(TMainForm& form) : QObject(&form), form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != &form_)
            return false;
        // A key travels from the focus widget up to the window: act once, where it starts.
        QWidget* focus = form_.focusWidget();
        if (widget != (focus ? focus : &form_))
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        return form_.FormKeyPress(key->key(), key->modifiers(), focus);
    }

private:
    TMainForm& form_;
};

}  // namespace

void TMainForm::InstallKeyPreview() { new KeyPreview(*this); }

void TMainForm::SetTool(ToolKind tool)
{
    if (View.CurrentTool == tkSelect)
        ToggleSelectionMarks();
    View.CurrentTool = tool;
    document_.select(-1);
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
    Act(command)->setChecked(true);
    PaintBox1->setCursor(toolCursor(tool));
    if (tool == tkText || tool == tkMultiText)
        ShowTextControls(tool == tkMultiText);
}

void TMainForm::ShowTextControls(bool multiLine)
{
    bGradText->setEnabled(!multiLine);
    bScanText->setEnabled(!multiLine);
    for (QAction* a : linePitchActions_)
        a->setVisible(multiLine);
    TextTypeBox->clear();
    TextTypeBox->addItems({QStringLiteral("横書き"), QStringLiteral("縦書き")});
    if (!multiLine)
        TextTypeBox->addItems({QStringLiteral("弧状配置(上)"), QStringLiteral("弧状配置(下)")});
    TextTypeBox->setCurrentIndex(0);
}

bool TMainForm::IsTextEntry(const QWidget* focus) const
{
    if (!focus)
        return false;
    for (const QWidget* entry : std::initializer_list<const QWidget*>{TextBox, FontNameBox, FontSizeBox, Memo1, Memo2,
                                                                        Memo3})
        if (focus == entry || entry->isAncestorOf(focus))
            return true;
    return false;
}

bool TMainForm::FormKeyPress(int key, Qt::KeyboardModifiers modifiers, QWidget* focus)
{
    if (key == Qt::Key_Escape) {
        AbandonTracking();
        return false;
    }
    // Characters only: Ctrl, Alt and Meta make shortcuts of the menus.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || IsTextEntry(focus))
        return false;
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        Act(kFillTypeCommands[static_cast<std::size_t>(key - Qt::Key_1)])->trigger();
        return true;
    }
    const char* command = nullptr;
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

}  // namespace pendra
