/*
 * Lays the dialog out on a grid of four columns: successive addRow calls fill columns 0 to 2 from
 * the top row down, while the two buttons stand in column 3 of rows 0 and 1.
 */
#include "print_window/mm_rows_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pendra {

MmRowsDialog::MmRowsDialog(const QString& title, QWidget* parent) : QDialog(parent), grid_(new QGridLayout(this))
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKBtn->setDefault(true);
    grid_->addWidget(OKBtn, 0, 3);
    grid_->addWidget(CancelBtn, 1, 3);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Holds the window at its size hint, so rows added later by a derived constructor still
    // enlarge it.
    grid_->setSizeConstraint(QLayout::SetFixedSize);
}

void MmRowsDialog::addRow(const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    grid_->addWidget(label, rows_, 0);
    grid_->addWidget(field, rows_, 1);
    grid_->addWidget(new QLabel(QStringLiteral("mm"), this), rows_, 2);
    ++rows_;
}

}  // namespace pendra
