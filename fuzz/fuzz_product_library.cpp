// Any bytes as a file of the label sheet product library: every product read has labels of
// a positive size, a disc's hole inside the disc, finite positions no more than allowed,
// a positive paper, and lays a label out and makes its sheets; or the file is said and
// left out.
#include "document/label_document.h"
#include "printing/product_catalogue.h"
#include "printing/product_layout.h"
#include "printing/product_printing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool bounded(double v) { return std::isfinite(v) && std::abs(v) <= 1e9; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pendra;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The bytes as a templates file after a paper list, so that papers of their own resolve.
    const ProductCatalogue catalogue = ReadProductCatalogue(std::vector<std::pair<QString, QByteArray>>{
        {QStringLiteral("papers.xml"), bytes}, {QStringLiteral("fuzz.xml"), bytes}});
    LabelDocument label;
    label.LabelWidthMm = label.LabelHeightMm = 120;
    label.InnerDiameterMm = 37;
    for (const LabelProduct& p : catalogue.Products) {
        const bool disc = p.Shape == ProductShape::Cd;
        if (p.Positions.empty() || p.Positions.size() > static_cast<std::size_t>(kMostProductPositions) ||
            !(p.WidthMm > 0) || !(p.HeightMm > 0) || !bounded(p.WidthMm) || !bounded(p.HeightMm) ||
            !(p.PaperWidthMm > 0) || !(p.PaperHeightMm > 0) || (disc && !(p.HoleMm >= 0 && p.HoleMm < 2 * p.RadiusMm)) ||
            p.Brand.isEmpty() || p.Part.isEmpty())
            std::abort();
        for (const ProductPosition& at : p.Positions)
            if (!bounded(at.LeftMm) || !bounded(at.TopMm))
                std::abort();
        label.Kind = p.Kind();
        if (FitOnProduct(p, label).Positions.size() != p.Positions.size())
            std::abort();
        (void)PaperKindOf(p);
        std::size_t printed = 0;
        for (const auto& page : ProductPages(p, 0, 0))
            printed += page.size();
        if (printed != p.Positions.size())
            std::abort();
    }
    return 0;
}
