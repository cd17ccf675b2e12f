#pragma once
// The editor window (TMainForm): a shell over its parts (the canvas view with its mouse
// tools, the tool palette with the layer panel, the text bar), its action table and the
// document they all observe. Its handlers keep the system's names and stay thin; they are
// split by concern into main_form_*.cpp (start-up and settings, the commands and what is
// built of them, layout, file commands, view, label setup, layers, tools and keys, the
// controls shown for the selection, property and edit commands, dropped files, printing,
// recovery copies).
#include "controls/action_table.h"
#include "document/editor_document.h"
#include "document/settings_file.h"
#include "editor/canvas_tool.h"
#include "editor/editor_files.h"
#include "editor/tool_settings.h"
#include "printing/printer.h"
#include "raster/raster.h"
#include "render/editor_canvas_state.h"
#include "render/label_preparation.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QToolBar;

namespace pendra {

class CanvasView;
class ImageTool;
class LayerPanel;
struct RecoveryCopy;
class RecoveryCopyWriter;
class RecoveryWriter;
class RubberBandTool;
class SelectTool;
class TNewDlg;
class TextBar;
class TextTool;
class ToolPalette;
class TPrintForm;
class UserDialogs;

class TMainForm : public QMainWindow, private ToolHost {
    Q_OBJECT
public:
    // `params` are the command-line parameters after the program name: a file to open, or
    // "--restore" and the token of a recovery copy of a label to restore.
    TMainForm(UserDialogs& dialogs, EditorFiles files, QStringList params, QWidget* parent = nullptr);
    ~TMainForm() override;
    // Whether the label the window first shows has been read and drawn: a window shown
    // after that shows it at once, one shown before shows it as soon as it is.
    bool startLabelReady() const { return preparedLabel_.isFinished(); }

    // The document the window shows and changes; the window and its parts observe it.
    EditorDocument& document() { return document_; }
    const EditorDocument& document() const { return document_; }
    // The window's commands by their names (mEditCopy), with their actions.
    const ActionTable& actions() const { return *actions_; }
    // The parts: the label on the screen with the mouse tools (and the active one), the
    // tool palette with the layer panel, the text bar, the status bar's three panels.
    CanvasView& canvasView() const { return *canvas_; }
    CanvasTool& currentTool() const;
    ToolPalette& toolPalette() const { return *toolPalette_; }
    LayerPanel& layerPanel() const { return *layerPanel_; }
    TextBar& textBar() const { return *textBar_; }
    const auto& statusPanels() const { return StatusPanels; }

    // Every setting of the tool palette and the text bar that new items take.
    ToolSettings CurrentSettings() const override;
    // The settings as the window shows them now (what the settings file would hold).
    EditorSettings WindowSettings() const;
    // Files dropped on the window: the first one is opened or inserted.
    void DropFiles(const QStringList& paths);
    // The printer that the print commands print on: the system's, unless a test gives one.
    std::function<std::unique_ptr<Printer>()> NewPrinter;
    // Starts another editor with these parameters (this program, unless a test gives its
    // own); false when it cannot be started.
    std::function<bool(const QStringList&)> StartEditor;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    class KeyPreview;

    // Life (main_form.cpp).
    // Before the window is built: the settings file read, and the label it first shows (the
    // start-up label, or the label file named on the command line) read and drawn on a
    // thread of the pool meanwhile.
    void PrepareStartLabel();
    // Once it is ready: the label file in the document and on the canvas, with how reading
    // it went or what it raised; or the start-up label's picture on the canvas.
    OpenResult TakePreparedFile();
    void PaintStartLabel();
    // The canvas, hidden until its label is ready, shown with the keys.
    void ShowCanvas();
    // The rest of the first showing, once the label is ready: the label shown, a file
    // named on the command line taken or refused, and what the start offers after it.
    void ShowStartLabel();
    void FormCreate();
    void FormShow();
    // `givenUp`: the user chose to close without saving.
    bool FormCloseQuery(bool& givenUp);
    void FormDestroy();
    void ReadSettings();
    void WriteSettings();
    // The palette shape, undo depth, workspace colour, tool palette side, grid and ruler
    // colours applied to the window; the rest kept in Settings.
    void ApplySettings(const EditorSettings& s);
    // `value` when the window can work at that resolution (0 the screen's), else the
    // current one.
    int AcceptedPixelsPerInch(int value) const;
    // The settings' start-up label at `ppi`; a size too large to show gives way to the
    // default in `s`.
    static LabelSetup StartLabelSetup(EditorSettings& s, int ppi);
    // The window bounds of the settings, held to what can be shown and reached.
    void restoreWindowBounds(const EditorSettings& s);
    // The document takes the start-up label of the settings (kind, sizes, background, base
    // layer); a start-up size too large to show gives way to the default.
    void TakeStartLabel();
    // The observers of the document.
    void ObserveDocument();
    // The Undo and Redo commands follow the history.
    void UndoCommandChanged(bool enabled, const QString& caption);
    void RedoCommandChanged(bool enabled, const QString& caption);
    // Save is enabled exactly while the document is modified or not yet in its file
    // (untitled, or imported).
    void UpdateSaveCommand();
    // The title for the current document: the path, or untitled.
    void SetTitle(const QString& path);
    void ShowError(const QString& message) override;

    // The commands of the action table and what is built of them (main_form_commands.cpp),
    // and the layout of the parts (main_form_layout.cpp).
    std::vector<ActionEntry> CommandTable();
    void CreateLayout();
    void CreateMenus();
    void CreateToolBar();
    void CreateCanvasArea();
    void CreateStatusBar();
    QAction* Act(const QString& name) const;
    // The fill type commands by FillTypeIndex.
    static constexpr std::array<const char*, 6> kFillTypeCommands = {
        "mToolTypeOutLine", "mToolTypeFlood", "mToolTypeHorz", "mToolTypeVert", "mToolTypeRect", "mToolTypeEllipse"};
    void ApplyToolPaletteAlign(uint8_t align);
    uint8_t ToolPaletteAlign() const;

    // File commands (main_form_file.cpp).
    void mFileNewClick();
    void mFileOpenClick();
    void mFileSaveClick();
    void mFileSaveAsClick();
    void mFileExitClick();
    void mFileAddressPrintClick();
    // Asks whether to save a modified document before it is replaced or closed (the first
    // form), or replaced by a dropped label file (the second); Yes saves as Save does.
    // False when the user cancels.
    bool ConfirmSave(bool* givenUp = nullptr);
    bool ConfirmSaveBeforeLoad();
    bool AskToSave(const QString& question, bool* givenUp = nullptr);
    // Reads a label file of either generation; false when refused or failed (the message
    // or error shown). The second form takes the label `read` reads (the document's open).
    bool OpenLabelFile(const QString& path);
    bool TakeReadLabel(const std::function<OpenResult()>& read);
    // After Open or a command-line file: title, current file name, view.
    void TakeOpenedFile(const QString& path);
    // Writes the document; on success the path becomes the current file name and the title,
    // on failure the error is shown and nothing changes.
    void SaveLabelFile(const QString& path);
    // Printing (main_form_print.cpp, main_form_easy_print.cpp).
    void mFilePrintClick();
    void mFileEasyPrintClick();
    std::unique_ptr<Printer> MakePrinter();
    // The print layout window, given its layout by `prepare` when there is one.
    void ShowPrintForm(const std::function<void(TPrintForm&)>& prepare = {});

    // Recovery copies (main_form_recovery.cpp).
    // The label's copy kept while it differs from its file, when the files name a folder.
    void KeepRecoveryCopies();
    // Once the window is up: the copy named on the command line restored, or the copies of
    // editors that no longer run offered back. The first label restored goes into this
    // window when it holds the untitled start label, each further one into an editor of
    // its own; layouts open one after another in the print layout window.
    void RecoverAtStart();
    // A label copy in place of the document, modified, under the file it was copied from;
    // when it cannot be read, the error is shown and the start-up label comes back.
    void RestoreLabel(RecoveryCopy copy);
    // Another editor started to restore the label copy; the copy is left to it.
    void RestoreInNewEditor(RecoveryCopy copy);

    // Label setup (main_form_label.cpp, main_form_options.cpp).
    void mFileSizeChangeClick();
    void mToolBackGroundClick();
    void mToolOptionClick();
    // Kind and sizes of the label setup dialog; nothing (with the error shown) when the
    // label would be too large to show.
    std::optional<LabelSetup> ChosenLabelSize(const TNewDlg& dlg);

    // Edit commands and dropped files (main_form_edit.cpp, main_form_drops.cpp).
    void mEditUndoClick();
    void mEditRedoClick();
    void mEditCutClick();
    void mEditCopyClick();
    void mEditPasteClick();
    void mEditCopyItemClick();
    void mEditDeleteClick();
    // Paste enabled exactly when the clipboard holds an item or a picture.
    void UpdatePasteCommand();

    // View (main_form_view.cpp).
    void SetZoom(int percent);
    // ZoomPercent 100 with its ticks, panel text, rulers and paint box (after New or Open).
    void ResetView();
    void mShowToolBarClick();
    void mShowStatusBarClick();
    void mShowToolPaletteClick();
    void mShowRulerClick();
    void Contents1Click();
    void SearchforHelpOn1Click();
    void HowtoUseHelp1Click();
    void About1Click();
    // The help file when there is one, otherwise that page of the manual.
    void OpenHelp(const QString& manualPage);

    // Layers (main_form_layers.cpp).
    void LayerListClick(int row);
    void A1Click();
    void C1Click();
    void mLayerAddClick();
    void mLayerDeleteClick();
    void mLayerNameChangeClick();
    void mLayerAllViewClick();
    void pLayerMoveClick();
    void pOderFirstClick();
    void pOderBufferClick();
    void pOderAfterClick();
    void pOderLastClick();

    // Tools and keys, and what the tools ask of the window (main_form_tools.cpp).
    // Every tool command: marks off, tool set, selection none, menu entry and button, cursor.
    void SetTool(ToolKind tool);
    CanvasTool& ToolOf(ToolKind tool) const;
    bool SelectToolActive() const;
    // A press on the scrolling panel outside the paint box.
    void CanvasPanelMouseDown();
    // A key previewed by the window; true when it acted on it.
    bool FormKeyPress(int key, Qt::KeyboardModifiers modifiers, QWidget* focus);
    void InstallKeyPreview();
    void ReturnToSelect(int index) override;
    void ShowContextMenu(QPoint global) override;
    std::optional<LoadedPicture> ChoosePicture() override { return ChoosePicture(std::nullopt); }
    // The picture open dialog and the chosen picture, converted with its see-through colour
    // in `corner` when one is given; nothing when cancelled or unreadable (after the error).
    std::optional<LoadedPicture> ChoosePicture(std::optional<PictureCorner> corner);
    std::optional<QStringList> AskLines(const QStringList& lines, bool vertical) override;
    bool Storable(const QString& text) override;
    void TextBoxClosed(bool entered) override;

    // The controls shown for the selection (main_form_controls.cpp).
    // The selected item's properties shown in the controls, without running their commands.
    void SyncControls() override;
    TDrawStyle ShapeStyle() const;  // the pressed style button
    int FillTypeIndex() const;      // the pressed fill type button, 0 to 5
    void ShowShapeStyle(TDrawStyle style);
    void ShowFillType(int index);

    // Property commands of the tool palette, the text bar and the context menu
    // (main_form_properties.cpp, main_form_text_properties.cpp, main_form_context.cpp):
    // each sets what new items take and changes the selected item where it applies.
    void CreatePropertyCommands();
    void mToolStyleClick(TDrawStyle style);
    void mToolTypeClick(TDrawType type);
    void mToolScanClick();
    void ColorPalette1MouseDown(Color color, bool leftButton);
    void PenStyleClick(TPenStyle style);
    void FontNameBoxClick(const QString& name);
    void FontSizeBoxClick(const QString& size);
    void TextStyleClick(TTextStyle style, bool down);
    void TextTypeBoxClick(int index);
    void ChangeSelectedText(const QString& text) override;
    void pImageChangeClick();
    void pTextChangeClick();
    // The selected multi-line text's lines in the multi-line text dialog.
    void ChangeTextListLines(const TTextListItem& list);
    // Turns or mirrors the selected image's picture by the transform's operation code.
    void pTurnClick(BitmapTransform transform);
    // A command on the selected item: a document operation, run only while the select tool
    // is active.
    template <class... Params, class... Args>
    bool ChangeSelected(bool (*operation)(LabelDocument&, Params...), Args&&... args)
    {
        return SelectToolActive() && document_.change(operation, std::forward<Args>(args)...);
    }

    // The label as the document holds it; what the canvas shows of it.
    const LabelDocument& Label() const { return document_.label(); }
    EditorCanvasState& View() const;

    UserDialogs& Dialogs;
    const EditorFiles Files;
    // Settings without a control of their own; the start-up label fields.
    EditorSettings Settings;
    // The settings file as read before the window was built, or why it could not be.
    std::optional<EditorSettings> fileSettings_;
    QString settingsError_;
    QFuture<PreparedLabel> preparedLabel_;
    QFutureWatcher<PreparedLabel> preparedWatcher_;
    QString OpenFileName;     // the open dialog's remembered name
    QString PictureFileName;  // the picture open dialog's remembered name
    EditorDocument document_;
    QStringList params_;
    QString restoreToken_;  // the recovery copy named on the command line
    // The process's writer of recovery copies, and the label's copy; null without a folder.
    std::unique_ptr<RecoveryWriter> recoveryWriter_;
    std::unique_ptr<RecoveryCopyWriter> recovery_;
    std::unique_ptr<ActionTable> actions_;
    QToolBar* ToolBar1 = nullptr;
    TextBar* textBar_ = nullptr;
    CanvasView* canvas_ = nullptr;
    LayerPanel* layerPanel_ = nullptr;
    ToolPalette* toolPalette_ = nullptr;
    // The status bar's panels: the pointer in label units, the zoom, the long part of the
    // hint under the pointer.
    enum StatusPanel : std::size_t { kPointerPanel, kZoomPanel, kHintPanel, kStatusPanels };
    std::array<QLabel*, kStatusPanels> StatusPanels{};
    QMenu* PopupMenu1 = nullptr;  // the canvas's context menu, with the select tool
    QMenu* PopupMenu2 = nullptr;  // zoom, the status bar's context menu
    QMenu* PopupMenu3 = nullptr;  // pen styles
    QMenu* LayerListMenu = nullptr;
    std::unique_ptr<SelectTool> selectTool_;
    std::unique_ptr<ImageTool> imageTool_;
    std::unique_ptr<TextTool> textTool_;
    std::unique_ptr<RubberBandTool> rubberBandTool_;
    // Easy print's printer, made at its first use: what its set-up chose stays chosen.
    std::unique_ptr<Printer> easyPrinter_;
    bool shown_ = false;
    bool destroyed_ = false;
};

QString LabelTooLargeMessage();

}  // namespace pendra
