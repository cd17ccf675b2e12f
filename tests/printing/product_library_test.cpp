// The label sheet product library: a template file of our own read exactly (every unit, a
// disc of two layouts, an equivalent part, a broken product), the faults of other files,
// the layout a label gets on a product and the sheets a print run needs.
#include "label_files.h"
#include "platform/error.h"
#include "printing/pendra_box.h"
#include "printing/product_catalogue.h"
#include "printing/product_layout.h"
#include "printing/product_printing.h"
#include "raster/raster.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace pendra {
namespace {

using Files = std::vector<std::pair<QString, QByteArray>>;

const ProductCatalogue& fixture()
{
    static const ProductCatalogue catalogue = ReadProductCatalogue(QStringList{test::fixturePath(QStringLiteral("products"))});
    return catalogue;
}

const LabelProduct& product(const char* name)
{
    const LabelProduct* p = fixture().find(QString::fromLatin1(name));
    if (!p)
        throw std::runtime_error(std::string("no product ") + name);
    return *p;
}

std::vector<ProductPosition> positions(std::initializer_list<std::pair<double, double>> list)
{
    std::vector<ProductPosition> out;
    for (const auto& [left, top] : list)
        out.push_back({left, top});
    return out;
}

void expectPositions(const LabelProduct& p, const std::vector<ProductPosition>& want)
{
    ASSERT_EQ(p.Positions.size(), want.size()) << p.Name().toStdString();
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(p.Positions[i].LeftMm, want[i].LeftMm) << p.Name().toStdString() << " " << i;
        EXPECT_DOUBLE_EQ(p.Positions[i].TopMm, want[i].TopMm) << p.Name().toStdString() << " " << i;
    }
}

// A template file of one product whose label element is `label`.
QByteArray oneProduct(const QByteArray& label, const QByteArray& part = "P")
{
    return "<Glabels-templates><Template brand=\"B\" part=\"" + part + "\" size=\"A4\">" + label +
           "</Template></Glabels-templates>";
}

TEST(ProductLibrary, OurTemplateFileReadsExactlyInEveryUnit)
{
    const ProductCatalogue& c = fixture();
    QStringList names;
    for (const LabelProduct& p : c.Products)
        names << p.Name();
    EXPECT_EQ(names, (QStringList{"Testa CD-2", "Testa CD-2W", "Testa CD-Card", "Testa E-2", "Testa O-4", "Testa R-6"}));

    const LabelProduct& cd = product("testa cd-2");
    EXPECT_EQ(cd.Kind(), lkCD);
    EXPECT_EQ(cd.Description, QStringLiteral("CD/DVD labels, 2 per sheet"));
    EXPECT_EQ(cd.Paper, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(cd.PaperWidthMm, 210);
    EXPECT_DOUBLE_EQ(cd.PaperHeightMm, 297);
    EXPECT_DOUBLE_EQ(cd.WidthMm, 120);
    EXPECT_DOUBLE_EQ(cd.HeightMm, 120);
    EXPECT_DOUBLE_EQ(cd.HoleMm, 37);
    // Two layouts, read top to bottom whatever their order in the file.
    expectPositions(cd, positions({{45, 20}, {1.78 * 25.4, 155.25}}));

    // The equivalent part is the same product under its own part.
    const LabelProduct& same = product("Testa CD-2W");
    EXPECT_EQ(same.Part, QStringLiteral("CD-2W"));
    EXPECT_EQ(same.Description, cd.Description);
    EXPECT_EQ(same.Paper, cd.Paper);
    EXPECT_DOUBLE_EQ(same.HoleMm, cd.HoleMm);
    expectPositions(same, cd.Positions);

    // Points, bare numbers (points) and inches, on US Letter from our paper list.
    const LabelProduct& rect = product("Testa R-6");
    EXPECT_EQ(rect.Kind(), lkRect);
    EXPECT_DOUBLE_EQ(rect.PaperWidthMm, 8.5 * 25.4);
    EXPECT_DOUBLE_EQ(rect.PaperHeightMm, 11 * 25.4);
    EXPECT_DOUBLE_EQ(rect.WidthMm, 50.8);
    EXPECT_DOUBLE_EQ(rect.HeightMm, 25.4);
    EXPECT_DOUBLE_EQ(rect.RadiusMm, 3.175);
    expectPositions(rect, positions({{25.4, 25.4}, {101.6, 25.4}, {25.4, 63.5}, {101.6, 63.5}, {25.4, 101.6}, {101.6, 101.6}}));

    // A paper of its own in centimetres and inches; a round label is an ellipse of ours.
    const LabelProduct& round = product("Testa O-4");
    EXPECT_EQ(round.Kind(), lkEllipse);
    EXPECT_EQ(round.Paper, QStringLiteral("Other"));
    EXPECT_DOUBLE_EQ(round.PaperWidthMm, 100);
    EXPECT_DOUBLE_EQ(round.PaperHeightMm, 6 * 25.4);
    EXPECT_DOUBLE_EQ(round.WidthMm, 40);
    expectPositions(round, positions({{5, 10}, {55, 10}, {5, 10 + 2 * 25.4}, {55, 10 + 2 * 25.4}}));

    const LabelProduct& oval = product("Testa E-2");
    EXPECT_EQ(oval.Kind(), lkEllipse);
    EXPECT_DOUBLE_EQ(oval.PaperWidthMm, 150);
    EXPECT_DOUBLE_EQ(oval.WidthMm, 2.5 * 25.4);
    EXPECT_DOUBLE_EQ(oval.HeightMm, 40);
    expectPositions(oval, positions({{10, 10}, {10, 60}}));

    // A disc cut to a card keeps its radius; its box is the cut one.
    const LabelProduct& card = product("Testa CD-Card");
    EXPECT_DOUBLE_EQ(card.RadiusMm, 30);
    EXPECT_DOUBLE_EQ(card.WidthMm, 58);
    EXPECT_DOUBLE_EQ(card.HeightMm, 60);
    EXPECT_DOUBLE_EQ(card.HoleMm, 22);

    // The broken product is left out and said, with where it is and what is wrong.
    EXPECT_FALSE(c.find(QStringLiteral("Testa Broken")));
    ASSERT_EQ(c.Problems.size(), 1) << c.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(c.Problems[0].contains(QStringLiteral("testa-templates.xml の 44 行目"))) << c.Problems[0].toStdString();
    EXPECT_TRUE(c.Problems[0].contains(QStringLiteral("Testa Broken"))) << c.Problems[0].toStdString();
    EXPECT_TRUE(c.Problems[0].contains(QStringLiteral("60furlong"))) << c.Problems[0].toStdString();
}

TEST(ProductLibrary, LengthsOfEveryUnitAndTheTextsThatAreNone)
{
    const struct {
        const char* text;
        double mm;
    } good[] = {{"72pt", 25.4}, {"72", 25.4}, {" 1in ", 25.4}, {"2.54cm", 25.4}, {"25.4mm", 25.4}, {"6pc", 25.4},
                {"1.5e1mm", 15}, {"-3mm", -3}, {".5in", 12.7}, {"2.mm", 2},
                // A unit without a number, and nothing, are 0, as the library's program reads them.
                {"in", 0}, {"", 0}};
    for (const auto& g : good) {
        double mm = -1;
        EXPECT_TRUE(ParseProductLength(QString::fromLatin1(g.text), mm)) << g.text;
        EXPECT_NEAR(mm, g.mm, 1e-12) << g.text;
    }
    for (const char* bad : {"60furlong", "1..2mm", "mm5", "1 2mm", "1e400", "20000mm", "1MM", "0x10", "nan", "12 mm mm"}) {
        double mm = -1;
        EXPECT_FALSE(ParseProductLength(QString::fromLatin1(bad), mm)) << bad;
    }
}

TEST(ProductLibrary, AFileThatIsNoXmlIsLeftOutAndTheOthersStay)
{
    const QByteArray good = oneProduct("<Label-round radius=\"10mm\"><Layout nx=\"2\" ny=\"1\" dx=\"30mm\"/></Label-round>");
    const ProductCatalogue c = ReadProductCatalogue(Files{
        {QStringLiteral("cut.xml"), good.left(good.size() - 30)},
        {QStringLiteral("good.xml"), oneProduct("<Label-round radius=\"10mm\"><Layout nx=\"1\" ny=\"1\"/></Label-round>", "Q")},
        {QStringLiteral("vendors.xml"), "<Glabels-vendors><Vendor name=\"B\"/></Glabels-vendors>"},
        {QStringLiteral("empty.xml"), ""},
    });
    ASSERT_EQ(c.Products.size(), 1u);
    EXPECT_EQ(c.Products[0].Name(), QStringLiteral("B Q"));
    // The cut file and the empty one are said; the list of another kind is no fault.
    ASSERT_EQ(c.Problems.size(), 2) << c.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(c.Problems[0].startsWith(QStringLiteral("cut.xml の 1 行目を読めません"))) << c.Problems[0].toStdString();
    EXPECT_TRUE(c.Problems[1].startsWith(QStringLiteral("empty.xml"))) << c.Problems[1].toStdString();
}

TEST(ProductLibrary, ProductsThatCannotBeUsedAreSaidAndTheRestRead)
{
    const struct {
        QByteArray label;
        const char* said;  // empty: read; nullptr: left out without a word
    } cases[] = {
        {"<Label-cd radius=\"60mm\" hole=\"20mm\"><Layout nx=\"1\" ny=\"1\"/></Label-cd>", ""},
        {"<Label-cd radius=\"60mm\" hole=\"60mm\"><Layout nx=\"1\" ny=\"1\"/></Label-cd>", "hole=\"60mm\""},
        {"<Label-cd hole=\"20mm\"><Layout nx=\"1\" ny=\"1\"/></Label-cd>", "radius がありません"},
        {"<Label-rectangle width=\"0mm\" height=\"5mm\"><Layout nx=\"1\" ny=\"1\"/></Label-rectangle>", "width=\"0mm\""},
        {"<Label-rectangle width=\"5mm\" height=\"5mm\"/>", "Layout がありません"},
        {"<Label-ellipse width=\"5mm\" height=\"5mm\"><Layout nx=\"0\" ny=\"1\"/></Label-ellipse>", "nx=\"0\""},
        {"<Label-round radius=\"1mm\"><Layout nx=\"10001\" ny=\"1\"/></Label-round>", "nx=\"10001\""},
        // Many layouts of many labels: refused before they are made.
        {"<Label-round radius=\"1mm\">" + QByteArray("<Layout nx=\"100\" ny=\"100\"/>").repeated(1000) + "</Label-round>",
         "10000 枚を超えます"},
        {"<Meta category=\"label\"/>", "ラベルの形がありません"},
        // A shape no label of ours has.
        {"<Label-path d=\"M 0 0\"><Layout nx=\"1\" ny=\"1\"/></Label-path>", nullptr},
    };
    for (const auto& c : cases) {
        const ProductCatalogue catalogue = ReadProductCatalogue(Files{{QStringLiteral("t.xml"), oneProduct(c.label)}});
        if (c.said && !*c.said) {
            EXPECT_EQ(catalogue.Products.size(), 1u) << c.label.left(80).toStdString();
            EXPECT_TRUE(catalogue.Problems.isEmpty()) << catalogue.Problems.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_TRUE(catalogue.Products.empty()) << c.label.left(80).toStdString();
        if (!c.said) {
            EXPECT_TRUE(catalogue.Problems.isEmpty()) << catalogue.Problems.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        ASSERT_EQ(catalogue.Problems.size(), 1) << c.label.left(80).toStdString();
        EXPECT_TRUE(catalogue.Problems[0].contains(QString::fromUtf8(c.said))) << catalogue.Problems[0].toStdString();
    }
}

TEST(ProductLibrary, EquivalentPartsPapersAndTheUsersOwnProducts)
{
    const QByteArray disc = "<Label-cd radius=\"58mm\" hole=\"10mm\"><Layout nx=\"1\" ny=\"2\" dy=\"130mm\"/></Label-cd>";
    const QByteArray library =
        "<Glabels-templates>"
        "<Template brand=\"B\" part=\"Base\" size=\"A4\" _description=\"library\">" + disc + "</Template>"
        "<Template brand=\"B\" part=\"Chain\" equiv=\"Same\"/>"
        "<Template brand=\"B\" part=\"Same\" equiv=\"Base\" description=\"its own words\"/>"
        "<Template brand=\"B\" part=\"Loop1\" equiv=\"Loop2\"/>"
        "<Template brand=\"B\" part=\"Loop2\" equiv=\"Loop1\"/>"
        "<Template brand=\"C\" part=\"Elsewhere\" equiv=\"Base\"/>"
        "<Template brand=\"B\" part=\"Tray\" size=\"No-Such-Paper\">" + disc + "</Template>"
        "<Template brand=\"B\" part=\"Letter\" size=\"US-Letter\">" + disc + "</Template>"
        "</Glabels-templates>";
    const QByteArray users = "<Template brand=\"B\" part=\"Base\" size=\"A3\" _description=\"mine\">" + disc + "</Template>";
    const ProductCatalogue c = ReadProductCatalogue(Files{{QStringLiteral("mine.template"), users},
                                                          {QStringLiteral("library.xml"), library}});
    QStringList names;
    for (const LabelProduct& p : c.Products)
        names << p.Name();
    EXPECT_EQ(names, (QStringList{"B Base", "B Chain", "B Letter", "B Same"}));
    // The user's own product of a name comes first and stays; the library's equivalents
    // then name it.
    EXPECT_EQ(c.find(QStringLiteral("B Base"))->Description, QStringLiteral("mine"));
    EXPECT_EQ(c.find(QStringLiteral("B Chain"))->Paper, QStringLiteral("A3"));
    EXPECT_DOUBLE_EQ(c.find(QStringLiteral("B Chain"))->PaperHeightMm, 420);
    EXPECT_EQ(c.find(QStringLiteral("B Chain"))->Description, QStringLiteral("mine"));
    EXPECT_EQ(c.find(QStringLiteral("B Same"))->Description, QStringLiteral("its own words"));
    // Without the library's paper list, the standard papers are known.
    EXPECT_DOUBLE_EQ(c.find(QStringLiteral("B Letter"))->PaperWidthMm, 215.9);
    const QString problems = c.Problems.join(QLatin1Char('\n'));
    for (const char* said : {"「B Loop1」の equiv が「Loop1」で一回り", "「B Loop2」の equiv が「Loop2」で一回り",
                             "「C Elsewhere」と同じという「Base」", "用紙「No-Such-Paper」"})
        EXPECT_TRUE(problems.contains(QString::fromUtf8(said))) << said << "\n" << problems.toStdString();
    EXPECT_EQ(c.Problems.size(), 4) << problems.toStdString();
}

TEST(ProductLibrary, TheLayoutsPaperIsOneOfOursWhereTheProductsIs)
{
    const struct {
        double w, h;
        TPaperKind kind;
        TPaperWay way;
        SheetSize sheet;
    } cases[] = {
        {210, 297, pkA4, pwVert, {210, 297}},
        {297, 210, pkA4, pwHorz, {297, 210}},
        {297.3, 419.8, pkA3, pwVert, {297, 420}},
        {182, 257, pkB5, pwVert, {182, 257}},  // JIS B5, as ours
        {176, 250, pkUser, pwVert, {176, 250}},  // ISO B5 is no paper of ours
        {148, 100, pkPostcard, pwHorz, {148, 100}},
        {215.9, 279.4, pkUser, pwVert, {216, 279}},  // US Letter
    };
    for (const auto& c : cases) {
        LabelProduct p;
        p.PaperWidthMm = c.w;
        p.PaperHeightMm = c.h;
        const ProductPaperKind paper = PaperKindOf(p);
        EXPECT_EQ(paper.PaperKind, c.kind) << c.w << " × " << c.h;
        EXPECT_EQ(paper.PaperWay, c.way) << c.w << " × " << c.h;
        EXPECT_EQ(paper.Sheet, c.sheet) << c.w << " × " << c.h;
    }
}

TEST(ProductLibrary, ALabelLandsCentredOnEveryPositionInWholeMillimetres)
{
    const LabelProduct& cd = product("Testa CD-2");
    auto label = test::makeLabel({lkCD, 120, 120, 37});
    ProductFit fit = FitOnProduct(cd, *label);
    EXPECT_EQ(fit.Positions, (std::vector<QPoint>{{45, 20}, {45, 155}}));
    EXPECT_DOUBLE_EQ(fit.RoundingMm, 0.25);
    EXPECT_FALSE(fit.SizeDiffers());

    // A larger label overhangs its position evenly; a difference over a millimetre is said.
    label = test::makeLabel({lkCD, 123, 123, 37});
    fit = FitOnProduct(cd, *label);
    EXPECT_EQ(fit.Positions, (std::vector<QPoint>{{44, 19}, {44, 154}}));  // 43.5 → 44, 153.75 → 154
    EXPECT_DOUBLE_EQ(fit.RoundingMm, 0.5);
    EXPECT_DOUBLE_EQ(fit.WidthDifferenceMm, 3);
    EXPECT_TRUE(fit.SizeDiffers());
    label = test::makeLabel({lkCD, 120, 120, 39});
    EXPECT_TRUE(FitOnProduct(cd, *label).SizeDiffers());
    label = test::makeLabel({lkCD, 121, 119, 38});
    EXPECT_FALSE(FitOnProduct(cd, *label).SizeDiffers());

    // The placements are copies of the label at those positions.
    QTemporaryDir dir;
    TPendraBox box;
    auto drawn = test::makeLabel({lkCD, 120, 120, 37, bfSolid, clBlue});
    test::addLine(*drawn, {10, 10}, {20, 10});
    box.LoadLabel(test::writeLabel(dir, QStringLiteral("cd.vrx"), *drawn));
    const auto boxes = PlaceOnProduct(cd, box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1]->TrueLeft, 45);
    EXPECT_EQ(boxes[1]->TrueTop, 155);
    EXPECT_EQ(boxes[1]->Top, MmToPixel(96, 155));
    EXPECT_TRUE(boxes[1]->PntFlg);
    EXPECT_EQ(boxes[1]->Label().ItemCount(), 1);
    EXPECT_EQ(boxes[1]->Label().BackColor1, clBlue);
}

TEST(ProductLibrary, ALayoutTooLargeToOpenAgainIsRefusedBeforeItIsMade)
{
    const auto productOf = [](const char* layout) {
        const ProductCatalogue c = ReadProductCatalogue(
            Files{{QStringLiteral("t.xml"), oneProduct("<Label-cd radius=\"30mm\" hole=\"5mm\">" + QByteArray(layout) + "</Label-cd>")}});
        EXPECT_EQ(c.Products.size(), 1u);
        return c.Products.at(0);
    };
    TPendraBox box;
    box.PixelsPerInch = 96;
    box.Label().Kind = lkCD;
    box.SizeLabel(60, 60);  // 227 × 227 pixels
    // 10000 of them: more pixels than a layout file holds.
    EXPECT_THROW(PlaceOnProduct(productOf("<Layout nx=\"100\" ny=\"100\"/>"), box), PendraError);
    // Nine copies of a shape as large as one may be: more than the shapes of a layout file.
    auto shape = std::make_unique<TShapeItem>();
    shape->Width = shape->Height = 4000;
    box.Label().AppendItem(std::move(shape), 0);
    const LabelProduct nine = productOf("<Layout nx=\"3\" ny=\"3\"/>");
    try {
        PlaceOnProduct(nine, box);
        ADD_FAILURE() << "nine copies of the shape were made";
    } catch (const PendraError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("このラベルを製品「B P」の 9 か所に置くと、印刷設定に収まりません。"));
    }
}

TEST(ProductLibrary, SkippedPositionsAndCopiesMakeTheSheetsOfARun)
{
    const LabelProduct& rect = product("Testa R-6");  // six labels a sheet
    using Pages = std::vector<std::vector<int>>;
    EXPECT_EQ(ProductPages(rect, 0, 0), (Pages{{0, 1, 2, 3, 4, 5}}));
    EXPECT_EQ(ProductPages(rect, 4, 0), (Pages{{4, 5}}));
    EXPECT_EQ(ProductPages(rect, 4, 1), (Pages{{4}}));
    EXPECT_EQ(ProductPages(rect, 4, 9), (Pages{{4, 5}, {0, 1, 2, 3, 4, 5}, {0}}));
    EXPECT_EQ(ProductPages(rect, 0, 12), (Pages{{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}}));
    for (int skip : {6, -1})
        EXPECT_THROW(ProductPages(rect, skip, 1), PendraError) << skip;
    EXPECT_THROW(ProductPages(rect, 0, 100001), PendraError);
}

}  // namespace
}  // namespace pendra
