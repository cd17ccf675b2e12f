/*
 * Translates between list positions and the enum values behind them, and builds the radio groups
 * that show such lists. A button's id is its position in the caption list, so the captions and the
 * index tables must keep the same order.
 */
#include "editor/label_choices.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QGridLayout>
#include <algorithm>
#include <array>

namespace pendra {

namespace {

constexpr std::array<LabelKind, 3> kKindOfIndex = {lkCD, lkRect, lkEllipse};
constexpr std::array<BackgroundFill, 5> kFillOfIndex = {bfSolid, bfHorzGradient, bfVertGradient, bfRectGradient,
                                                        bfEllipseGradient};

}  // namespace

QStringList LabelKindCaptions()
{
    return {QStringLiteral("ＣＤラベル"), QStringLiteral("その他のラベル(四角形)"),
            QStringLiteral("その他のラベル(楕円形)")};
}

// Clamping keeps the table access in range: -1, which a button group reports when nothing is
// checked, gives the first kind.
LabelKind KindOfIndex(int index) { return kKindOfIndex[std::clamp(index, 0, 2)]; }

int KindIndex(LabelKind kind)
{
    switch (kind) {
    case lkCD: return 0;
    case lkRect: return 1;
    // A kind other than the first two shows as the ellipse.
    default: return 2;
    }
}

QStringList BackgroundCaptions()
{
    return {QStringLiteral("１色塗りつぶし"), QStringLiteral("２色ｸﾞﾗﾃﾞｰｼｮﾝ：水平"),
            QStringLiteral("２色ｸﾞﾗﾃﾞｰｼｮﾝ：垂直"), QStringLiteral("２色ｸﾞﾗﾃﾞｰｼｮﾝ：四角形"),
            QStringLiteral("２色ｸﾞﾗﾃﾞｰｼｮﾝ：円形")};
}

BackgroundFill FillOfIndex(int index) { return kFillOfIndex[std::clamp(index, 0, 4)]; }

int FillIndex(BackgroundFill fill)
{
    const auto* at = std::find(kFillOfIndex.begin(), kFillOfIndex.end(), fill);
    return at == kFillOfIndex.end() ? 4 : static_cast<int>(at - kFillOfIndex.begin());
}

// `items` needs at least one entry, because button 0 is checked at the end, and `columns` must be
// 1 or more. With 2 columns, item 3 goes to row 1, column 1. The button group belongs to the
// returned box and is deleted with it.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, const QStringList& items, QButtonGroup*& buttons,
                      int columns)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setSpacing(0);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        layout->addWidget(b, i / columns, i % columns);
        buttons->addButton(b, i);
    }
    buttons->button(0)->setChecked(true);
    return box;
}

}  // namespace pendra
