#pragma once
// The dialog a start shows when editors that no longer run left copies of unsaved documents:
// each with its file name and time, checked, and the buttons 復元 (the default), 破棄 and 後で.
#include "platform/recovery_folder.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace pendra {

class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Restore, Discard, Later };

    // `copies` are the whole ones; the damaged ones are asked about by damagedCopiesQuestion().
    explicit RecoveryDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent = nullptr);

    // 後で, also when the dialog was closed otherwise.
    Choice choice() const { return choice_; }
    // The positions in `copies` of the rows checked when a button was pressed.
    std::vector<std::size_t> chosen() const;

    QPushButton* restoreButton() const { return restore_; }
    QPushButton* discardButton() const { return discard_; }
    QPushButton* laterButton() const { return later_; }
    QTreeWidget* list() const { return list_; }

private:
    void finish(Choice choice);
    void updateButtons();

    QTreeWidget* list_;
    QPushButton* restore_;
    QPushButton* discard_;
    QPushButton* later_;
    Choice choice_ = Choice::Later;
};

// The document's name as the list shows it: its file name, or 【名称未設定】.
QString recoveryDocumentName(const RecoveryCopy& copy);

// The question that reports copies that cannot be restored, by name and with the reason,
// and asks whether to delete them.
QString damagedCopiesQuestion(const std::vector<RecoveryCopy>& damaged);

}  // namespace pendra
