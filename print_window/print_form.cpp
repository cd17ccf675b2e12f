// The print layout window's life: creation, modal showing, the close question, dropped
// files, the printer set-up and the events of the scroll box.
#include "print_window/print_form.h"

#include "controls/animate_window.h"
#include "controls/file_drops.h"
#include "controls/user_dialogs.h"
#include "controls/zp_scroll_box.h"
#include "print_window/mm_field.h"
#include "printing/printer.h"
#include "print_window/printer_setup.h"
#include "print_window/sheet_box.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>

namespace pendra {

TPrintForm::TPrintForm(UserDialogs& dialogs, std::unique_ptr<Printer> printer, int pixelsPerInch, QWidget* owner)
    : QMainWindow(owner), PixelsPerInch(pixelsPerInch), dialogs_(dialogs), printer_(std::move(printer))
{
    CreateMenus();
    CreateToolBar();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(CreateSheetArea(), 1);
    row->addWidget(CreatePanel());
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    NameControls();
    ConnectLayoutCommands();
    AnimateWindow1 = new TAnimateWindow(this);

    OffsetX = printer_->OffsetX();
    OffsetY = printer_->OffsetY();
    setAcceptDrops(true);
    ResetView();
}

TPrintForm::~TPrintForm()
{
    // The position boxes commit when they lose the focus: not to a window that is going.
    LeftPos->disconnect(this);
    TopPos->disconnect(this);
}

void TPrintForm::ShowModal()
{
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        setGeometry(area.left(), area.top(), area.width() / 2, area.height() / 2);
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &TPrintForm::Closed, &loop, &QEventLoop::quit);
    showMaximized();
    loop.exec();
}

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

bool TPrintForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == zpScrollBox1 && e->type() == QEvent::Resize)
        zpScrollBox1Resize();
    else if (watched == zpScrollBox1->viewport() && e->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        zpScrollBox1Click();
    return QMainWindow::eventFilter(watched, e);
}

void TPrintForm::SetTitle()
{
    setWindowTitle(QStringLiteral("印刷設定 - 【 %1 】").arg(FileName.isEmpty() ? QStringLiteral("NewFile") : FileName));
}

void TPrintForm::ShowError(const QString& message) { dialogs_.error(this, message); }

}  // namespace pendra
