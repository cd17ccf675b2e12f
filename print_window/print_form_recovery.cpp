// The print layout window's recovery copy: kept while the layout differs from its file, and
// a layout restored from the copy of an editor that no longer runs.
#include "platform/error.h"
#include "platform/recovery_writer.h"
#include "print_window/print_form.h"
#include "printing/layout_file.h"

namespace pendra {

void TPrintForm::KeepRecoveryCopies(RecoveryWriter& writer)
{
    recovery_ =
        std::make_unique<RecoveryCopyWriter>(writer, RecoveryKind::Layout, [this] { return document_.bytes(); });
    const auto follow = [this] { recovery_->follow(document_.isModified(), document_.fileName()); };
    // A reset names its file after its change: the record follows the name too.
    connect(&document_, &LayoutDocument::changed, recovery_.get(), follow);
    connect(&document_, &LayoutDocument::modifiedChanged, recovery_.get(), follow);
    connect(&document_, &LayoutDocument::fileNameChanged, recovery_.get(), follow);
    follow();
}

bool TPrintForm::RestoreLayout(RecoveryCopy copy)
{
    Layout layout;
    try {
        layout = OpenLayoutFile(copy.copyPath(), PixelsPerInch);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return false;
    }
    document_.reset(std::move(layout), copy.record.fileName, true);
    ResetView();
    if (recovery_)
        recovery_->inherit(std::move(copy));
    return true;
}

}  // namespace pendra
