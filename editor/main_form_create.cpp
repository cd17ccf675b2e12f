// Creating items with the tools: a picture placed where the image tool is released and a
// text typed into the in-place text box. Each new item takes the current settings and is
// one undo entry.
#include "controls/user_dialogs.h"
#include "document/edit_ops.h"
#include "editor/main_form.h"
#include "editor/new_items.h"
#include "editor/paint_box.h"
#include "editor/picture_files.h"
#include "editor/text_box.h"
#include "platform/error.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>

namespace pendra {

namespace {

QPoint toLabel(QPoint p, int32_t zoom) { return {ScreenToLabel(p.x(), zoom), ScreenToLabel(p.y(), zoom)}; }

}  // namespace

void TMainForm::CreateTextBox()
{
    TextBox = new TTextBox(PaintBox1);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    connect(TextBox, &TTextBox::OnKeyDown, this, &TMainForm::TextBoxKeyDown);
}

void TMainForm::CreationToolUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p)
{
    // The context menu is off for these tools: the right button puts the point on the grid.
    if (button == Qt::RightButton)
        p = SnapToGrid(p);
    switch (View.CurrentTool) {
    case tkImage: CreateImage(p); break;
    case tkText:
        NewTextMode = true;
        TextBox->OpenAt(p);
        break;
    default: break;
    }
}

void TMainForm::ReturnToSelect(int index)
{
    if (!Settings.ReturnToSelect)
        return;
    SetTool(tkSelect);
    Document.SelectedIndex = index;
    // No hover has found the new item's zones yet.
    HitZone = hzNone;
}

void TMainForm::CreateImage(QPoint p)
{
    const QString path = Dialogs.openFileName(this, PictureOpenFilter(), PictureFileName);
    if (path.isEmpty())
        return;
    PictureFileName = path;
    Picture picture;
    try {
        picture.loadFromFile(path);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    const ToolSettings s = CurrentSettings();
    const uint8_t formatCode = PictureFormatCode(QFileInfo(path).suffix().toLower()).value_or(0);
    ReturnToSelect(InsertPicture(Document, std::move(picture), formatCode, {s.ShapeStyle, s.Scan},
                                 toLabel(p, View.ZoomPercent)));
    RefreshCanvas();
}

void TMainForm::TextBoxKeyDown(int Key)
{
    if (Key == Qt::Key_Escape) {
        TextBox->hide();
        FontNameBox->setFocus();
        return;
    }
    const QString text = TextBox->currentText();
    if (text.isEmpty())
        return;
    if (NewTextMode) {
        try {
            const QPoint centre(Document.LabelWidthPx / 2, Document.LabelHeightPx / 2);
            const QPoint at = toLabel(TextBox->pos(), View.ZoomPercent);
            ReturnToSelect(InsertNewItem(Document, NewTextItem(CurrentSettings(), text, at, centre)));
        } catch (const PendraError& e) {
            ShowError(e.userMessage());  // the box stays open with its text
            return;
        }
    }
    TextBox->hide();
    TextBox->Remember(text);
    RefreshCanvas();
    LayerList->setFocus();
}

}  // namespace pendra
