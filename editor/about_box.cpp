#include "editor/about_box.h"

#include "controls/tool_icons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace pendra {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("Pendra"), this);
    QFont f = name->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    name->setFont(f);
    layout->addWidget(name, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Version 2.1.0"), this), 1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
    // Wide enough that a title bar shows the whole caption beside the window's icon and
    // buttons: its text in a larger bold face, and five bars' heights for what lies beside.
    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    const int captionRoom = QFontMetrics(title).horizontalAdvance(windowTitle()) +
                            5 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    layout->setColumnMinimumWidth(1, captionRoom - icon->sizeHint().width());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace pendra
