// The print layout window's life: creation, modal showing, the close question, dropped
// files, the printer set-up, the events of the scroll box, and the views of the document's
// title, paper, history and product.
#include "print_window/print_form.h"

#include "controls/action_table.h"
#include "controls/animate_window.h"
#include "controls/file_drops.h"
#include "controls/scaler.h"
#include "controls/user_dialogs.h"
#include "controls/zp_scroll_box.h"
#include "print_window/mm_field.h"
#include "print_window/printer_setup.h"
#include "print_window/sheet_box.h"
#include "printing/printer.h"
#include "printing/product_catalogue.h"

#include <QAction>
#include <QComboBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>

namespace pendra {

// printer must not be null, as its offsets are read at once. The steps have an order: the menus
// and the tool bar are filled from actions_, and ObserveDocument connects to controls and writes
// to them, so the sheet area and the panel have to exist before it runs.
TPrintForm::TPrintForm(UserDialogs& dialogs, std::unique_ptr<Printer> printer, int pixelsPerInch, QWidget* owner)
    : QMainWindow(owner), PixelsPerInch(pixelsPerInch), ProductLibrary(ProductFolders()), dialogs_(dialogs),
      printer_(std::move(printer)), document_(pixelsPerInch)
{
    offsetX_ = printer_->OffsetX();
    offsetY_ = printer_->OffsetY();
    actions_ = std::make_unique<ActionTable>(this, ActionEntries());
    CreateMenus();
    CreateToolBar();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 1 gives the sheet area the extra width when the window grows.
    row->addWidget(CreateSheetArea(), 1);
    row->addWidget(CreatePanel());
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    AnimateWindow1 = new TAnimateWindow(this);
    ObserveDocument();
    setAcceptDrops(true);
    ResetView();
}

TPrintForm::~TPrintForm()
{
    // The position boxes commit when they lose the focus: not to a window that is going.
    LeftPos->disconnect(this);
    TopPos->disconnect(this);
    // The views go before the document they show, watched no more while they go.
    zpScrollBox1->viewport()->removeEventFilter(this);
    zpScrollBox1->removeEventFilter(this);
    // Left to the base class, the central widget would be deleted after document_, because members
    // are destroyed before QMainWindow's destructor deletes the child widgets.
    delete takeCentralWidget();
}

void TPrintForm::ShowModal()
{
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // The geometry the window returns to when the user takes it out of its maximised state.
        setGeometry(area.left(), area.top(), area.width() / 2, area.height() / 2);
    }
    // Has to come before the window is shown; on a visible window it would have no effect.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // closeEvent emits Closed after FormCloseQuery has agreed, so a cancelled close leaves the
    // window open and this loop running.
    connect(this, &TPrintForm::Closed, &loop, &QEventLoop::quit);
    showMaximized();
    loop.exec();
}

void TPrintForm::SetUndoDepth(int steps) { document_.setUndoLimit(steps); }

void TPrintForm::closeEvent(QCloseEvent* e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
    emit Closed();
}

void TPrintForm::mFilePrinterSetupClick() { ShowPrinterSetup(dialogs_, *printer_, this); }

void TPrintForm::dragEnterEvent(QDragEnterEvent* e) { AcceptFileDrag(e); }

void TPrintForm::dropEvent(QDropEvent* e)
{
    TakeDroppedFilesLater(this, e, [this](const QStringList& paths) { DropFiles(paths); });
}

// Watches without consuming: both cases go on to the base class, so the scroll box still gets its
// resize and its click.
bool TPrintForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == zpScrollBox1 && e->type() == QEvent::Resize)
        zpScrollBox1Resize();
    else if (watched == zpScrollBox1->viewport() && e->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        zpScrollBox1Click();
    return QMainWindow::eventFilter(watched, e);
}

// The signals tell of later changes, so the five views of the document are also run once by hand
// to show the state at the start. ShowPosition hangs on two signals because its numbers change
// both with the selection and with the selected placement itself.
void TPrintForm::ObserveDocument()
{
    connect(&document_, &LayoutDocument::fileNameChanged, this, &TPrintForm::ShowTitle);
    connect(&document_, &LayoutDocument::paperChanged, this, &TPrintForm::ShowPaper);
    connect(&document_, &LayoutDocument::historyChanged, this, &TPrintForm::ShowHistory);
    connect(&document_, &LayoutDocument::productChanged, this, &TPrintForm::ShowProduct);
    connect(&document_, &LayoutDocument::selectionChanged, this, &TPrintForm::ShowPosition);
    connect(&document_, &LayoutDocument::changed, this, &TPrintForm::ShowPosition);
    connect(Image1, &TSheetBox::MarkMoved, this, &TPrintForm::ShowRulerMarkers);
    ShowTitle();
    ShowPaper();
    ShowHistory();
    ShowProduct();
    ShowPosition();
}

void TPrintForm::ShowTitle()
{
    const QString& name = document_.fileName();
    setWindowTitle(QStringLiteral("印刷設定 - 【 %1 】").arg(name.isEmpty() ? QStringLiteral("NewFile") : name));
}

void TPrintForm::ShowPaper()
{
    Action(PaperEntry(document_.paperKind()))->setChecked(true);
    // The kind serves as the index, so the items of the box have to stand in the order of
    // TPaperKind, as the names in PaperEntry do.
    PaperSizeBox->setCurrentIndex(document_.paperKind());
    Action(document_.paperWay() == pwVert ? "mPaperWayVert" : "mPaperWayHorz")->setChecked(true);
}

void TPrintForm::ShowHistory()
{
    QAction* undo = Action("mEditUndo");
    undo->setEnabled(document_.canUndo());
    // Replaces the caption given in the action table with the document's own.
    undo->setText(document_.undoCaption());
    undo->setToolTip(document_.undoCaption());
    QAction* redo = Action("mEditRedo");
    redo->setEnabled(document_.canRedo());
    redo->setText(document_.redoCaption());
    redo->setToolTip(document_.redoCaption());
}

void TPrintForm::ShowProduct()
{
    QAction* outlines = Action("mFilePrintOutlines");
    outlines->setEnabled(document_.product().has_value());
    // A disabled action keeps its check mark, so the mark is taken off as well.
    if (!document_.product())
        outlines->setChecked(false);
}

QAction* TPrintForm::Action(const char* name) const { return (*actions_)[name]; }

void TPrintForm::ShowError(const QString& message) { dialogs_.error(this, message); }

}  // namespace pendra
