#pragma once
// Printing on a label sheet product: a label on the product's positions at its exact
// geometry, over as many sheets as the copies need, and the die-cut outlines of the
// product's labels (with a disc's hole) as thin lines, for a test on plain paper.
#include "printing/product_library.h"

#include <QString>
#include <vector>

namespace pendra {

class Canvas;
class Printer;
class TPendraBox;
struct PrintGeometry;

// The positions printed on each sheet when the first `skip` positions of the first sheet
// are used already and `copies` labels are wanted (fewer than one: the rest of the first
// sheet). A skip of all positions or more, or of less than none, fails with a PendraError.
std::vector<std::vector<int>> ProductPages(const LabelProduct& product, int skip, int copies);

// Thin lines along every label of the product: the outline of each label and a disc's hole.
void DrawProductOutlines(Canvas& canvas, const PrintGeometry& printer, const LabelProduct& product);

// One job on the product's paper: the placement's label centred on every position of the
// pages ProductPages gives, keeping its own size, with the outlines when asked. A label of
// a kind the product has no labels for fails with a PendraError before the job begins.
void PrintOnProduct(Printer& printer, TPendraBox& label, const LabelProduct& product, int skip, int copies,
                    bool outlines, const QString& title);

}  // namespace pendra
