#pragma once
// The label kind and background choices that the label setup dialog and the start-up page
// of the options dialog offer, and the radio groups that show them.
#include "document/enums.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

namespace pendra {

// "ＣＤラベル", "その他のラベル(四角形)", "その他のラベル(楕円形)".
QStringList LabelKindCaptions();
LabelKind KindOfIndex(int index);
int KindIndex(LabelKind kind);

// The five fills, one colour first; the two rectangle and circle gradients are listed
// against the order of their numbers.
QStringList BackgroundCaptions();
BackgroundFill FillOfIndex(int index);
// The choice of a fill; a fill that is not offered shows the circle gradient.
int FillIndex(BackgroundFill fill);

// A titled group of radio buttons numbered from 0 in `buttons`, the first one chosen, in
// `columns` columns filled row by row.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, const QStringList& items, QButtonGroup*& buttons,
                      int columns = 1);

}  // namespace pendra
