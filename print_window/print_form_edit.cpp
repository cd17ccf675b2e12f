// Placement editing: selecting on the sheet, moving with the mouse or by typed
// millimetres, the commands that add, delete, duplicate, load and clear placements, also
// by dropping label files, and undo and redo of every change of the layout.
#include "controls/cursors.h"
#include "controls/user_dialogs.h"
#include "controls/zp_scroll_box.h"
#include "platform/error.h"
#include "print_window/label_add_dialog.h"
#include "print_window/mm_field.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "render/editor_canvas_state.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

namespace pendra {

namespace {

const QString kLabelFilter = QStringLiteral("PendraⅡFiles(*.vrx)|*.vrx");

// Gives the last extension with its dot: sheet.old.vrx yields .vrx, and a name without a dot
// yields an empty string. The folder part is dropped first, so that a dot in a folder name is not
// taken for the file's.
QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

}  // namespace

void TPrintForm::ShowPosition()
{
    // With nothing selected the four displays show 0.
    const TPendraBox* selected = document_.selected();
    LeftPos->setValue(selected ? selected->TrueLeft : 0);
    TopPos->setValue(selected ? selected->TrueTop : 0);
    WidthBox->setText(QString::number(selected ? selected->TrueWidth() : 0));
    HeightBox->setText(QString::number(selected ? selected->TrueHeight() : 0));
}

void TPrintForm::ApplyPosition()
{
    // Both boxes are read whichever one was edited; the other still holds the value ShowPosition
    // gave it.
    if (document_.selected())
        document_.moveTo(document_.selectedIndex(), LeftPos->value(), TopPos->value());
}

void TPrintForm::PositionRefused(MmField* field)
{
    dialogs_.notice(this, field->rangeMessage());
    field->setValue(field->value());
}

void TPrintForm::mEditUndoClick() { document_.undo(); }

void TPrintForm::mEditRedoClick() { document_.redo(); }

void TPrintForm::AddPlacement(const std::function<void(TPendraBox&, const TLabelAddDlg&)>& prepare)
{
    TLabelAddDlg dialog(OffsetMmX(), OffsetMmY(), this);
    if (dialogs_.exec(dialog) != QDialog::Accepted)
        return;
    // The placement stays outside the document until prepare has succeeded. When prepare throws a
    // PendraError, box is destroyed on return and the layout has not changed.
    std::unique_ptr<TPendraBox> box = document_.newPlacement();
    try {
        prepare(*box, dialog);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    box->MoveTo(dialog.LeftEdit->value(), dialog.TopEdit->value());
    document_.add(std::move(box));
}

void TPrintForm::mEditAddClick()
{
    AddPlacement([](TPendraBox& box, const TLabelAddDlg& dialog) {
        box.SizeLabel(dialog.WidthEdit->value(), dialog.HeightEdit->value());
    });
}

void TPrintForm::mEditDeleteClick()
{
    if (document_.selected())
        document_.remove(document_.selectedIndex());
}

void TPrintForm::mEditCopyClick()
{
    if (document_.selected())
        document_.duplicate(document_.selectedIndex());
}

void TPrintForm::mEditLoadClick()
{
    // Tested first, so that the user is not asked for a file with no placement to load it into.
    if (!document_.selected())
        return;
    const QString path = dialogs_.openFileName(this, kLabelFilter, QString());
    if (path.isEmpty())
        return;
    try {
        document_.loadLabel(document_.selectedIndex(), path);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TPrintForm::mEditDataClearClick()
{
    if (document_.selected())
        document_.clearLabel(document_.selectedIndex());
}

void TPrintForm::mEditClearClick() { document_.removeAll(); }

void TPrintForm::DropFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString path = paths.first();
    const QString extension = extensionOf(path);
    if (extension == QLatin1String(".vpf")) {
        DropLayoutFile(path);
        return;
    }
    if (extension != QLatin1String(".vrx")) {
        dialogs_.notice(this, QStringLiteral("このファイル形式には対応していません。"));
        return;
    }
    // The label's own size: the dialog's width and height are not used.
    AddPlacement([&path](TPendraBox& box, const TLabelAddDlg&) { box.LoadLabel(path); });
}

// -1 stands for no placement, as in the hit search of Image1MouseDown.
void TPrintForm::zpScrollBox1Click() { document_.select(-1); }

void TPrintForm::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    // overSelection_ was set by the last Image1MouseMove. A press inside the selection's mark
    // starts a drag even where a later placement overlaps it, since the hit search below is then
    // skipped.
    if (overSelection_) {
        dragging_ = true;
        dragStart_ = dragLast_ = QPoint(x, y);
        zpScrollBox1->viewport()->setCursor(Qt::ForbiddenCursor);
        return;
    }
    // The later of overlapping placements is hit first.
    int hit = -1;
    for (int i = document_.count() - 1; i >= 0 && hit < 0; --i) {
        const TPendraBox& box = document_.placement(i);
        // x and y are in zoomed pixels, so the placement is zoomed to meet them. Points on its
        // edges count as inside.
        const int left = ZoomValue(box.Left, zoomPercent_), top = ZoomValue(box.Top, zoomPercent_);
        if (x >= left && x <= left + ZoomValue(box.Width(), zoomPercent_) && y >= top &&
            y <= top + ZoomValue(box.Height(), zoomPercent_))
            hit = i;
    }
    // A press that hit nothing passes -1 and so clears the selection.
    document_.select(hit);
}

void TPrintForm::Image1MouseMove(int x, int y)
{
    if (!dragging_) {
        overSelection_ = document_.selected() && Image1->Mark() && Image1->Mark()->contains(x, y);
        Image1->setCursor(overSelection_ ? EditorCursor(EditorCursorKind::OpenHand) : QCursor(Qt::ArrowCursor));
        return;
    }
    // The rectangle follows the pointer by inversion; the corner circles stay behind.
    Image1->MoveMarkBy(x - dragLast_.x(), y - dragLast_.y());
    // Each step is measured from the previous pointer position, while dragStart_ keeps the first
    // one for the test in Image1MouseUp.
    dragLast_ = QPoint(x, y);
}

void TPrintForm::Image1MouseUp(Qt::MouseButton, int x, int y)
{
    if (!dragging_)
        return;
    dragging_ = false;
    zpScrollBox1->viewport()->unsetCursor();
    const int index = document_.selectedIndex();
    const auto& mark = Image1->Mark();
    // A pointer back at its starting point leaves the document alone. Otherwise the zoom is taken
    // out of the mark's position: at 150 percent, 150 becomes 150 * 100 / 150 = 100, and 100
    // becomes 66, the fraction being cut off. The product is formed in 64 bits because it may not
    // fit in 32.
    if (index >= 0 && mark && (x != dragStart_.x() || y != dragStart_.y()))
        document_.moveToPixels(index, static_cast<int32_t>(int64_t{mark->Left} * 100 / zoomPercent_),
                               static_cast<int32_t>(int64_t{mark->Top} * 100 / zoomPercent_));
    // A drag that moved nothing leaves the mark where it began.
    Image1->ShowMark();
    // Covers the path on which the document was not touched, where no signal from it refreshes the
    // boxes.
    ShowPosition();
}

}  // namespace pendra
