#pragma once
// The editor window: a shell over its parts (the canvas view with its mouse tools, the tool
// palette, the text bar, the layer list), its action table and the document they observe.
// Its implementation is split by concern into main_form_*.cpp (start-up and settings, the
// commands and what is built of them, layout, file commands, view, label setup, layers,
// tools and keys, the controls shown for the selection, property and edit commands, dropped
// files).
#include "controls/action_table.h"
#include "controls/hint.h"
#include "document/editor_document.h"
#include "editor/canvas_tool.h"
#include "editor/editor_files.h"
#include "editor/tool_settings.h"
#include "document/settings_file.h"
#include "platform/picture_file.h"
#include "printing/printer.h"
#include "render/editor_canvas_state.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;

namespace pendra {

class CanvasView;
class ColorSwatch;
class RubberBandTool;
class SelectTool;
class TColorPalette;
class TextTool;
class NumberField;
class TNewDlg;
class TUpDown;
class UserDialogs;

class TMainForm : public QMainWindow, private ToolHost {
    Q_OBJECT
public:
    // `params` are the command-line parameters after the program name.
    TMainForm(UserDialogs& dialogs, EditorFiles files, QStringList params, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The document the window shows and changes; it and its parts observe it.
    EditorDocument& document() { return document_; }
    const EditorDocument& document() const { return document_; }

    // The label on the screen with the mouse tools; the active tool.
    CanvasView& canvasView() const { return *canvas_; }
    CanvasTool& currentTool() const;

    // Settings without a control of their own; the start-up label fields.
    EditorSettings Settings;
    QString OpenFileName;  // the open dialog's remembered name

    // Settings that new items take, as the tool palette shows them.
    TDrawStyle ShapeStyle() const;  // the pressed style button
    int FillTypeIndex() const;      // the pressed fill type button, 0 to 5
    int PenStyleIndex = 0;          // 0 solid to 4 dash-dot-dot
    // Every setting of the tool palette and the text bar that new items take.
    ToolSettings CurrentSettings() const override;
    QString PictureFileName;  // the picture open dialog's remembered name

    // Commands and events, by their names.
    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();
    void ReadSettings();
    void WriteSettings();
    // The settings as the window shows them now (what the settings file would hold).
    EditorSettings WindowSettings() const;
    // The palette shape, undo depth, workspace colour, tool palette side, grid and ruler
    // colours applied to the window; the rest kept in Settings.
    void ApplySettings(const EditorSettings& s);
    // `value` when the window can work at that resolution (0 the screen's), else the
    // current one.
    int AcceptedPixelsPerInch(int value) const;
    void mFileNewClick();
    void mFileOpenClick();
    void mFileSaveClick();
    void mFileSaveAsClick();
    void mFileSizeChangeClick();
    void mFilePrintClick();
    // Easy print of the CD label at the positions of a preset.
    void mFileEasyPrintClick();
    void mFileAddressPrintClick();
    void mFileExitClick();
    void mToolBackGroundClick();
    void mToolOptionClick();
    void mEditUndoClick();
    void mEditCutClick();
    void mEditCopyClick();
    void mEditPasteClick();
    void mEditCopyItemClick();
    void mEditDeleteClick();
    // Every tool command: marks off, tool set, selection none, menu entry and button, cursor.
    void SetTool(ToolKind tool);
    // A press on the scrolling panel outside the paint box.
    void CanvasPanelMouseDown();
    // A key previewed by the window; true when it acted on it.
    bool FormKeyPress(int key, Qt::KeyboardModifiers modifiers, QWidget* focus);
    // Property commands: each sets what new items take and changes the selected item where
    // it applies (tool palette, text bar, context menu).
    void mToolStyleClick(TDrawStyle style);
    void mToolTypeClick(int index);
    void mToolScanClick();
    void ColorPalette1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void PenStyleClick(int index);
    // Enter in the pen width, character pitch and line pitch fields.
    void Memo1KeyDown();
    void Memo2KeyDown();
    void Memo3KeyDown();
    // The mouse released on their up-downs.
    void PenWidthBoxMouseUp();
    void PichBoxMouseUp();
    void LinePichBoxMouseUp();
    void FontNameBoxClick();
    void FontSizeBoxClick();
    void TextStyleClick(TTextStyle style, bool down);
    void TextTypeBoxClick();
    void pImageChangeClick();
    void pTextChangeClick();
    // Turns or mirrors the selected image's picture by the transform's operation code.
    void pTurnClick(uint8_t code);
    // Files dropped on the window: the first one is opened or inserted.
    void DropFiles(const QStringList& paths);
    // Paste enabled exactly when the clipboard holds an item or a picture.
    void UpdatePasteCommand();
    void SetZoom(int percent);
    void mShowToolBarClick();
    void mShowStatusBarClick();
    void mShowToolPaletteClick();
    void mShowRulerClick();
    void Contents1Click();
    void SearchforHelpOn1Click();
    void HowtoUseHelp1Click();
    void About1Click();
    void LayerListClick();
    void LayerListClickCheck(int row);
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

    // Asks whether to save a modified document before it is replaced or closed (the first
    // form), or replaced by a dropped label file (the second); Yes saves as Save does.
    // False when the user cancels.
    bool ConfirmSave();
    bool ConfirmSaveBeforeLoad();
    // Reads a label file of either generation; false when refused or failed (the message
    // or error shown).
    bool OpenLabelFile(const QString& path);
    // Writes the document; on success the path becomes the current file name and the title,
    // on failure the error is shown and nothing changes.
    void SaveLabelFile(const QString& path);
    // Save is enabled exactly while the document is modified or not yet in its file
    // (untitled, or imported).
    void UpdateSaveCommand();
    // The selected item's properties shown in the controls, without running their commands.
    void SyncControls() override;
    // The title for the current document: the path, or untitled.
    void SetTitle(const QString& path);
    // ZoomPercent 100 with its ticks, panel text, rulers and paint box (after New or Open).
    void ResetView();
    // The layer check list from the document's layers.
    void ShowLayers();

    // The Undo command follows the history.
    void UndoCommandChanged(bool enabled, const QString& caption);

    // Layout.
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QWidget* ToolPalette;
    std::array<QLabel*, 3> StatusPanels{};
    QMenu* PopupMenu1;  // the canvas's context menu, with the select tool
    QMenu* PopupMenu2;  // zoom, the status bar's context menu
    QMenu* PopupMenu3;  // pen styles
    QMenu* LayerListMenu;

    // The window's commands by their names (mEditCopy), with their actions.
    const ActionTable& actions() const { return *actions_; }

    // Text bar.
    QComboBox* FontNameBox;
    QComboBox* FontSizeBox;
    QToolButton *bBold, *bItalic, *bUnderLine, *bStrikeOut, *bGradText, *bScanText;
    QComboBox* TextTypeBox;
    NumberField* Memo2;  // character pitch, with its up-down
    TUpDown* PichBox;
    NumberField* Memo3;  // line pitch, with its up-down
    TUpDown* LinePichBox;

    // Tool palette; its buttons show the actions of the Tool and Layer menus.
    ColorSwatch* LeftColor;
    ColorSwatch* RightColor;
    TColorPalette* ColorPalette1;
    NumberField* Memo1;  // pen width, with its up-down
    TUpDown* PenWidthBox;
    QLabel* PenStyleBox;
    QCheckBox* ScanCheck;
    QListWidget* LayerList;

    UserDialogs& Dialogs;
    const EditorFiles Files;
    // The printer that the print commands print on: the system's, unless a test gives one.
    std::function<std::unique_ptr<Printer>()> NewPrinter;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void FormCreate();
    void CreateLayout();
    // The commands of the action table (main_form_commands.cpp), and what is built of them.
    std::vector<WindowCommand> CommandTable();
    void CreateMenus();
    void CreateToolBar();
    void CreateTextBar();
    QAction* Act(const QString& name) const;
    // The fill type commands by FillTypeIndex.
    static constexpr std::array<const char*, 6> kFillTypeCommands = {
        "mToolTypeOutLine", "mToolTypeFlood", "mToolTypeHorz", "mToolTypeVert", "mToolTypeRect", "mToolTypeEllipse"};
    static constexpr int kFillTypeCount = static_cast<int>(kFillTypeCommands.size());
    void CreateToolPalette();
    void CreateCanvasArea();
    void CreateStatusBar();
    // The tool of a ToolKind.
    CanvasTool& ToolOf(ToolKind tool) const;
    // The layer list's signals and context menu, the Layer commands and the canvas context
    // menu's layer entries.
    void CreateLayerCommands();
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
    // The observers of the document.
    void ObserveDocument();
    // The window bounds of the settings, held to what can be shown and reached.
    void restoreWindowBounds(const EditorSettings& s);
    void ApplyToolPaletteAlign(uint8_t align);
    uint8_t ToolPaletteAlign() const;
    // The document takes the start-up label of the settings (kind, sizes, background, base
    // layer); a start-up size too large to show gives way to the default.
    void TakeStartLabel();
    // Kind and sizes of the label setup dialog; nothing (with the error shown) when the
    // label would be too large to show.
    std::optional<LabelSetup> ChosenLabelSize(const TNewDlg& dlg);
    bool AskToSave(const QString& question);
    // After Open or a command-line file: title, current file name, view.
    void TakeOpenedFile(const QString& path);
    // Shows an error of a file operation in the error box.
    void ShowError(const QString& message) override;
    std::unique_ptr<Printer> MakePrinter();
    // The print layout window, holding the layout of that file when one is named.
    void ShowPrintForm(const QString& layoutFile);
    // The help file when there is one, otherwise that page of the manual.
    void OpenHelp(const QString& manualPage);
    // What the tools ask of the window (ToolHost).
    void ReturnToSelect(int index) override;
    void ShowContextMenu(QPoint global) override;
    std::optional<LoadedPicture> ChoosePicture() override { return ChoosePicture(std::nullopt); }
    // The picture open dialog and the chosen picture, converted with its see-through colour
    // in `corner` when one is given; nothing when cancelled or unreadable (after the error).
    std::optional<LoadedPicture> ChoosePicture(std::optional<PictureCorner> corner);
    std::optional<QStringList> AskLines(const QStringList& lines, bool vertical) override;
    void ChangeSelectedText(const QString& text) override;
    bool Storable(const QString& text) override;
    void TextBoxClosed(bool entered) override;
    // Property commands (main_form_properties.cpp, main_form_text_properties.cpp,
    // main_form_context.cpp).
    void CreatePropertyCommands();
    void CreateTextBarCommands();
    void CreateContextCommands();
    bool SelectToolActive() const;
    void NumberFieldEnter(NumberField* field, TUpDown* upDown, std::optional<int32_t> fallback,
                          bool (*change)(LabelDocument&, int32_t));
    // The selected multi-line text's lines in the multi-line text dialog.
    void ChangeTextListLines(const TTextListItem& list);
    // The text bar for single-line or multi-line texts.
    void ShowTextControls(bool multiLine);
    void ShowShapeStyle(TDrawStyle style);
    void ShowFillType(int index);
    void ShowPenStyle(int index);
    // The text bar's style buttons with the text style each stands for.
    std::array<std::pair<QToolButton*, TTextStyle>, 6> TextStyleButtons() const;
    bool IsTextEntry(const QWidget* focus) const;
    void InstallKeyPreview();

    EditorDocument document_;
    QStringList params_;
    std::unique_ptr<ActionTable> actions_;
    // Easy print's printer, made at its first use: what its set-up chose stays chosen.
    std::unique_ptr<Printer> easyPrinter_;
    bool shown_ = false;
    bool startCanvasPending_ = false;  // the start-up label's canvas waits for the command-line file
    bool destroyed_ = false;
    std::vector<QAction*> linePitchActions_;  // the line-pitch caption and field of the text bar
    CanvasView* canvas_;
    std::unique_ptr<SelectTool> selectTool_;
    std::unique_ptr<CanvasTool> imageTool_;
    std::unique_ptr<TextTool> textTool_;
    std::unique_ptr<RubberBandTool> rubberBandTool_;
};

QString LabelTooLargeMessage();

}  // namespace pendra
