/*
 * Changes the label as a whole: a fresh start, a new kind and size, or a new background. Only
 * background changes push undo entries; a resize just marks the document modified, and a new label
 * empties the history.
 */
#include "document/label_ops.h"

#include <tuple>

namespace pendra {

void NewLabel(LabelDocument& d, const LabelSetup& setup, int ppi)
{
    d.ClearDocument();
    d.Kind = setup.Kind;
    d.LabelWidthMm = setup.WidthMm;
    d.LabelHeightMm = setup.HeightMm;
    d.InnerDiameterMm = setup.InnerMm;
    d.RecomputePixelSizes(ppi);
    d.BackFill = setup.Fill;
    d.BackColor1 = setup.Color1;
    d.BackColor2 = setup.Color2;
    d.ResetLayers();
}

bool ChangeLabelSize(LabelDocument& d, LabelKind kind, int32_t widthMm, int32_t heightMm, int32_t innerMm, int ppi)
{
    const auto sizes = [&d] { return std::tuple(d.Kind, d.LabelWidthMm, d.LabelHeightMm, d.InnerDiameterMm); };
    const auto before = sizes();
    d.Kind = kind;
    d.LabelWidthMm = widthMm;
    d.LabelHeightMm = heightMm;
    d.InnerDiameterMm = innerMm;
    // Runs even when kind and sizes are equal, so the pixel sizes follow a different `ppi`; the
    // result reports millimetres and kind only.
    d.RecomputePixelSizes(ppi);
    if (sizes() == before)
        return false;
    d.Undo.UndoChanged(true);
    return true;
}

bool ChangeBackground(LabelDocument& d, BackgroundFill fill, Color color1, Color color2)
{
    bool changed = false;
    auto change = [&](UndoKind kind, auto& field, auto value) {
        if (field == value)
            return;
        // The call passes no old value, so it has to come while the field still holds it.
        d.Undo.PushPropertyUndo(kind, 0);
        field = value;
        d.Undo.UndoChanged(true);
        changed = true;
    };
    change(ukBackFill, d.BackFill, fill);
    change(ukBackColor1, d.BackColor1, color1);
    change(ukBackColor2, d.BackColor2, color2);
    return changed;
}

}  // namespace pendra
