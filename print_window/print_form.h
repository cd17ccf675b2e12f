#pragma once
// The print layout window: labels placed on a sheet of paper for printing. The layout is a
// `LayoutDocument`; the window, its sheet (`TSheetBox`) and its placement list are views
// of it. The commands are declared once in the window's action table; the handlers keep
// the system's names and stay thin. The implementation is split by concern into
// print_form_*.cpp (actions, the panel and the sheet area, the view, placement editing,
// files, printing, products).
#include "printing/layout_document.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListView;
class QMenu;
class QToolBar;
class QToolButton;

namespace pendra {

class ActionTable;
struct ActionEntry;
class MmField;
class Printer;
class TAnimateWindow;
class TLabelAddDlg;
class TScaler;
class TSheetBox;
class TzpScrollBox;
class UserDialogs;

class TPrintForm : public QMainWindow {
    Q_OBJECT
public:
    // `pixelsPerInch` is the editor window's; the printer's offsets are read once, here.
    TPrintForm(UserDialogs& dialogs, std::unique_ptr<Printer> printer, int pixelsPerInch, QWidget* owner = nullptr);
    ~TPrintForm() override;

    // Shows the window at the screen's top-left corner with half its size, maximised and
    // modal, and returns when it has closed.
    void ShowModal();

    const int PixelsPerInch;
    // The layout the window shows and edits.
    LayoutDocument& Document() { return document_; }
    const LayoutDocument& Document() const { return document_; }
    // Replaces the layout by a layout file's with its sheet; false, with the message or
    // the error shown and the window as it was, when the file is refused or unreadable.
    bool OpenLayout(const QString& fileName);
    // The most undo and redo steps of the layout kept together (the editor's undo depth);
    // 0 keeps all.
    void SetUndoDepth(int steps);

    // The folders of the label sheet products.
    QStringList ProductLibrary;
    // The editor's help commands.
    std::function<void()> HelpContents;
    std::function<void()> HelpSearch;

signals:
    // The window has closed (the close request was granted).
    void Closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The zoom steps of the menus and the zoom box.
    static constexpr std::array<int, 5> kZoomSteps = {50, 75, 100, 150, 200};
    // The menu entries of a paper kind and of the zoom step at an index.
    static const char* PaperEntry(TPaperKind kind);
    static const char* ZoomEntry(std::size_t step);

    // The window's parts.
    std::vector<ActionEntry> ActionEntries();
    void CreateMenus();
    void CreateToolBar();
    QWidget* CreatePanel();
    QWidget* CreateSheetArea();
    void ObserveDocument();

    // The views of the document's state.
    void ShowTitle();
    void ShowPaper();
    void ShowHistory();
    void ShowProduct();
    // Fills the four position displays from the selection.
    void ShowPosition();
    // The rulers' markers at the selection mark, or out of view.
    void ShowRulerMarkers();

    // The sheet and its view.
    void ResetView();
    // A standard kind, pkA3 to pkPostcard, in the orientation in force.
    void SetPaperKind(TPaperKind kind);
    void SetPaperWay(TPaperWay way);
    void mPaperSizeUserClick();
    // A zoom entry or the zoom box: the marks of the menus and the box, then SetZoom.
    void ChooseZoom(int percent);
    void SetZoom(int percent);
    void zpScrollBox1Scroll(Qt::Orientation orientation, int position);
    void zpScrollBox1Resize();
    void SetRulerMarkers(int x, int y);
    int RulerZeroPos(int position) const;

    // Placement editing.
    void ApplyPosition();
    // A typed position out of range: the message, and the box back at its value.
    void PositionRefused(MmField* field);
    void mEditUndoClick();
    void mEditRedoClick();
    void mEditAddClick();
    void mEditDeleteClick();
    void mEditCopyClick();
    void mEditLoadClick();
    void mEditDataClearClick();
    void mEditClearClick();
    void zpScrollBox1Click();
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);
    // Files dropped from the desktop: the first one is taken.
    void DropFiles(const QStringList& paths);
    // The add dialog at the printer offsets; on OK a new placement made ready by `prepare`
    // (a PendraError from it is shown and nothing is added), at the dialog's position.
    void AddPlacement(const std::function<void(TPendraBox&, const TLabelAddDlg&)>& prepare);

    // Layout files, the import of first-generation settings and printing.
    void mFileNewClick();
    void mFileOpenClick();
    void mFileSaveClick();
    void mFileSaveAsClick();
    void mOptionFileOpenClick();
    void mFilePrinterSetupClick();
    void mFilePrintClick();
    // The placements replaced by the selected placement's label (or one chosen now) on
    // every position of a label sheet product, on its paper.
    void mFileProductsClick();
    bool FormCloseQuery();
    // Writes the layout to `fileName` (nothing for an empty name), which becomes its
    // name; false, with the error shown, when nothing was written.
    bool SaveLayout(const QString& fileName);
    // A layout file dropped on the window.
    void DropLayoutFile(const QString& fileName);
    // Asks `question` when the layout is modified; false when the user cancels, or when
    // the layout was to be saved and was not.
    bool SaveIfModified(const QString& question);

    // The printer offsets as the add dialog's start position, in whole millimetres.
    int OffsetMmX() const;
    int OffsetMmY() const;
    void ShowError(const QString& message);
    QAction* Action(const char* name) const;

    UserDialogs& dialogs_;
    std::unique_ptr<Printer> printer_;
    LayoutDocument document_;
    std::unique_ptr<ActionTable> actions_;
    int32_t offsetX_ = 0;  // the printer's physical offsets in printer pixels
    int32_t offsetY_ = 0;
    int zoomPercent_ = 100;
    // Mouse editing on the sheet.
    bool overSelection_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragLast_;

    // Controls, under their system names.
    QMenu* PopupMenu1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QComboBox* ZoomBox = nullptr;
    QComboBox* PaperSizeBox = nullptr;
    MmField* LeftPos = nullptr;
    MmField* TopPos = nullptr;
    QLineEdit* WidthBox = nullptr;
    QLineEdit* HeightBox = nullptr;
    QListView* ListBox1 = nullptr;
    TScaler* HorzScaler = nullptr;
    TScaler* VertScaler = nullptr;
    TzpScrollBox* zpScrollBox1 = nullptr;
    TSheetBox* Image1 = nullptr;
    TAnimateWindow* AnimateWindow1 = nullptr;
};

}  // namespace pendra
