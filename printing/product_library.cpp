/*
 * Parses one XML file of label templates or paper sizes into entries and papers. A Reader moves a
 * single stream forward: the root element decides what is read, readTemplate takes one product,
 * readLabel its shape and readLayout the grid of positions. They share problem_, which keeps the
 * first fault of the current product or paper, so reading carries on to the end of the element and
 * the result is judged there. Whatever consumes an element must leave the stream at its end tag,
 * because the loops around it continue from that point.
 */
#include "printing/product_library.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pendra {

using namespace Qt::Literals::StringLiterals;

LabelKind LabelProduct::Kind() const
{
    switch (Shape) {
    case ProductShape::Cd: return lkCD;
    case ProductShape::Rectangle: return lkRect;
    case ProductShape::Round:
    case ProductShape::Ellipse: break;
    }
    return lkEllipse;
}

// Splits the text into a number and a unit and multiplies the two. mm is written only on success,
// so a caller's starting value survives a failure.
bool ParseProductLength(QStringView text, double& mm)
{
    const QStringView t = text.trimmed();
    // The number: digits with at most one point and an exponent, as the library writes them.
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    bool point = false;
    // A second point ends the number: "1.2.3" leaves ".3" as the unit, which matches none and
    // fails.
    while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !point))) {
        point = point || t[end] == u'.';
        ++end;
    }
    // No digits at all are a zero, as the library's own program reads them ("in", "").
    const bool noDigits = end == digitsFrom || (end == digitsFrom + 1 && point);
    // An exponent is taken only if a digit follows it. "1.5e1mm" gives 15 and the unit "mm",
    // whereas in "2em" the "em" stays behind as an unknown unit.
    if (!noDigits && end < t.size() && (t[end] == u'e' || t[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < t.size() && (t[exponent] == u'-' || t[exponent] == u'+'))
            ++exponent;
        if (exponent < t.size() && t[exponent].isDigit()) {
            end = exponent;
            while (end < t.size() && t[end].isDigit())
                ++end;
        }
    }
    bool ok = noDigits;
    // The C locale reads the point as the decimal sign whatever the user's language is.
    const double value = noDigits ? 0 : QLocale::c().toDouble(t.first(end), &ok);
    if (!ok || !std::isfinite(value))
        return false;
    const QStringView unit = t.sliced(end).trimmed();
    // Millimetres per unit; a bare number is in points.
    static const std::pair<const char16_t*, double> units[] = {
        {u"", 25.4 / 72}, {u"pt", 25.4 / 72}, {u"in", 25.4}, {u"mm", 1}, {u"cm", 10}, {u"pc", 25.4 / 6}};
    for (const auto& [name, factor] : units) {
        // The unit must match exactly, with regard to case. "72pt" gives 72 × 25.4 / 72 = 25.4 mm,
        // and a bare "36" gives 12.7 mm.
        if (unit == QStringView(name)) {
            const double result = value * factor;
            // Written as a negation, the test also refuses a product that is not a number.
            // Negative lengths within the limit pass, and callers that need a positive one test
            // for it themselves.
            if (!(std::abs(result) <= kMostProductMm))
                return false;
            mm = result;
            return true;
        }
    }
    return false;
}

namespace {

const QString kTemplate = QStringLiteral("Template");

// Reads one file; a value it cannot use leaves the product out with the first problem.
class Reader {
public:
    Reader(const QByteArray& bytes, const QString& name) : xml_(bytes), name_(name) {}

    ProductFile read()
    {
        if (xml_.readNextStartElement()) {
            const QStringView root = xml_.name();
            if (root == u"Glabels-templates") {
                while (xml_.readNextStartElement())
                    xml_.name() == kTemplate ? readTemplate() : xml_.skipCurrentElement();
            } else if (root == kTemplate) {
                readTemplate();
            } else if (root == u"Glabels-paper-sizes") {
                while (xml_.readNextStartElement())
                    xml_.name() == u"Paper-size" ? readPaper() : xml_.skipCurrentElement();
            } else {
                // Other lists of the library (categories, vendors) hold no products.
                xml_.skipCurrentElement();
            }
        }
        // Reads on behind the root element too, so that a fault there, such as a second root, is
        // still found.
        while (!xml_.atEnd())
            xml_.readNext();
        if (xml_.hasError()) {
            // Products read before the fault are dropped as well: a broken file gives all or
            // nothing. Problems noted earlier stay.
            file_.Entries.clear();
            file_.Papers.clear();
            file_.Problems << QStringLiteral("%1 の %2 行目を読めません（%3）。このファイルの製品は使いません。")
                                  .arg(name_)
                                  .arg(xml_.lineNumber())
                                  .arg(xml_.errorString());
        }
        // The result is moved out, so a Reader serves for one read() only.
        return std::move(file_);
    }

private:
    // Uses the stream's present line, so it has to be called while the reader still stands on the
    // element the message is about.
    QString where() const { return QStringLiteral("%1 の %2 行目").arg(name_).arg(xml_.lineNumber()); }

    void fail(const QString& problem)
    {
        // The first fault is kept, as later ones are often only its consequences: a missing
        // radius, read as 0, also makes the hole too large.
        if (problem_.isEmpty())
            problem_ = problem;
    }

    // An absent attribute and an empty one both come back empty; length() asks hasAttribute where
    // the difference matters.
    QStringView attribute(QLatin1StringView name) const { return xml_.attributes().value(name); }

    // A length attribute; `fallback` when it is absent and there is one.
    double length(QLatin1StringView name, std::optional<double> fallback = std::nullopt)
    {
        if (!xml_.attributes().hasAttribute(name)) {
            if (!fallback)
                fail(QStringLiteral("%1 がありません").arg(name));
            return fallback.value_or(0);
        }
        // Stays 0 when the text cannot be parsed, so the caller goes on with 0 and the recorded
        // problem decides in the end.
        double mm = 0;
        if (!ParseProductLength(attribute(name), mm))
            fail(QStringLiteral("%1=\"%2\" は長さとして読めません").arg(name, attribute(name)));
        return mm;
    }

    double size(QLatin1StringView name, std::optional<double> fallback = std::nullopt)
    {
        const double mm = length(name, fallback);
        // Refuses zero and negative values, including a bare unit such as "mm", which length()
        // accepts as 0. An absent attribute is left out because length() has already reported it
        // or used the fallback.
        if (!(mm > 0) && xml_.attributes().hasAttribute(name))
            fail(QStringLiteral("%1=\"%2\" は大きさになりません").arg(name, attribute(name)));
        return mm;
    }

    int count(QLatin1StringView name)
    {
        bool ok = false;
        const int n = attribute(name).trimmed().toInt(&ok);
        if (!ok || n < 1 || n > kMostProductPositions) {
            fail(QStringLiteral("%1=\"%2\" は枚数として読めません").arg(name, attribute(name)));
            // A count of 0 keeps the loops in readLayout from running.
            return 0;
        }
        return n;
    }

    void readPaper()
    {
        problem_.clear();
        ProductPaper paper{attribute("id"_L1).toString(), size("width"_L1), size("height"_L1)};
        if (paper.Name.isEmpty())
            fail(QStringLiteral("id がありません"));
        if (problem_.isEmpty())
            file_.Papers.push_back(paper);
        else
            file_.Problems << QStringLiteral("%1: 用紙の %2。この用紙は使いません。").arg(where(), problem_);
        // Skipping comes last, because where() above needs the line of this element.
        xml_.skipCurrentElement();
    }

    void readTemplate()
    {
        // One Reader goes through many templates, so the fault of the previous one must not carry
        // over.
        problem_.clear();
        ProductEntry entry;
        entry.Where = where();
        LabelProduct& p = entry.Product;
        p.Brand = attribute("brand"_L1).toString();
        p.Part = attribute("part"_L1).toString();
        p.Description =
            attribute(xml_.attributes().hasAttribute("_description"_L1) ? "_description"_L1 : "description"_L1).toString();
        if (p.Brand.isEmpty() || p.Part.isEmpty())
            fail(QStringLiteral("brand と part がありません"));
        entry.Equivalent = attribute("equiv"_L1).toString();
        bool shaped = false, unknownShape = false;
        // An entry with an equivalent needs no paper or shape of its own: the catalogue later
        // copies both from the part it names.
        if (entry.Equivalent.isEmpty()) {
            p.Paper = attribute("size"_L1).toString();
            if (p.Paper.isEmpty())
                fail(QStringLiteral("size がありません"));
            if (p.Paper.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0) {
                // One spelling is stored because the catalogue compares with "Other" exactly.
                p.Paper = QStringLiteral("Other");
                p.PaperWidthMm = size("width"_L1);
                p.PaperHeightMm = size("height"_L1);
            }
        }
        while (xml_.readNextStartElement()) {
            const QStringView element = xml_.name();
            // Only the first usable shape counts. Further labels are skipped, as is everything
            // inside an entry with an equivalent.
            if (!entry.Equivalent.isEmpty() || shaped || !element.startsWith(u"Label-")) {
                xml_.skipCurrentElement();
            } else if (readLabel(p)) {
                shaped = true;
            } else {
                unknownShape = true;
                // readLabel returned false without moving the stream, so the element still has to
                // be skipped here; after true it already stands at the end.
                xml_.skipCurrentElement();
            }
        }
        // A shape of the library's that no label of ours has (a path, a roll) is no fault.
        if (entry.Equivalent.isEmpty() && !shaped && unknownShape && problem_.isEmpty())
            return;
        if (entry.Equivalent.isEmpty() && !shaped)
            fail(QStringLiteral("ラベルの形がありません"));
        if (!problem_.isEmpty()) {
            file_.Problems << QStringLiteral("%1: 製品「%2」の %3。この製品は使いません。")
                                  .arg(entry.Where, p.Name().trimmed(), problem_);
            return;
        }
        // Several layouts, or negative steps, can give positions in any order. Printing counts
        // used labels by index in this list, so index 0 has to be the leftmost label of the top
        // row.
        std::stable_sort(p.Positions.begin(), p.Positions.end(), [](const ProductPosition& a, const ProductPosition& b) {
            return a.TopMm != b.TopMm ? a.TopMm < b.TopMm : a.LeftMm < b.LeftMm;
        });
        file_.Entries.push_back(std::move(entry));
    }

    // One label element with its layouts; false, having read nothing, for a shape we have no
    // label for.
    bool readLabel(LabelProduct& p)
    {
        const QStringView element = xml_.name();
        if (element == u"Label-rectangle") {
            p.Shape = ProductShape::Rectangle;
            p.WidthMm = size("width"_L1);
            p.HeightMm = size("height"_L1);
            p.RadiusMm = length("round"_L1, 0.0);
            if (p.RadiusMm < 0)
                fail(QStringLiteral("round=\"%1\" は角の丸みになりません").arg(attribute("round"_L1)));
        } else if (element == u"Label-round") {
            p.Shape = ProductShape::Round;
            p.RadiusMm = size("radius"_L1);
            p.WidthMm = p.HeightMm = 2 * p.RadiusMm;
        } else if (element == u"Label-ellipse") {
            p.Shape = ProductShape::Ellipse;
            p.WidthMm = size("width"_L1);
            p.HeightMm = size("height"_L1);
        } else if (element == u"Label-cd") {
            p.Shape = ProductShape::Cd;
            p.RadiusMm = size("radius"_L1);
            // The file gives the hole as a radius, while HoleMm is a diameter.
            p.HoleMm = 2 * length("hole"_L1);
            // A disc cut straight at the sides or at the top and bottom (a business card CD).
            p.WidthMm = std::min(size("width"_L1, 2 * p.RadiusMm), 2 * p.RadiusMm);
            // With a radius of 60 mm, a height of 80 gives a box 120 × 80 mm; a height of 130 is
            // held to the disc's 120.
            p.HeightMm = std::min(size("height"_L1, 2 * p.RadiusMm), 2 * p.RadiusMm);
            if (p.HoleMm < 0 || p.HoleMm >= 2 * p.RadiusMm)
                fail(QStringLiteral("hole=\"%1\" は穴になりません").arg(attribute("hole"_L1)));
        } else {
            return false;
        }
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"Layout")
                readLayout(p);
            // readLayout reads only attributes, so a Layout needs skipping just like any other
            // child.
            xml_.skipCurrentElement();
        }
        if (p.Positions.empty())
            fail(QStringLiteral("Layout がありません"));
        return true;
    }

    void readLayout(LabelProduct& p)
    {
        const int nx = count("nx"_L1), ny = count("ny"_L1);
        const double x0 = length("x0"_L1, 0.0), y0 = length("y0"_L1, 0.0);
        const double dx = length("dx"_L1, 0.0), dy = length("dy"_L1, 0.0);
        // The limit covers all layouts of the label together: with 9990 positions present, a grid
        // of 3 × 4 is refused before any of its labels is added.
        if (int64_t{nx} * ny > kMostProductPositions - static_cast<int64_t>(p.Positions.size())) {
            fail(QStringLiteral("ラベルが %1 枚を超えます").arg(kMostProductPositions));
            return;
        }
        // Each position is multiplied out from the origin, so rounding errors do not add up along
        // a row. With x0 = 10 and dx = 70, the columns lie at 10, 80 and 150 mm.
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                p.Positions.push_back({x0 + x * dx, y0 + y * dy});
    }

    QXmlStreamReader xml_;
    QString name_;
    ProductFile file_;
    // Empty as long as the product or paper being read is usable.
    QString problem_;
};

}  // namespace

ProductFile ReadProductFile(const QByteArray& bytes, const QString& name) { return Reader(bytes, name).read(); }

}  // namespace pendra
