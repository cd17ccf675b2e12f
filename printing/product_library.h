#pragma once
// Label sheet products as the community's template library describes them (the XML files
// of gLabels' template collection): a product's brand and part, its paper, the shape of
// one label and the positions of every label on the sheet, all in exact millimetres. This
// file reads one file of the library; product_catalogue.h puts the files together.
#include "document/enums.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pendra {

// The label shapes of the library.
enum class ProductShape : uint8_t { Rectangle, Round, Ellipse, Cd };

// The top-left corner of one label's bounding box, from the sheet's top-left corner.
struct ProductPosition {
    double LeftMm = 0;
    double TopMm = 0;
    bool operator==(const ProductPosition&) const = default;
};

struct LabelProduct {
    QString Brand;
    QString Part;
    QString Description;
    QString Paper;  // the library's paper name ("A4", "US-Letter"), "Other" for a size of its own
    double PaperWidthMm = 0;
    double PaperHeightMm = 0;
    ProductShape Shape = ProductShape::Rectangle;
    // One label's bounding box; a disc clipped to a width or height is its clipped box.
    double WidthMm = 0;
    double HeightMm = 0;
    double RadiusMm = 0;  // round labels and discs; the corner radius of a rectangle
    double HoleMm = 0;    // a disc's centre hole, as a diameter
    std::vector<ProductPosition> Positions;  // top to bottom, then left to right

    // "Brand Part", the name users look products up by.
    QString Name() const { return Brand + QLatin1Char(' ') + Part; }
    // The label kind that prints on it: discs lkCD, rectangles lkRect, round and elliptical
    // labels lkEllipse.
    LabelKind Kind() const;
};

// A paper size of the library's paper list.
struct ProductPaper {
    QString Name;
    double WidthMm = 0;
    double HeightMm = 0;
};

// A product as its file gives it, before its paper is looked up and an equivalent part is
// resolved.
struct ProductEntry {
    LabelProduct Product;  // Paper holds the paper's name; its size is known only for "Other"
    QString Equivalent;    // the part of the same brand this entry is the same as; empty for none
    QString Where;         // file and line, for the messages about it
};

// What one file of the library holds. A file that is no XML, or not the library's, holds
// nothing; a product with a missing or unreadable value is left out. Each is said in
// Problems.
struct ProductFile {
    std::vector<ProductEntry> Entries;
    std::vector<ProductPaper> Papers;
    QStringList Problems;
};

// The most labels one product may have and the longest distance it may name: more is no
// sheet a printer takes.
inline constexpr int kMostProductPositions = 10000;
inline constexpr double kMostProductMm = 10000;

// Reads one file of the library: templates, or the paper list. `name` names the file in
// the messages.
ProductFile ReadProductFile(const QByteArray& bytes, const QString& name);

// A length of the library ("12.5mm", "1in", "3cm", "2pc", "72pt", or a bare number of
// points) in millimetres; a unit without a number, or nothing, is 0, as the library's own
// program reads it. False for any other text and for a length beyond kMostProductMm.
bool ParseProductLength(QStringView text, double& mm);

}  // namespace pendra
