#pragma once
// The label sheet products for the batch tool's commands: the catalogue read with its
// problems on stderr, and a product looked up by name.
#include "printing/product_catalogue.h"

#include <QString>
#include <QStringList>

namespace pendra::tool {

// The print command's options for a label sheet product: --product NAME, --copies N,
// --skip N and --outlines.
struct ProductOptions {
    QString name;
    int copies = 0;  // 0: the rest of the first sheet
    int skip = 0;
    bool outlines = false;
};
inline constexpr const char* kProductUsage = "[--product NAME [--copies N] [--skip N] [--outlines]]";

// When args[i] is one of the options, takes it and its value (i moves to the value) and
// returns true; `problem` then names a bad value, or stays empty.
bool takeProductOption(const QStringList& args, int& i, ProductOptions& options, QString& problem);

// The user's products and the library's; every file or product left out is said on stderr.
ProductCatalogue loadProducts();

// The product of that name whose labels `kind` prints on. No products at all (with how to
// get the library), no product of the name and a product of another kind fail with a
// PendraError.
const LabelProduct& productFor(const ProductCatalogue& catalogue, const QString& name, LabelKind kind);

}  // namespace pendra::tool
