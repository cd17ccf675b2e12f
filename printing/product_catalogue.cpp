/*
 * Gathers label sheet products from the template files of several folders into one list sorted by
 * name. The files are first read into memory in folder order, then parsed, and only when all of
 * them are in does a Resolver index the entries, because an equivalent part or a paper may stand
 * in a different file from the product that names it. Order decides precedence: the first entry
 * and the first paper of a name win. A file or product that cannot be used costs a line in
 * Problems, not the whole catalogue.
 */
#include "printing/product_catalogue.h"

#include "platform/error.h"
#include "platform/file_io.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>

namespace pendra {

namespace {

// No file of the library comes near this; a larger one is not read.
constexpr qint64 kMostProductFileBytes = 32 * 1024 * 1024;

// Papers the user's own products may name where the library's paper list is missing.
const ProductPaper kStandardPapers[] = {
    {QStringLiteral("A3"), 297, 420},
    {QStringLiteral("A4"), 210, 297},
    {QStringLiteral("A5"), 148, 210},
    {QStringLiteral("US-Letter"), 215.9, 279.4},
    {QStringLiteral("US-Legal"), 215.9, 355.6},
};

// The null character keeps brand and part apart: "ab" with "c" and "a" with "bc" would otherwise
// share a key. Folding makes names that differ only in case one product.
QString key(const QString& brand, const QString& part) { return brand.toCaseFolded() + QChar(0) + part.toCaseFolded(); }

// Owns the entries and follows their equivalents. byName_ holds indexes into entries_, so the
// vector must keep its order and size once the constructor has run.
class Resolver {
public:
    explicit Resolver(std::vector<ProductEntry> entries) : entries_(std::move(entries))
    {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const LabelProduct& p = entries_[i].Product;
            const QString name = key(p.Brand, p.Part);
            // QHash::insert overwrites the value of a key it already has, so without this test the
            // last entry of a name would win.
            if (!byName_.contains(name))  // the first of a name stays
                byName_.insert(name, i);
        }
    }

    // The entry with its equivalent resolved, or a problem.
    std::optional<LabelProduct> resolve(std::size_t index, QString& problem)
    {
        // This pointer walks along the chain, while product keeps the data of the entry asked for,
        // which the messages and the final names need.
        const ProductEntry* entry = &entries_[index];
        LabelProduct product = entry->Product;
        // Each step names another part of the brand; a circle of them ends at the first repeat.
        std::vector<std::size_t> seen{index};
        // With A the same as B and B the same as C, seen grows from {A} to {A, B, C}, and the loop
        // ends at C, whose Equivalent is empty.
        while (!entry->Equivalent.isEmpty()) {
            const auto found = byName_.constFind(key(entry->Product.Brand, entry->Equivalent));
            if (found == byName_.cend()) {
                problem = QStringLiteral("%1: 製品「%2」と同じという「%3」がありません。この製品は使いません。")
                              .arg(entries_[index].Where, product.Name(), entry->Equivalent);
                return std::nullopt;
            }
            // An entry that names itself is caught in the first round, since seen starts with its
            // own index.
            if (std::find(seen.begin(), seen.end(), *found) != seen.end()) {
                problem = QStringLiteral("%1: 製品「%2」の equiv が「%3」で一回りしています。この製品は使いません。")
                              .arg(entries_[index].Where, product.Name(), entry->Equivalent);
                return std::nullopt;
            }
            seen.push_back(*found);
            entry = &entries_[*found];
        }
        const LabelProduct& same = entry->Product;
        const QString description = product.Description.isEmpty() ? same.Description : product.Description;
        // The assignment below overwrites every field, so what belongs to the entry itself is set
        // aside first. Without an equivalent, same is the entry's own data and nothing changes.
        const QString brand = product.Brand, part = product.Part;
        product = same;
        product.Brand = brand;
        product.Part = part;
        product.Description = description;
        return product;
    }

    const std::vector<ProductEntry>& entries() const { return entries_; }
    bool isFirstOfName(std::size_t index) const
    {
        const LabelProduct& p = entries_[index].Product;
        // The constructor put the key of every entry into the hash, so value() does not fall back
        // to its default of 0 here.
        return byName_.value(key(p.Brand, p.Part)) == index;
    }

private:
    std::vector<ProductEntry> entries_;
    QHash<QString, std::size_t> byName_;
};

}  // namespace

// The pointer leads into Products and is good only while the catalogue lives and its list is
// unchanged.
const LabelProduct* ProductCatalogue::find(const QString& name) const
{
    const QString wanted = name.trimmed().toCaseFolded();
    for (const LabelProduct& p : Products)
        if (p.Name().toCaseFolded() == wanted)
            return &p;
    return nullptr;
}

QStringList ProductFolders()
{
    QStringList folders;
    folders << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/libglabels/templates")
            << QDir::homePath() + QStringLiteral("/.glabels");
    folders << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("libglabels-3.0/templates"),
                                         QStandardPaths::LocateDirectory);
    // The first occurrence is the one kept, so the order of precedence survives.
    folders.removeDuplicates();
    return folders;
}

ProductCatalogue ReadProductCatalogue(const QStringList& folders)
{
    std::vector<std::pair<QString, QByteArray>> files;
    QStringList problems;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A folder that does not exist lists no files and so gives no problem. Sorting by name
        // settles which file of a folder comes first when two describe the same product.
        for (const QString& name : dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.template")}, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(name);
            try {
                // The limit passed is one byte above the largest size accepted: a file of exactly
                // 32 MiB stays, and the test below can tell a longer one. If reading throws,
                // nothing has been added to files yet.
                files.emplace_back(path, readFile(path, kMostProductFileBytes + 1));
                if (files.back().second.size() > kMostProductFileBytes) {
                    files.pop_back();
                    problems << QStringLiteral("%1 は大きすぎるので読みません。").arg(path);
                }
            } catch (const PendraError& e) {
                problems << e.userMessage();
            }
        }
    }
    ProductCatalogue catalogue = ReadProductCatalogue(files);
    catalogue.Problems = problems + catalogue.Problems;
    return catalogue;
}

ProductCatalogue ReadProductCatalogue(const std::vector<std::pair<QString, QByteArray>>& files)
{
    ProductCatalogue catalogue;
    std::vector<ProductEntry> entries;
    QHash<QString, ProductPaper> papers;
    for (const auto& [name, bytes] : files) {
        ProductFile file = ReadProductFile(bytes, name);
        catalogue.Problems << file.Problems;
        for (ProductEntry& e : file.Entries)
            entries.push_back(std::move(e));
        for (const ProductPaper& paper : file.Papers)
            if (!papers.contains(paper.Name))
                papers.insert(paper.Name, paper);
    }
    // These go in last, so a paper of the same name from a file takes precedence. Paper names are
    // compared with regard to case.
    for (const ProductPaper& paper : kStandardPapers)
        if (!papers.contains(paper.Name))
            papers.insert(paper.Name, paper);

    Resolver resolver(std::move(entries));
    for (std::size_t i = 0; i < resolver.entries().size(); ++i) {
        // Later entries of a name are passed over without a message, even if the first one turns
        // out to be unusable.
        if (!resolver.isFirstOfName(i))
            continue;
        QString problem;
        std::optional<LabelProduct> product = resolver.resolve(i, problem);
        // A paper called "Other" brought its own width and height from the template; any other is
        // only a name until it is looked up here.
        if (product && product->Paper != QLatin1String("Other")) {
            const auto paper = papers.constFind(product->Paper);
            if (paper == papers.cend()) {
                problem = QStringLiteral("%1: 製品「%2」の用紙「%3」がわかりません。この製品は使いません。")
                              .arg(resolver.entries()[i].Where, product->Name(), product->Paper);
                // Emptying the product sends it to the else branch below, which reports the
                // problem just set.
                product.reset();
            } else {
                product->PaperWidthMm = paper->WidthMm;
                product->PaperHeightMm = paper->HeightMm;
            }
        }
        if (product)
            catalogue.Products.push_back(std::move(*product));
        else
            catalogue.Problems << problem;
    }
    // Names that compare equal keep the order in which they were read.
    std::stable_sort(catalogue.Products.begin(), catalogue.Products.end(), [](const LabelProduct& a, const LabelProduct& b) {
        return QString::compare(a.Name(), b.Name(), Qt::CaseInsensitive) < 0;
    });
    return catalogue;
}

// The pointers lead into the catalogue's own list, so the catalogue must outlive them.
std::vector<const LabelProduct*> ProductsOfKind(const ProductCatalogue& catalogue, LabelKind kind)
{
    std::vector<const LabelProduct*> fitting;
    for (const LabelProduct& p : catalogue.Products)
        if (p.Kind() == kind)
            fitting.push_back(&p);
    return fitting;
}

QString noProductLibraryMessage()
{
    return QStringLiteral("ラベル台紙の製品一覧が見つかりません。\r\n"
                          "製品一覧は Debian のパッケージ glabels-data にあります"
                          "（sudo apt install glabels-data で入ります）。");
}

QString unknownProductMessage(const QString& name)
{
    return QStringLiteral("製品「%1」は製品一覧にありません。").arg(name);
}

QString productKindMessage(const LabelProduct& product, LabelKind kind)
{
    const auto kindName = [](LabelKind k) {
        return k == lkCD ? QStringLiteral("ＣＤラベル") : k == lkRect ? QStringLiteral("四角形のラベル") : QStringLiteral("楕円形のラベル");
    };
    // Passing the three texts in one arg() call replaces them in a single pass, so a "%2" inside a
    // product's name is left as it is.
    return QStringLiteral("製品「%1」は%2の台紙なので、%3は配置できません。")
        .arg(product.Name(), kindName(product.Kind()), kindName(kind));
}

}  // namespace pendra
