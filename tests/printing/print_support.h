#pragma once
// Placements made from label documents, printed on a raster page, and where colours lie
// on the page.
#include "label_files.h"
#include "printing/layout_printing.h"
#include "printing/pendra_box.h"
#include "printing/simulated_printer.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace pendra::test {

using Placements = std::vector<std::unique_ptr<TPendraBox>>;

// A placement loaded from `label` (written as a label file) at millimetres (left, top).
inline std::unique_ptr<TPendraBox> placement(const QTemporaryDir& dir, const LabelDocument& label, int left, int top)
{
    static int n = 0;
    auto box = std::make_unique<TPendraBox>();
    box->LoadLabel(writeLabel(dir, QStringLiteral("label%1.vrx").arg(++n), label));
    box->MoveTo(left, top);
    return box;
}

inline Placements one(std::unique_ptr<TPendraBox> box)
{
    Placements list;
    list.push_back(std::move(box));
    return list;
}

// The page of a raster printer after printing `placements` on `sheet`.
inline QImage printed(const Placements& placements, SheetSize sheet, int resolution, int offsetX = 0, int offsetY = 0,
                      int scale = 100)
{
    SimulatedPrinter printer(resolution, offsetX, offsetY, scale);
    PrintLayout(printer, placements, offsetX, offsetY, QStringLiteral("test"), sheet);
    return printer.Page().convertToFormat(QImage::Format_RGB32);
}

inline QRgb rgb(Color c) { return toQColor(c).rgb(); }

// The smallest rectangle holding every pixel that `inside` accepts; null when none does.
inline QRect boundsWhere(const QImage& image, const std::function<bool(QRgb)>& inside)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (inside(line[x] | 0xFF000000u))
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

inline QRect boundsOf(const QImage& image, Color c)
{
    const QRgb wanted = rgb(c) | 0xFF000000u;
    return boundsWhere(image, [wanted](QRgb p) { return p == wanted; });
}

}  // namespace pendra::test
