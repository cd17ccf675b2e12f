// pendra-tool products [--kind cd|rect|ellipse]: the label sheet products as JSON, with the
// exact millimetres of every label's top-left corner.
#include "app/tool_products.h"

#include "app/tool_command.h"
#include "platform/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>

namespace pendra::tool {

namespace {

// Read in both directions: kindName goes from kind to text, runProducts from text to kind. The
// usage texts spell the names out separately and must be changed along with it.
const std::pair<const char*, LabelKind> kKindNames[] = {{"cd", lkCD}, {"rect", lkRect}, {"ellipse", lkEllipse}};

QString kindName(LabelKind kind)
{
    for (const auto& [name, k] : kKindNames)
        if (k == kind)
            return QString::fromLatin1(name);
    // A kind missing from the table is printed as an empty string.
    return {};
}

QJsonObject productInfo(const LabelProduct& p)
{
    QJsonArray positions;
    for (const ProductPosition& at : p.Positions)
        positions.append(QJsonObject{{QStringLiteral("LeftMm"), at.LeftMm}, {QStringLiteral("TopMm"), at.TopMm}});
    return QJsonObject{
        {QStringLiteral("Name"), p.Name()},
        {QStringLiteral("Brand"), p.Brand},
        {QStringLiteral("Part"), p.Part},
        {QStringLiteral("Description"), p.Description},
        {QStringLiteral("Paper"), p.Paper},
        {QStringLiteral("PaperWidthMm"), p.PaperWidthMm},
        {QStringLiteral("PaperHeightMm"), p.PaperHeightMm},
        {QStringLiteral("Kind"), kindName(p.Kind())},
        {QStringLiteral("WidthMm"), p.WidthMm},
        {QStringLiteral("HeightMm"), p.HeightMm},
        {QStringLiteral("InnerMm"), p.HoleMm},
        {QStringLiteral("Positions"), positions},
    };
}

int usage(const QString& problem)
{
    printError(QStringLiteral("products: %1\nusage: pendra-tool products [--kind cd|rect|ellipse]").arg(problem));
    return 2;
}

int runProducts(const QStringList& args)
{
    std::optional<LabelKind> kind;
    for (int i = 0; i < args.size(); ++i) {
        // A --kind without a value ends here too and is reported as an unexpected argument.
        if (args[i] != QLatin1String("--kind") || i + 1 >= args.size())
            return usage(QStringLiteral("unexpected argument: %1").arg(args[i]));
        const QString& name = args[++i];
        // Cleared for each --kind, so that in "--kind cd --kind x" the bad second value is refused
        // instead of hidden by the first. With two good values the last one counts.
        kind.reset();
        for (const auto& [text, k] : kKindNames)
            if (name == QLatin1String(text))
                kind = k;
        if (!kind)
            return usage(QStringLiteral("bad value for --kind: %1").arg(name));
    }
    const ProductCatalogue catalogue = loadProducts();
    // An empty library is reported on stderr only; the command still prints an empty Products
    // array and returns 0, so standard output remains valid JSON.
    if (catalogue.Products.empty())
        printError(noProductLibraryMessage());
    QJsonArray products;
    for (const LabelProduct& p : catalogue.Products)
        if (!kind || p.Kind() == *kind)
            products.append(productInfo(p));
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("Products"), products}}).toJson();
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}

}  // namespace

// Works like takePageOption, and runPrint tries it second for each argument. On false, i has not
// moved and the argument is still the caller's to judge.
bool takeProductOption(const QStringList& args, int& i, ProductOptions& options, QString& problem)
{
    const QString& a = args[i];
    // Tested before the check for a following value, as this option takes none and may be the last
    // argument.
    if (a == QLatin1String("--outlines")) {
        options.outlines = true;
        return true;
    }
    if (i + 1 >= args.size())
        return false;
    bool ok = true;
    if (a == QLatin1String("--product")) {
        options.name = args[++i];
        // A blank name is refused here because productProblem takes an empty name to mean that no
        // product was given.
        ok = !options.name.trimmed().isEmpty();
    } else if (a == QLatin1String("--copies")) {
        options.copies = args[++i].toInt(&ok);
        // At least 1, since productProblem recognises a given --copies by a count above 0. A
        // --skip of 0 is accepted and counts there as not given.
        ok = ok && options.copies >= 1;
    } else if (a == QLatin1String("--skip")) {
        options.skip = args[++i].toInt(&ok);
        ok = ok && options.skip >= 0;
    } else {
        return false;
    }
    // By now i stands on the value, so args[i] is the refused text and a still the option's name.
    if (!ok)
        problem = QStringLiteral("bad value for %1: %2").arg(a, args[i]);
    return true;
}

// Problems found while reading go to stderr and do not stop the command; the products that could
// be read are returned.
ProductCatalogue loadProducts()
{
    ProductCatalogue catalogue = ReadProductCatalogue(ProductFolders());
    for (const QString& problem : catalogue.Problems)
        printError(problem);
    return catalogue;
}

// Throws rather than returning nothing, so the caller can use the result unchecked. The reference
// comes from catalogue.find, so the catalogue must be kept as long as the product is used, as
// runPrint does.
const LabelProduct& productFor(const ProductCatalogue& catalogue, const QString& name, LabelKind kind)
{
    // Checked before the name, so that a missing library is not reported as an unknown product.
    if (catalogue.Products.empty())
        throw PendraError(noProductLibraryMessage());
    const LabelProduct* product = catalogue.find(name);
    if (!product)
        throw PendraError(unknownProductMessage(name));
    if (product->Kind() != kind)
        throw PendraError(productKindMessage(*product, kind));
    return *product;
}

PENDRA_TOOL_COMMAND("products", "[--kind cd|rect|ellipse]",
                    "list the label sheet products (the template library, glabels-data) as JSON", runProducts);

}  // namespace pendra::tool
