// The editor window's life: creation, settings, first showing, close and destruction,
// the hint handler and the undo observer.
#include "editor/main_form.h"

#include "controls/color_palette.h"
#include "controls/device_ratio.h"
#include "controls/hint.h"
#include "controls/scaler.h"
#include "controls/tool_icons.h"
#include "controls/user_dialogs.h"
#include "document/label_limits.h"
#include "editor/canvas_view.h"
#include "editor/file_association.h"
#include "editor/image_tool.h"
#include "editor/paint_box.h"
#include "editor/rubber_band_tool.h"
#include "editor/select_tool.h"
#include "editor/text_bar.h"
#include "editor/text_tool.h"
#include "editor/tool_palette.h"
#include "editor/window_placement.h"
#include "platform/error.h"
#include "platform/recovery_writer.h"
#include "print_window/print_form.h"
#include "printing/layout_file.h"
#include "raster/raster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace pendra {

namespace {

int screenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

bool startLabelFits(const EditorSettings& s, int ppi)
{
    return LabelFits(MmToPixel(ppi, s.StartWidthMm), MmToPixel(ppi, s.StartHeightMm), MmToPixel(ppi, s.StartInnerMm));
}

int acceptedPixelsPerInch(int current, int value)
{
    const int ppi = acceptPixelsPerInch(current, value, screenPixelsPerInch());
    // A resolution at which even the default label could not be shown (a damaged file) is
    // refused as well.
    return startLabelFits(EditorSettings(), ppi) ? ppi : current;
}

// A path that ends in a label file's extension (compared as written).
bool hasLabelExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : path.mid(dot);
    return suffix == QLatin1String(".vrx") || suffix == QLatin1String(".vrf");
}

}  // namespace

TMainForm::TMainForm(UserDialogs& dialogs, EditorFiles files, QStringList params, QWidget* parent)
    : QMainWindow(parent), Dialogs(dialogs), Files(std::move(files)), params_(std::move(params))
{
    if (params_.value(0) == QLatin1String("--restore")) {
        restoreToken_ = params_.value(1);
        params_.clear();
    }
    PrepareStartLabel();
    setWindowIcon(ProgramIcon());
    CreateLayout();
    FormCreate();
}

void TMainForm::PrepareStartLabel()
{
    EditorSettings s;
    s.PixelsPerInch = screenPixelsPerInch();
    try {
        if (readSettingsFile(Files.Settings, s))
            fileSettings_ = s;
    } catch (const PendraError& e) {
        settingsError_ = e.userMessage();
    }
    if (!fileSettings_)
        s = Settings;
    const int ppi = fileSettings_ ? acceptedPixelsPerInch(screenPixelsPerInch(), s.PixelsPerInch) : screenPixelsPerInch();
    // As ReadSettings and ApplySettings will show it.
    EditorCanvasState view;
    view.PixelsPerInch = ppi;
    view.WorkspaceColor = s.WorkspaceColor;
    view.ShowGrid = s.ShowGridAtStart;
    view.GridColor = s.GridColor;
    view.GridWidthMm = s.GridWidthMm;
    view.GridHeightMm = s.GridHeightMm;
    // The window shows no more of the label than its own size, on the screen it opens on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        view.DevicePixelRatio = DeviceRatio(screen->devicePixelRatio());
        const QSize desktop = screen->availableVirtualSize();
        view.ShownArea = QRect(0, 0, std::clamp(s.WindowWidth, 1, std::max(desktop.width(), 1)),
                               std::clamp(s.WindowHeight, 1, std::max(desktop.height(), 1)));
    }
    const QString path = params_.value(0);
    preparedLabel_ = PrepareLabel(StartLabelSetup(s, ppi), ppi, hasLabelExtension(path) ? path : QString(),
                                  std::move(view));
}

OpenResult TMainForm::TakePreparedFile()
{
    PreparedLabel prepared = preparedLabel_.takeResult();
    if (prepared.drawn)
        canvas_->takePicture(std::move(prepared.view));
    document_.replaceLabel(std::move(prepared.document));
    ShowCanvas();
    if (prepared.failure)
        std::rethrow_exception(prepared.failure);
    return prepared.opened;
}

void TMainForm::PaintStartLabel()
{
    // The document may hold another label by now: what differs is recorded afresh.
    PreparedLabel prepared = preparedLabel_.takeResult();
    if (prepared.drawn)
        canvas_->takePicture(std::move(prepared.view));
    canvas_->refresh();
    ShowCanvas();
}

void TMainForm::ShowCanvas()
{
    canvas_->paintBox()->show();
    // The canvas takes the keys at start, so that the tool keys act at once rather than
    // typing into the font name box, the first field of the window.
    canvas_->paintBox()->setFocus();
}

TMainForm::~TMainForm()
{
    FormDestroy();
    // The controls outlive this part of the window and the document while it is taken
    // down: what they signal then (a box that the focus leaves) no longer reaches either.
    document_.disconnect();
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TMainForm::FormCreate()
{
    // Defaults: the document's own (a CD of 128 mm with a 37 mm hole), the settings' own.
    document_.setUndoDepth(Settings.UndoDepth);
    View().PixelsPerInch = screenPixelsPerInch();
    Settings.PixelsPerInch = View().PixelsPerInch;
    resize(Settings.WindowWidth, Settings.WindowHeight);
    move(Settings.WindowLeft, Settings.WindowTop);

    ReadSettings();
    TakeStartLabel();
    // The file types are registered once the label has first been painted: a first start
    // writes them and has the desktop rebuild its databases, which would hold up the window.
    connect(
        canvas_->paintBox(), &TPaintBox::Painted, this,
        [this] { QTimer::singleShot(0, this, [] { RegisterFileTypes(QCoreApplication::applicationFilePath()); }); },
        Qt::SingleShotConnection);
    Act("mFileAddressPrint")->setVisible(QFile::exists(Files.Companion));
    SetZoom(View().ZoomPercent);

    textBar_->setFont(font().family(), font().pointSize());
    // Nothing is selected: the text bar shows what the text tool takes, without the line pitch.
    textBar_->showFor(false);
    SetTitle(QString());
    ObserveDocument();
    KeepRecoveryCopies();
    InstallKeyPreview();
    // The canvas waits for its label, read and drawn meanwhile: shown without it, it would
    // draw the start-up label first.
    canvas_->paintBox()->hide();
    setAcceptDrops(true);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { UpdatePasteCommand(); });
}

void TMainForm::ReadSettings()
{
    if (!settingsError_.isEmpty()) {
        ShowError(settingsError_);
        return;
    }
    if (!fileSettings_)
        return;
    EditorSettings s = *fileSettings_;
    restoreWindowBounds(s);
    View().PixelsPerInch = AcceptedPixelsPerInch(s.PixelsPerInch);
    s.PixelsPerInch = View().PixelsPerInch;
    if (s.SavePaletteOnExit && QFile::exists(Files.Palette)) {
        try {
            toolPalette_->colorPalette()->LoadPalette(Files.Palette);
        } catch (const PendraError& e) {
            ShowError(e.userMessage());
        }
    }
    ApplySettings(s);
}

int TMainForm::AcceptedPixelsPerInch(int value) const { return acceptedPixelsPerInch(View().PixelsPerInch, value); }

void TMainForm::ApplySettings(const EditorSettings& s)
{
    toolPalette_->colorPalette()->setStyle(s.PaletteStyle);
    document_.setUndoDepth(s.UndoDepth);
    canvas_->setWorkspaceColor(s.WorkspaceColor);
    ApplyToolPaletteAlign(s.ToolPaletteAlign);
    Act("mShowGrid")->setChecked(s.ShowGridAtStart);
    View().GridColor = s.GridColor;
    View().GridWidthMm = s.GridWidthMm;
    View().GridHeightMm = s.GridHeightMm;
    TScaler* horz = canvas_->horzRuler();
    TScaler* vert = canvas_->vertRuler();
    horz->setColor(s.HorzRulerColor);
    horz->setLineColor(s.HorzRulerLineColor);
    horz->setNumberColor(s.HorzRulerNumberColor);
    vert->setColor(s.VertRulerColor);
    vert->setLineColor(s.VertRulerLineColor);
    vert->setNumberColor(s.VertRulerNumberColor);
    Settings = s;
}

void TMainForm::restoreWindowBounds(const EditorSettings& s)
{
    DesktopScreens desktop;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        desktop.screens << primary->availableGeometry();
        desktop.virtualSize = primary->availableVirtualGeometry().size();
    }
    for (const QScreen* other : QGuiApplication::screens())
        if (other != primary)
            desktop.screens << other->availableGeometry();
    const QRect bounds = RestoredWindowBounds(s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight,
                                              minimumSize(), desktop);
    resize(bounds.size());
    move(bounds.topLeft());
}

LabelSetup TMainForm::StartLabelSetup(EditorSettings& s, int ppi)
{
    const EditorSettings defaults;
    // A start-up label too large to show (a damaged settings file) gives way to the default.
    if (!startLabelFits(s, ppi)) {
        s.StartLabelKind = defaults.StartLabelKind;
        s.StartWidthMm = defaults.StartWidthMm;
        s.StartHeightMm = defaults.StartHeightMm;
        s.StartInnerMm = defaults.StartInnerMm;
    }
    return {static_cast<LabelKind>(s.StartLabelKind), s.StartWidthMm,  s.StartHeightMm, s.StartInnerMm,
            static_cast<BackgroundFill>(s.StartBackgroundFill), s.StartColor1, s.StartColor2};
}

void TMainForm::TakeStartLabel()
{
    const int ppi = View().PixelsPerInch;
    document_.newLabel(StartLabelSetup(Settings, ppi), ppi);
}

EditorSettings TMainForm::WindowSettings() const
{
    EditorSettings s = Settings;
    s.WindowWidth = width();
    s.WindowHeight = height();
    s.WindowLeft = x();
    s.WindowTop = y();
    s.PixelsPerInch = View().PixelsPerInch;
    s.PaletteStyle = static_cast<uint8_t>(toolPalette_->colorPalette()->style());
    s.UndoDepth = document_.undoDepth();
    s.WorkspaceColor = View().WorkspaceColor;
    s.ToolPaletteAlign = ToolPaletteAlign();
    s.GridColor = View().GridColor;
    s.GridWidthMm = View().GridWidthMm;
    s.GridHeightMm = View().GridHeightMm;
    const TScaler* horz = canvas_->horzRuler();
    const TScaler* vert = canvas_->vertRuler();
    s.HorzRulerColor = horz->color();
    s.HorzRulerLineColor = horz->lineColor();
    s.HorzRulerNumberColor = horz->numberColor();
    s.VertRulerColor = vert->color();
    s.VertRulerLineColor = vert->lineColor();
    s.VertRulerNumberColor = vert->numberColor();
    return s;
}

void TMainForm::WriteSettings()
{
    const EditorSettings s = WindowSettings();
    if (s.SavePaletteOnExit) {
        try {
            toolPalette_->colorPalette()->SavePalette(Files.Palette);
        } catch (const PendraError& e) {
            ShowError(e.userMessage());
        }
    }
    try {
        writeSettingsFile(Files.Settings, s);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
    }
}

void TMainForm::FormShow()
{
    // The label was read and drawn while the window was built. Until it is ready the bars
    // are painted, and the canvas waits for it.
    if (preparedLabel_.isFinished()) {
        ShowStartLabel();
        return;
    }
    connect(&preparedWatcher_, &QFutureWatcherBase::finished, this, [this] { ShowStartLabel(); });
    preparedWatcher_.setFuture(preparedLabel_);
}

void TMainForm::ShowStartLabel()
{
    const QString path = params_.value(0);
    // A layout file (opened from the file manager) opens the print layout window with it,
    // once the editor window is up behind it and what editors that no longer run left has
    // been offered back.
    const bool layout = IsLayoutFileName(path);
    QTimer::singleShot(0, this, [this, path, layout] {
        RecoverAtStart();
        if (layout)
            ShowPrintForm([&path](TPrintForm& form) { form.OpenLayout(path); });
    });
    // A label file named on the command line, or else the start-up label (which also stays
    // when nothing was read).
    if (hasLabelExtension(path)) {
        if (TakeReadLabel([this] { return TakePreparedFile(); }))
            TakeOpenedFile(path);
        return;
    }
    PaintStartLabel();
    if (!path.isEmpty() && !layout)
        Dialogs.notice(this, QStringLiteral("このファイル形式には対応していません。"));
}

bool TMainForm::FormCloseQuery(bool& givenUp) { return !document_.isModified() || ConfirmSave(&givenUp); }

void TMainForm::FormDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    WriteSettings();
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    bool givenUp = false;
    if (!FormCloseQuery(givenUp)) {
        e->ignore();
        return;
    }
    e->accept();
    // Saved, or given up with No: the copy goes. A Yes whose save wrote nothing (a save
    // dialog cancelled, a full disk) leaves it for the next start.
    if (recovery_ && (givenUp || !document_.isModified()))
        recovery_->discard();
}

bool TMainForm::event(QEvent* e)
{
    // The hint handler: the long part of the hint under the pointer in the third panel.
    if (e->type() == QEvent::StatusTip) {
        StatusPanels[kHintPanel]->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseMove)
        canvas_->rulerMarkersOff();  // over the status bar
    return QMainWindow::eventFilter(watched, e);
}

void TMainForm::ShowError(const QString& message) { Dialogs.error(this, message); }

void TMainForm::ObserveDocument()
{
    connect(&document_, &EditorDocument::changed, canvas_, &CanvasView::refresh);
    connect(&document_, &EditorDocument::undoCommandChanged, this, &TMainForm::UndoCommandChanged);
    connect(&document_, &EditorDocument::redoCommandChanged, this, &TMainForm::RedoCommandChanged);
    connect(&document_, &EditorDocument::modifiedChanged, this, &TMainForm::UpdateSaveCommand);
    connect(&document_, &EditorDocument::pathChanged, this, [this](const QString& path) {
        SetTitle(path);
        UpdateSaveCommand();
    });
}

// The captions set here carry no accelerator mark, as the system's do not.
void TMainForm::UndoCommandChanged(bool enabled, const QString& caption)
{
    QAction* undo = Act("mEditUndo");
    undo->setEnabled(enabled);
    undo->setText(caption);
    SetHint(undo, caption);
}

void TMainForm::RedoCommandChanged(bool enabled, const QString& caption)
{
    QAction* redo = Act("mEditRedo");
    redo->setEnabled(enabled);
    redo->setText(caption);
    SetHint(redo, caption);
}

}  // namespace pendra
