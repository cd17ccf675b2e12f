// The editor's recovery copies: the label's copy kept while it differs from its file, the
// one message of a folder that cannot be written, and at start the copies that editors
// which no longer run left, offered back and restored.
#include "controls/recovery_dialog.h"
#include "controls/user_dialogs.h"
#include "document/label_file.h"
#include "document/label_limits.h"
#include "editor/canvas_view.h"
#include "editor/main_form.h"
#include "platform/error.h"
#include "platform/recovery_writer.h"
#include "print_window/print_form.h"

#include <QApplication>
#include <QProcess>
#include <utility>

namespace pendra {

void TMainForm::KeepRecoveryCopies()
{
    if (Files.Recovery.isEmpty())
        return;
    recoveryWriter_ = std::make_unique<RecoveryWriter>(Files.Recovery);
    connect(recoveryWriter_.get(), &RecoveryWriter::writeFailed, this, [this](const QString& message) {
        QWidget* front = QApplication::activeModalWidget();
        Dialogs.error(front ? front : this, message);
    });
    recovery_ = std::make_unique<RecoveryCopyWriter>(*recoveryWriter_, RecoveryKind::Label,
                                                     [this] { return WriteLabelFile(Label()); });
    const auto follow = [this] { recovery_->follow(document_.isModified(), document_.fileName()); };
    connect(&document_, &EditorDocument::changed, recovery_.get(), follow);
    connect(&document_, &EditorDocument::modifiedChanged, recovery_.get(), follow);
    // A restored label takes its file's name after its content.
    connect(&document_, &EditorDocument::pathChanged, recovery_.get(), follow);
    if (!StartEditor)
        StartEditor = [](const QStringList& params) {
            return QProcess::startDetached(QCoreApplication::applicationFilePath(), params);
        };
}

void TMainForm::RecoverAtStart()
{
    if (!recoveryWriter_)
        return;
    const QString folder = recoveryWriter_->folder();
    if (!restoreToken_.isEmpty()) {
        // Handed over by the editor that offered it; nothing else is offered twice. A copy
        // that another start took first, or that is damaged now, is left to the next start.
        std::optional<RecoveryCopy> copy;
        if (isRecoveryToken(restoreToken_))
            copy = claimCopy(folder, restoreToken_);
        if (copy && copy->damage.isEmpty() && copy->record.kind == RecoveryKind::Label)
            RestoreLabel(std::move(*copy));
        return;
    }
    std::vector<RecoveryCopy> chosen = offerRecoveryCopies(Dialogs, this, claimOrphanedCopies(folder));
    bool here = document_.path().isEmpty() && !document_.isModified();
    std::vector<RecoveryCopy> layouts;
    for (RecoveryCopy& copy : chosen) {
        if (copy.record.kind == RecoveryKind::Layout)
            layouts.push_back(std::move(copy));
        else if (std::exchange(here, false))
            RestoreLabel(std::move(copy));
        else
            RestoreInNewEditor(std::move(copy));
    }
    for (RecoveryCopy& copy : layouts)
        ShowPrintForm([&copy](TPrintForm& form) { form.RestoreLayout(std::move(copy)); });
}

void TMainForm::RestoreLabel(RecoveryCopy copy)
{
    try {
        document_.restore(copy.copyPath(), copy.record.fileName, View().PixelsPerInch);
        if (!LabelFits(Label().LabelWidthPx, Label().LabelHeightPx, Label().InnerDiameterPx))
            throw PendraError(LabelTooLargeMessage());
    } catch (const PendraError& e) {
        // The copy stays, to be offered again at the next start.
        ShowError(e.userMessage());
        TakeStartLabel();
        return;
    }
    ResetView();
    canvas_->paint();
    if (recovery_)
        recovery_->inherit(std::move(copy));
}

void TMainForm::RestoreInNewEditor(RecoveryCopy copy)
{
    const QString token = copy.token;
    // Released for the new editor to claim.
    copy = RecoveryCopy();
    if (!StartEditor({QStringLiteral("--restore"), token}))
        ShowError(QStringLiteral("編集内容を復元するエディタを起動できません。\r\n復元用のコピーは次の起動のときにもう一度表示されます。"));
}

}  // namespace pendra
