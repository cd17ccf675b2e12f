#pragma once
// The label as a whole: a new label, a change of its kind and size, a change of its
// background.
#include "document/label_document.h"

namespace pendra {

// What a new label is made of: its kind, its sizes in millimetres (a CD's outer diameter
// is its width and height) and its background.
struct LabelSetup {
    LabelKind Kind = lkCD;
    int32_t WidthMm = 128;
    int32_t HeightMm = 128;
    int32_t InnerMm = 37;
    BackgroundFill Fill = bfSolid;
    Color Color1 = clWhite;
    Color Color2 = clWhite;
};

// Clears the document (its items, the selection and the undo history: it is unmodified)
// and makes it the label of `setup`, pixel sizes at `ppi`, with the base layer alone.
void NewLabel(LabelDocument& document, const LabelSetup& setup, int ppi);

// The kind and sizes; the items keep their label-unit positions and the background stays.
// No Undo takes it back, but a label that differs from before differs from its file:
// UndoChanged(true) marks it modified. True when anything differed.
bool ChangeLabelSize(LabelDocument& document, LabelKind kind, int32_t widthMm, int32_t heightMm, int32_t innerMm,
                     int ppi);

// Each of the fill and the two colours that differs from the present one is changed with an
// entry of its own (52, 53, 54, in this order). True when anything differed.
bool ChangeBackground(LabelDocument& document, BackgroundFill fill, Color color1, Color color2);

}  // namespace pendra
