#pragma once
// The print layout window: labels placed on a sheet of paper for printing. One class whose
// implementation is split by concern into print_form_*.cpp (layout of the window, the
// sheet and its view, placement editing).
#include "printing/paper.h"
#include "printing/pendra_box.h"
#include "printing/product_catalogue.h"
#include "render/picture_recording.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;

namespace pendra {

class MmField;
class Printer;
class TAnimateWindow;
class TLabelAddDlg;
class TScaler;
class TSheetBox;
class TzpScrollBox;
class UserDialogs;

// The selected placement's rectangle in pixels of the zoomed sheet.
struct SelectionRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

class TPrintForm : public QMainWindow {
    Q_OBJECT
public:
    // `pixelsPerInch` is the editor window's; the printer's offsets are read once, here.
    TPrintForm(UserDialogs& dialogs, std::unique_ptr<Printer> printer, int pixelsPerInch, QWidget* owner = nullptr);
    ~TPrintForm() override;

    // Shows the window at the screen's top-left corner with half its size, maximised and
    // modal, and returns when it has closed.
    void ShowModal();

    // State.
    const int PixelsPerInch;
    std::vector<std::unique_ptr<TPendraBox>> Placements;  // drawing and printing order
    TPaperKind PaperKind = pkA4;
    TPaperWay PaperWay = pwVert;
    SheetSize Sheet = PaperSize(pkA4);
    int32_t ZoomPercent = 100;
    int SelectedIndex = -1;
    SelectionRect SelectRect;
    bool Modified = false;
    QString FileName;  // the layout's file name (the save dialog's), empty for a new one
    int32_t OffsetX = 0;  // the printer's physical offsets in printer pixels
    int32_t OffsetY = 0;
    PictureRecording SheetPicture;  // the sheet at 100 %
    // The folders of the label sheet products.
    QStringList ProductLibrary = ProductFolders();
    // The product the placements were laid out on last, for the outlines of the print;
    // none for a new or opened layout.
    std::optional<LabelProduct> Product;
    // The editor's help commands.
    std::function<void()> HelpContents;
    std::function<void()> HelpSearch;

    // The sheet and its view.
    void ResetView(const QString& fileName = {});
    // A standard kind, pkA3 to pkPostcard, in the orientation in force.
    void SetPaperKind(TPaperKind kind);
    void SetPaperWay(TPaperWay way);
    void mPaperSizeUserClick();
    // The sheet picture and the paint box sized to the sheet and the zoom.
    void SizeSheet();
    void RebuildSheet();
    void PaintSheet();
    void DrawMarks();
    // A zoom entry or the zoom box: the marks of the menus and the box, then SetZoom.
    void ChooseZoom(int percent);
    void SetZoom(int percent);
    void zpScrollBox1Scroll(Qt::Orientation orientation, int position);
    void zpScrollBox1Resize();

    // Placement editing.
    void ShowPosition();
    void ApplyPosition();
    // A typed position out of range: the message, and the box back at its value.
    void PositionRefused(MmField* field);
    void mEditAddClick();
    void mEditDeleteClick();
    void mEditCopyClick();
    void mEditLoadClick();
    void mEditDataClearClick();
    void mEditClearClick();
    void ListBox1Click();
    void zpScrollBox1Click();
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);
    // Files dropped from the desktop: the first one is taken.
    void DropFiles(const QStringList& paths);

    void mFilePrinterSetupClick();
    bool FormCloseQuery();

    // Layout files, the import of first-generation settings and printing.
    void mFileNewClick();
    void mFileOpenClick();
    void mFileSaveClick();
    void mFileSaveAsClick();
    void mOptionFileOpenClick();
    void mFilePrintClick();
    // The placements replaced by the selected placement's label (or one chosen now) on
    // every position of a label sheet product, on its paper.
    void mFileProductsClick();
    // Writes the layout to `fileName` (nothing for an empty name) and clears the modified
    // flag; false, with the error shown, when nothing was written.
    bool SaveLayout(const QString& fileName);
    // Replaces the layout by a layout file's with its sheet; false, with the message or
    // the error shown and the window as it was, when the file is refused or unreadable.
    bool OpenLayout(const QString& fileName);
    // A layout file dropped on the window.
    void DropLayoutFile(const QString& fileName);

    // Menu entries; a tool bar or panel button of the same command shows its action.
    QAction *mFileNew, *mFileOpen, *mOptionFileOpen, *mFileProducts, *mFileSave, *mFileSaveAs, *mFilePrinterSetup,
        *mFilePrintOutlines, *mFilePrint, *mFileClose;
    std::array<QAction*, 6> mPaperSizes{};  // mPaperSizeA3 … mPaperSizeLatter, mPaperSizeUser
    QAction *mPaperWayVert, *mPaperWayHorz;
    QAction *mEditAdd, *mEditDelete, *mEditCopy, *mEditLoad, *mEditDataClear, *mEditClear;
    std::array<QAction*, 5> mZooms{};  // 50 … 200 %, in the menu and in the pop-up
    QAction *Contents1, *SearchforHelpOn1;
    QMenu* PopupMenu1;

    // Controls.
    QToolBar* ToolBar1;
    QComboBox* ZoomBox;
    QComboBox* PaperSizeBox;
    MmField* LeftPos;
    MmField* TopPos;
    QLineEdit* WidthBox;
    QLineEdit* HeightBox;
    QToolButton *AddButton, *DeleteButton, *CopyButton;
    QListWidget* ListBox1;
    TScaler* HorzScaler;
    TScaler* VertScaler;
    TzpScrollBox* zpScrollBox1;
    TSheetBox* Image1;
    TAnimateWindow* AnimateWindow1;

signals:
    // The window has closed (the close request was granted).
    void Closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CreateMenus();
    void CreateToolBar();
    QWidget* CreatePanel();
    QWidget* CreateSheetArea();
    void NameControls();
    void SetTitle();
    // The add dialog at the printer offsets; on OK a new placement made ready by `prepare`
    // (a PendraError from it is shown and nothing is added), at the dialog's position.
    void AddPlacement(const std::function<void(TPendraBox&, const TLabelAddDlg&)>& prepare);
    // A new placement at the end of the list, selected, with its row.
    void AppendPlacement(std::unique_ptr<TPendraBox> box);
    std::unique_ptr<TPendraBox> NewPlacement() const;
    // The selection, or null.
    TPendraBox* Selected() const;
    // The list's selected row, set without running the list's click handler.
    void SelectRow(int row);
    // The rulers' markers at a point of the zoomed sheet (−10: out of view).
    void SetRulerMarkers(int x, int y);
    int RulerZeroPos(int position) const;
    // The printer offsets as the add dialog's start position, in whole millimetres.
    int OffsetMmX() const;
    int OffsetMmY() const;
    void ShowError(const QString& message);
    void ConnectLayoutCommands();
    // Asks `question` when the layout is modified; false when the user cancels, or when
    // the layout was to be saved and was not.
    bool SaveIfModified(const QString& question);
    void ReleasePlacements();
    // The placements replaced by `boxes`, each with its row, nothing selected.
    void TakePlacements(std::vector<std::unique_ptr<TPendraBox>> boxes);
    // The paper kind, orientation and sheet size with their menu marks and box, the sheet
    // resized and rebuilt.
    void ShowPaper(TPaperKind kind, TPaperWay way, SheetSize sheet);
    // The product of the outlines, with the outlines' menu entry enabled when there is one.
    void SetProduct(std::optional<LabelProduct> product);

    UserDialogs& dialogs_;
    std::unique_ptr<Printer> printer_;
    // Mouse editing on the sheet.
    bool overSelection_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragLast_;
};

}  // namespace pendra
