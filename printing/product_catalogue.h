#pragma once
// The label sheet products a user has: the community's template library as installed
// (Debian glabels-data, share/libglabels-3.0/templates/) and the user's own products
// (~/.config/libglabels/templates/, ~/.glabels/), read when asked for, with every
// product's paper looked up and every equivalent part resolved.
#include "printing/product_library.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pendra {

struct ProductCatalogue {
    std::vector<LabelProduct> Products;  // by name
    // One line for each file or product left out, and why.
    QStringList Problems;

    // The product of that name (as Name() gives it), compared without regard to case;
    // null for none.
    const LabelProduct* find(const QString& name) const;
};

// The folders products are read from: the user's own first, so that a product of the
// user's replaces the library's of the same name, then the library's.
QStringList ProductFolders();

// Every ".xml" and ".template" file of the folders, in that order.
ProductCatalogue ReadProductCatalogue(const QStringList& folders);

// The same from files already read: each a name for the messages and its bytes.
ProductCatalogue ReadProductCatalogue(const std::vector<std::pair<QString, QByteArray>>& files);

// The products whose labels the label kind prints on.
std::vector<const LabelProduct*> ProductsOfKind(const ProductCatalogue& catalogue, LabelKind kind);

// What to say when there are no products: how to get the library.
QString noProductLibraryMessage();
// What to say for a name that is no product.
QString unknownProductMessage(const QString& name);
// What to say for a product whose labels are not of the label's kind.
QString productKindMessage(const LabelProduct& product, LabelKind kind);

}  // namespace pendra
