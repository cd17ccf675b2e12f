#pragma once
// Printing a layout: every placement in list order on one page of one job.
#include "printing/paper.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pendra {

class Canvas;
class Printer;
class TPendraBox;
struct PrintGeometry;

// Prints on `printer` at its resolution and scale, with the offsets given (the printer's
// as they were read when the layout was opened); the job is called `title`. A scale or a
// resolution of 0 or less, and placements none of which holds a label with items, fail
// with a PendraError before a job is begun. A placement that fails ends the job with what
// was printed before it, and its error is passed on.
// `over`, when given, draws over the placements (the outlines of a label sheet product).
void PrintLayout(Printer& printer, const std::vector<std::unique_ptr<TPendraBox>>& placements, int32_t offsetX,
                 int32_t offsetY, const QString& title, SheetSize sheet,
                 const std::function<void(Canvas&, const PrintGeometry&)>& over = {});

// The job title of a layout without a file name.
QString untitledJobName();

// Whether any placement holds a label with items, which is what is printed.
bool AnyPrintable(const std::vector<std::unique_ptr<TPendraBox>>& placements);
// The message for a layout that has nothing to print.
QString nothingToPrintMessage();

}  // namespace pendra
