/*
 * Lets the user tick which recovery copies to act on, and words the question about damaged copies.
 * Rows follow the order of the vector passed in, so the indexes from chosen() point back into that
 * vector. Each button goes through finish, which stores the choice and closes the dialog, while
 * every change to a row updates which buttons are enabled.
 */
#include "controls/recovery_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pendra {

QString recoveryDocumentName(const RecoveryCopy& copy)
{
    return copy.record.fileName.isEmpty() ? QStringLiteral("【名称未設定】") : copy.record.fileName;
}

QString damagedCopiesQuestion(const std::vector<RecoveryCopy>& damaged)
{
    QString text = QStringLiteral("次の編集内容は、復元用のコピーが壊れているため復元できません。\r\n");
    for (const RecoveryCopy& copy : damaged) {
        // replace() edits in place, so it works on a copy of the reason.
        QString reason = copy.damage;
        text += QStringLiteral("\r\n") + recoveryDocumentName(copy) + QStringLiteral("\r\n") +
                reason.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    return text + QStringLiteral("\r\n壊れたコピーを削除しますか？");
}

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("編集内容の復元"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("保存されないまま終了した編集内容があります。\n"
                                           "復元するものにチェックを付けてください。"),
                            this);
    layout->addWidget(text);

    list_->setHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("種類"), QStringLiteral("日時")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    const QLocale locale;
    for (const RecoveryCopy& copy : copies) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, recoveryDocumentName(copy));
        row->setText(1, copy.record.kind == RecoveryKind::Label ? QStringLiteral("ラベル") : QStringLiteral("印刷設定"));
        row->setText(2, locale.toString(copy.record.time.toLocalTime(), QLocale::ShortFormat));
        // These flags replace the defaults, leaving a row that can be ticked but not selected or
        // edited.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // All rows start ticked, so pressing Enter at once restores everything.
        row->setCheckState(0, Qt::Checked);
    }
    // With the last section stretching, the date column would take the spare width that is meant
    // for the file names.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list_->setMinimumWidth(520);
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(this);
    restore_ = buttons->addButton(QStringLiteral("復元"), QDialogButtonBox::AcceptRole);
    discard_ = buttons->addButton(QStringLiteral("破棄"), QDialogButtonBox::DestructiveRole);
    later_ = buttons->addButton(QStringLiteral("後で"), QDialogButtonBox::RejectRole);
    restore_->setDefault(true);
    layout->addWidget(buttons);
    // The buttons are connected one by one because the box emits neither accepted nor rejected for
    // a destructive button.
    connect(restore_, &QPushButton::clicked, this, [this] { finish(Choice::Restore); });
    connect(discard_, &QPushButton::clicked, this, [this] { finish(Choice::Discard); });
    connect(later_, &QPushButton::clicked, this, [this] { finish(Choice::Later); });
    // Connected after the rows are filled, so building them does not trigger it; the call below
    // sets the first state and disables both buttons when the list is empty.
    connect(list_, &QTreeWidget::itemChanged, this, &RecoveryDialog::updateButtons);
    updateButtons();
}

// With three rows and the middle one unticked, this returns 0 and 2.
std::vector<std::size_t> RecoveryDialog::chosen() const
{
    std::vector<std::size_t> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.push_back(static_cast<std::size_t>(i));
    return rows;
}

void RecoveryDialog::finish(Choice choice)
{
    // Restore and Discard both end in accept(), so the dialog's result cannot tell them apart;
    // choice_ does, and is set before the dialog closes.
    choice_ = choice;
    if (choice == Choice::Later)
        reject();
    else
        accept();
}

void RecoveryDialog::updateButtons()
{
    const bool any = !chosen().empty();
    restore_->setEnabled(any);
    discard_->setEnabled(any);
}

}  // namespace pendra
