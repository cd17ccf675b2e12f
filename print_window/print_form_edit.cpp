// Placement editing: selecting from the list or on the sheet, moving with the mouse or by
// typed millimetres, and the commands that add, delete, duplicate, load and clear
// placements, also by dropping label files.
#include "controls/cursors.h"
#include "controls/scaler.h"
#include "controls/user_dialogs.h"
#include "controls/zp_scroll_box.h"
#include "platform/canvas.h"
#include "platform/error.h"
#include "print_window/label_add_dialog.h"
#include "print_window/mm_field.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "render/editor_canvas_state.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>

namespace pendra {

namespace {

const QString kLabelFilter = QStringLiteral("PendraⅡFiles(*.vrx)|*.vrx");

QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

}  // namespace

TPendraBox* TPrintForm::Selected() const
{
    return SelectedIndex >= 0 && SelectedIndex < static_cast<int>(Placements.size()) ? Placements[SelectedIndex].get()
                                                                                       : nullptr;
}

void TPrintForm::SelectRow(int row)
{
    const QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentRow(row);
}

std::unique_ptr<TPendraBox> TPrintForm::NewPlacement() const
{
    auto box = std::make_unique<TPendraBox>();
    box->PixelsPerInch = PixelsPerInch;
    box->SetZoomSize(ZoomPercent);
    return box;
}

void TPrintForm::AppendPlacement(std::unique_ptr<TPendraBox> box)
{
    Placements.push_back(std::move(box));
    SelectedIndex = static_cast<int>(Placements.size()) - 1;
    // Rows are named when made and keep their names.
    auto* row = new QListWidgetItem(QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ%1").arg(ListBox1->count() + 1));
    row->setSizeHint(QSize(0, 16));
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->addItem(row);
        ListBox1->setCurrentRow(SelectedIndex);
    }
    ShowPosition();
    RebuildSheet();
    Modified = true;
}

void TPrintForm::ShowPosition()
{
    const TPendraBox* selected = Selected();
    LeftPos->setValue(selected ? selected->TrueLeft : 0);
    TopPos->setValue(selected ? selected->TrueTop : 0);
    WidthBox->setText(QString::number(selected ? selected->TrueWidth() : 0));
    HeightBox->setText(QString::number(selected ? selected->TrueHeight() : 0));
}

void TPrintForm::ApplyPosition()
{
    TPendraBox* selected = Selected();
    if (!selected)
        return;
    selected->MoveTo(LeftPos->value(), TopPos->value());
    RebuildSheet();
    Modified = true;
}

void TPrintForm::PositionRefused(MmField* field)
{
    dialogs_.notice(this, field->rangeMessage());
    field->setValue(field->value());
}

void TPrintForm::AddPlacement(const std::function<void(TPendraBox&, const TLabelAddDlg&)>& prepare)
{
    TLabelAddDlg dialog(OffsetMmX(), OffsetMmY(), this);
    if (dialogs_.exec(dialog) != QDialog::Accepted)
        return;
    std::unique_ptr<TPendraBox> box = NewPlacement();
    try {
        prepare(*box, dialog);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    box->MoveTo(dialog.LeftEdit->value(), dialog.TopEdit->value());
    AppendPlacement(std::move(box));
}

void TPrintForm::mEditAddClick()
{
    AddPlacement([](TPendraBox& box, const TLabelAddDlg& dialog) {
        box.SizeLabel(dialog.WidthEdit->value(), dialog.HeightEdit->value());
    });
}

void TPrintForm::mEditDeleteClick()
{
    if (!Selected())
        return;
    Placements.erase(Placements.begin() + SelectedIndex);
    {
        const QSignalBlocker quiet(ListBox1);
        delete ListBox1->takeItem(SelectedIndex);
        ListBox1->setCurrentRow(-1);
    }
    SelectedIndex = -1;
    ShowPosition();
    RebuildSheet();
    Modified = true;
}

void TPrintForm::mEditCopyClick()
{
    const TPendraBox* selected = Selected();
    if (!selected)
        return;
    std::unique_ptr<TPendraBox> copy = NewPlacement();
    copy->Assign(*selected);
    copy->MoveToPixels(copy->Left + 5, copy->Top + 5);
    AppendPlacement(std::move(copy));
}

void TPrintForm::mEditLoadClick()
{
    TPendraBox* selected = Selected();
    if (!selected)
        return;
    const QString path = dialogs_.openFileName(this, kLabelFilter, QString());
    if (path.isEmpty())
        return;
    try {
        selected->LoadLabel(path);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    ShowPosition();  // the label's own size
    RebuildSheet();
    Modified = true;
}

void TPrintForm::mEditDataClearClick()
{
    TPendraBox* selected = Selected();
    if (!selected)
        return;
    selected->ClearLabel();
    ShowPosition();
    RebuildSheet();
    Modified = true;
}

void TPrintForm::mEditClearClick()
{
    Placements.clear();
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
    }
    SelectedIndex = -1;
    RebuildSheet();
    Modified = true;
}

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

void TPrintForm::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Placements.size()))
        return;
    DrawMarks();  // takes the old mark off
    SelectedIndex = row;
    DrawMarks();
    ShowPosition();
}

void TPrintForm::zpScrollBox1Click()
{
    DrawMarks();
    SelectedIndex = -1;
    SetRulerMarkers(TScaler::kOffControl, TScaler::kOffControl);
}

void TPrintForm::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    if (overSelection_) {
        dragging_ = true;
        dragStart_ = dragLast_ = QPoint(x, y);
        zpScrollBox1->viewport()->setCursor(Qt::ForbiddenCursor);
        return;
    }
    DrawMarks();
    SelectedIndex = -1;
    for (int i = static_cast<int>(Placements.size()) - 1; i >= 0; --i) {
        const TPendraBox& box = *Placements[i];
        const int left = ZoomValue(box.Left, ZoomPercent), top = ZoomValue(box.Top, ZoomPercent);
        if (x >= left && x <= left + ZoomValue(box.Width(), ZoomPercent) && y >= top &&
            y <= top + ZoomValue(box.Height(), ZoomPercent)) {
            SelectedIndex = i;
            DrawMarks();
            ShowPosition();
            break;
        }
    }
    SelectRow(SelectedIndex);
}

void TPrintForm::Image1MouseMove(int x, int y)
{
    if (!dragging_) {
        overSelection_ = Selected() && SelectRect.contains(x, y);
        Image1->setCursor(overSelection_ ? EditorCursor(EditorCursorKind::OpenHand) : QCursor(Qt::ArrowCursor));
        return;
    }
    // The rectangle follows the pointer by inversion; the corner circles stay behind.
    Image1->drawOnSurface([&](Canvas& c) {
        c.setPen(clRed, 1, PenStyle::Solid, PenMode::NotXor);
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(SelectRect.Left, SelectRect.Top, SelectRect.Right, SelectRect.Bottom);
        const int dx = x - dragLast_.x(), dy = y - dragLast_.y();
        SelectRect = {SelectRect.Left + dx, SelectRect.Top + dy, SelectRect.Right + dx, SelectRect.Bottom + dy};
        dragLast_ = QPoint(x, y);
        c.rectangle(SelectRect.Left, SelectRect.Top, SelectRect.Right, SelectRect.Bottom);
    });
    SetRulerMarkers(SelectRect.Left, SelectRect.Top);
}

void TPrintForm::Image1MouseUp(Qt::MouseButton button, int x, int y)
{
    if (!dragging_)
        return;
    TPendraBox* selected = Selected();
    if (selected && (x != dragStart_.x() || y != dragStart_.y())) {
        selected->MoveToPixels(static_cast<int32_t>(int64_t{SelectRect.Left} * 100 / ZoomPercent),
                               static_cast<int32_t>(int64_t{SelectRect.Top} * 100 / ZoomPercent));
        RebuildSheet();
        Modified = true;
    }
    dragging_ = false;
    zpScrollBox1->viewport()->unsetCursor();
    ShowPosition();
}

}  // namespace pendra
