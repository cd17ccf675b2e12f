// pendra-tool products, sheet and print --product on the template file of the tests,
// installed where the library is looked for: the JSON of the products, discs that land
// where the product's geometry says, skipped positions and copies over several pages, the
// die-cut outlines, and what is refused without a file.
#include "label_files.h"
#include "print_support.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace pendra {
namespace {

struct ToolRun {
    int code;
    QByteArray out;
    QString err;
};

class ProductTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user's folders and the library's, all inside the test's folder.
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("share")));
        const QString library = dir.filePath(QStringLiteral("share/libglabels-3.0/templates"));
        ASSERT_TRUE(QDir().mkpath(library));
        for (const char* name : {"testa-templates.xml", "paper-sizes.xml"})
            ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("products/") + QLatin1String(name)),
                                    QDir(library).filePath(QLatin1String(name))));
    }

    ToolRun tool(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(test::toolPath(), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }

    // A blue 120 × 120 mm label of `kind` with a 37 mm hole and a red line in its ring.
    QString label(LabelKind kind = lkCD, int size = 120, int hole = 37)
    {
        auto d = test::makeLabel({kind, size, size, hole, bfSolid, clBlue});
        test::addLine(*d, {20, 200}, {60, 200}, clRed, 2);
        return test::writeLabel(dir, QStringLiteral("label%1-%2.vrx").arg(kind).arg(size), *d);
    }

    // A page of up to 600 pixels per inch, larger than Qt reads unless told.
    QImage png(const QString& path)
    {
        QImageReader reader(path);
        reader.setAllocationLimit(0);
        const QImage page = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_FALSE(page.isNull()) << path.toStdString() << ": " << reader.errorString().toStdString();
        return page;
    }

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

// Exact millimetres at 600 pixels per inch.
double px600(double mm) { return mm * 600 / 25.4; }

// Where the blue disc of the page's upper or lower half lies.
QRect discIn(const QImage& page, int half)
{
    const int rows = page.height() / 2;
    return test::boundsOf(page.copy(0, half * rows, page.width(), rows), clBlue).translated(0, half * rows);
}

// The white hole along the disc's middle row: from its first white pixel to past its last.
std::pair<int, int> holeAcross(const QImage& page, const QRect& disc)
{
    const int y = disc.center().y();
    int from = disc.center().x(), to = from;
    while (page.pixel(from - 1, y) == qRgb(255, 255, 255))
        --from;
    while (page.pixel(to, y) == qRgb(255, 255, 255))
        ++to;
    return {from, to};
}

// Whether a black pixel lies within two pixels of (x, y).
bool blackNear(const QImage& page, double x, double y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (page.pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy) == qRgb(0, 0, 0))
                return true;
    return false;
}

TEST_F(ProductTool, ProductsListsTheLibraryAsJsonWithExactMillimetres)
{
    ToolRun r = tool({QStringLiteral("products"), QStringLiteral("--kind"), QStringLiteral("cd")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The broken product is said on stderr and left out.
    EXPECT_TRUE(r.err.contains(QStringLiteral("製品「Testa Broken」"))) << r.err.toStdString();
    const QJsonArray products = QJsonDocument::fromJson(r.out).object()[QStringLiteral("Products")].toArray();
    QStringList names;
    for (const QJsonValue& p : products)
        names << p[QStringLiteral("Name")].toString();
    EXPECT_EQ(names, (QStringList{"Testa CD-2", "Testa CD-2W", "Testa CD-Card"}));
    const QJsonObject cd = products[0].toObject();
    EXPECT_EQ(cd[QStringLiteral("Brand")].toString(), QStringLiteral("Testa"));
    EXPECT_EQ(cd[QStringLiteral("Part")].toString(), QStringLiteral("CD-2"));
    EXPECT_EQ(cd[QStringLiteral("Description")].toString(), QStringLiteral("CD/DVD labels, 2 per sheet"));
    EXPECT_EQ(cd[QStringLiteral("Paper")].toString(), QStringLiteral("A4"));
    EXPECT_EQ(cd[QStringLiteral("PaperWidthMm")].toDouble(), 210);
    EXPECT_EQ(cd[QStringLiteral("PaperHeightMm")].toDouble(), 297);
    EXPECT_EQ(cd[QStringLiteral("Kind")].toString(), QStringLiteral("cd"));
    EXPECT_EQ(cd[QStringLiteral("WidthMm")].toDouble(), 120);
    EXPECT_EQ(cd[QStringLiteral("HeightMm")].toDouble(), 120);
    EXPECT_EQ(cd[QStringLiteral("InnerMm")].toDouble(), 37);
    const QJsonArray at = cd[QStringLiteral("Positions")].toArray();
    ASSERT_EQ(at.size(), 2);
    EXPECT_EQ(at[0][QStringLiteral("LeftMm")].toDouble(), 45);
    EXPECT_EQ(at[0][QStringLiteral("TopMm")].toDouble(), 20);
    EXPECT_DOUBLE_EQ(at[1][QStringLiteral("LeftMm")].toDouble(), 1.78 * 25.4);
    EXPECT_DOUBLE_EQ(at[1][QStringLiteral("TopMm")].toDouble(), 155.25);

    r = tool({QStringLiteral("products")});
    EXPECT_EQ(QJsonDocument::fromJson(r.out).object()[QStringLiteral("Products")].toArray().size(), 6);
    r = tool({QStringLiteral("products"), QStringLiteral("--kind"), QStringLiteral("ellipse")});
    const QJsonArray ellipses = QJsonDocument::fromJson(r.out).object()[QStringLiteral("Products")].toArray();
    ASSERT_EQ(ellipses.size(), 2);
    EXPECT_EQ(ellipses[1][QStringLiteral("Name")].toString(), QStringLiteral("Testa O-4"));
    EXPECT_EQ(ellipses[1][QStringLiteral("Paper")].toString(), QStringLiteral("Other"));
    EXPECT_EQ(ellipses[1][QStringLiteral("InnerMm")].toDouble(), 0);
    EXPECT_EQ(tool({QStringLiteral("products"), QStringLiteral("--kind"), QStringLiteral("square")}).code, 2);
}

TEST_F(ProductTool, SheetAndPrintLandEveryDiscWhereTheProductsGeometrySays)
{
    const QString in = label(), layout = dir.filePath(QStringLiteral("cd.vpf"));
    ToolRun r = tool({QStringLiteral("sheet"), in, QStringLiteral("--product"), QStringLiteral("Testa CD-2"),
                      QStringLiteral("-o"), layout});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = tool({QStringLiteral("info"), layout});
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o[QStringLiteral("PaperKind")].toInt(), pkA4);
    EXPECT_EQ(o[QStringLiteral("Orientation")].toInt(), 1);
    const QJsonArray placements = o[QStringLiteral("Placements")].toArray();
    ASSERT_EQ(placements.size(), 2);
    // Whole millimetres: 45.212 and 155.25 round to 45 and 155.
    const QPoint whole[] = {{45, 20}, {45, 155}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(placements[i][QStringLiteral("TrueLeft")].toInt(), whole[i].x());
        EXPECT_EQ(placements[i][QStringLiteral("TrueTop")].toInt(), whole[i].y());
        EXPECT_EQ(placements[i][QStringLiteral("TrueWidth")].toInt(), 120);
        EXPECT_EQ(placements[i][QStringLiteral("Items")].toArray().size(), 1);
    }

    const QString sheetPage = dir.filePath(QStringLiteral("sheet.png")), productPage = dir.filePath(QStringLiteral("product.png"));
    r = tool({QStringLiteral("print"), layout, QStringLiteral("-o"), sheetPage});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = tool({QStringLiteral("print"), in, QStringLiteral("--product"), QStringLiteral("Testa CD-2"), QStringLiteral("-o"), productPage});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage bySheet = png(sheetPage), byProduct = png(productPage);
    ASSERT_EQ(byProduct.size(), QSize(4960, 7015));  // A4 at 600 pixels per inch
    const std::pair<double, double> exact[] = {{45, 20}, {1.78 * 25.4, 155.25}};
    for (int i = 0; i < 2; ++i) {
        // At the product's exact geometry every edge of the disc and of its centred hole is
        // within a printer pixel.
        const QRect disc = discIn(byProduct, i);
        const auto [left, top] = exact[i];
        EXPECT_NEAR(disc.left(), px600(left), 1) << i;
        EXPECT_NEAR(disc.top(), px600(top), 1) << i;
        EXPECT_NEAR(disc.right() + 1, px600(left + 120), 1) << i;
        EXPECT_NEAR(disc.bottom() + 1, px600(top + 120), 1) << i;
        const auto [holeFrom, holeTo] = holeAcross(byProduct, disc);
        EXPECT_NEAR(holeFrom, px600(left + 41.5), 1) << i;
        EXPECT_NEAR(holeTo, px600(left + 78.5), 1) << i;
        // The layout's whole millimetres: the corner within a pixel of them; the size is
        // truncated to printer pixels apart from the position, so the far edges may fall
        // short by a second pixel.
        const QRect placed = discIn(bySheet, i);
        EXPECT_NEAR(placed.left(), px600(whole[i].x()), 1) << i;
        EXPECT_NEAR(placed.top(), px600(whole[i].y()), 1) << i;
        EXPECT_NEAR(placed.right() + 1, px600(whole[i].x() + 120), 2) << i;
        EXPECT_NEAR(placed.bottom() + 1, px600(whole[i].y() + 120), 2) << i;
    }
    // The second disc's quarter of a millimetre: six printer pixels lower than the layout's.
    EXPECT_EQ(discIn(byProduct, 1).top() - discIn(bySheet, 1).top(), 6);
}

TEST_F(ProductTool, SkippedPositionsAndCopiesGoOnAsManyPagesAsNeeded)
{
    const QString in = label(), out = dir.filePath(QStringLiteral("run.png"));
    const QStringList common{QStringLiteral("print"), in, QStringLiteral("--product"), QStringLiteral("testa cd-2"),
                             QStringLiteral("--ppi"), QStringLiteral("100"), QStringLiteral("--skip"), QStringLiteral("1"),
                             QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("-o")};
    ToolRun r = tool(common + QStringList{out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The first sheet's upper label is used: its lower one, then a whole sheet.
    const QImage first = png(out), second = png(dir.filePath(QStringLiteral("run-2.png")));
    EXPECT_TRUE(discIn(first, 0).isNull());
    EXPECT_FALSE(discIn(first, 1).isNull());
    EXPECT_FALSE(discIn(second, 0).isNull());
    EXPECT_FALSE(discIn(second, 1).isNull());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("run-3.png"))));

    const QString pdf = dir.filePath(QStringLiteral("run.pdf"));
    r = tool(common + QStringList{pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);

    // Without --copies the rest of the first sheet.
    r = tool({QStringLiteral("print"), in, QStringLiteral("--product"), QStringLiteral("Testa CD-2"), QStringLiteral("--ppi"),
              QStringLiteral("100"), QStringLiteral("--skip"), QStringLiteral("1"), QStringLiteral("-o"),
              dir.filePath(QStringLiteral("rest.png"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(discIn(png(dir.filePath(QStringLiteral("rest.png"))), 0).isNull());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rest-2.png"))));
}

TEST_F(ProductTool, OutlinesShowTheDieCutsAndTheHoleForBothPrintCommands)
{
    // A small disc on the card product: the card's cut edges, its disc and its hole in thin
    // black lines around and across the label.
    const QString small = label(lkCD, 40, 15), out = dir.filePath(QStringLiteral("card.png"));
    ToolRun r = tool({QStringLiteral("print"), small, QStringLiteral("--product"), QStringLiteral("Testa CD-Card"),
                      QStringLiteral("--outlines"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QImage page = png(out);
    // The card: 58 × 60 mm at 20, 30 mm; its disc of 30 mm radius; its hole of 11 mm.
    const double cx = 20 + 29, cy = 30 + 30;
    EXPECT_TRUE(blackNear(page, px600(cx), px600(cy - 30)));       // the disc's top
    EXPECT_TRUE(blackNear(page, px600(20), px600(cy)));            // the left cut
    EXPECT_TRUE(blackNear(page, px600(20 + 58), px600(cy)));       // the right cut
    EXPECT_FALSE(blackNear(page, px600(cx - 30), px600(cy)));      // the disc beyond the cut
    EXPECT_TRUE(blackNear(page, px600(cx - 11), px600(cy)));       // the hole
    EXPECT_TRUE(blackNear(page, px600(cx), px600(cy + 11)));
    EXPECT_FALSE(discIn(page, 0).isNull());

    // A layout printed with the outlines of the product it was laid out on.
    const QString layout = dir.filePath(QStringLiteral("cd.vpf")), laid = dir.filePath(QStringLiteral("laid.png"));
    ASSERT_EQ(tool({QStringLiteral("sheet"), label(), QStringLiteral("--product"), QStringLiteral("Testa CD-2"),
                    QStringLiteral("-o"), layout})
                  .code,
              0);
    for (const bool outlines : {false, true}) {
        QStringList args{QStringLiteral("print"), layout, QStringLiteral("-o"), laid};
        if (outlines)
            args << QStringLiteral("--product") << QStringLiteral("Testa CD-2") << QStringLiteral("--outlines");
        r = tool(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        page = png(laid);
        const double left = 1.78 * 25.4, top = 155.25;
        EXPECT_EQ(blackNear(page, px600(left + 60), px600(top)), outlines);             // the disc's top
        EXPECT_EQ(blackNear(page, px600(left + 60 - 18.5), px600(top + 60)), outlines);  // its hole
    }
}

TEST_F(ProductTool, WhatCannotBeLaidOutOrPrintedIsRefusedWithNoFile)
{
    const QString vpf = dir.filePath(QStringLiteral("refused.vpf")), pdf = dir.filePath(QStringLiteral("refused.pdf"));
    const struct {
        const char* what;
        QStringList args;
        int code;
        QString says;
    } refused[] = {
        {"an unknown product", {QStringLiteral("sheet"), label(), QStringLiteral("--product"), QStringLiteral("Testa CD-9"),
                                QStringLiteral("-o"), vpf}, 1, QStringLiteral("製品「Testa CD-9」は製品一覧にありません")},
        {"a rectangle on a disc sheet", {QStringLiteral("sheet"), label(lkRect), QStringLiteral("--product"),
                                          QStringLiteral("Testa CD-2"), QStringLiteral("-o"), vpf}, 1,
         QStringLiteral("ＣＤラベルの台紙なので、四角形のラベルは配置できません")},
        {"a disc on a round sheet", {QStringLiteral("print"), label(), QStringLiteral("--product"), QStringLiteral("Testa O-4"),
                                     QStringLiteral("-o"), pdf}, 1, QStringLiteral("楕円形のラベルの台紙")},
        {"every position used", {QStringLiteral("print"), label(), QStringLiteral("--product"), QStringLiteral("Testa CD-2"),
                                 QStringLiteral("--skip"), QStringLiteral("2"), QStringLiteral("-o"), pdf}, 1,
         QStringLiteral("ラベルは 2 枚なので、2 枚を使用済みにはできません")},
        {"a label without a product", {QStringLiteral("print"), label(), QStringLiteral("-o"), pdf}, 2,
         QStringLiteral("--product NAME is needed")},
        {"copies of a layout", {QStringLiteral("print"), dir.filePath(QStringLiteral("any.vpf")), QStringLiteral("--copies"),
                                QStringLiteral("2"), QStringLiteral("-o"), pdf}, 2, QStringLiteral("--copies")},
        {"outlines of no product", {QStringLiteral("print"), label(), QStringLiteral("--outlines"), QStringLiteral("-o"), pdf}, 2,
         QStringLiteral("--product")},
        {"no copies", {QStringLiteral("print"), label(), QStringLiteral("--product"), QStringLiteral("Testa CD-2"),
                       QStringLiteral("--copies"), QStringLiteral("0"), QStringLiteral("-o"), pdf}, 2, QStringLiteral("--copies")},
        {"a sheet that is no layout", {QStringLiteral("sheet"), label(), QStringLiteral("--product"), QStringLiteral("Testa CD-2"),
                                       QStringLiteral("-o"), dir.filePath(QStringLiteral("x.pdf"))}, 2, QStringLiteral(".vpf")},
    };
    for (const auto& c : refused) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(vpf) || QFile::exists(pdf)) << c.what;
    }

    // Without the library every product command says how to get it.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("nothing")));
    ToolRun r = tool({QStringLiteral("products")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(QJsonDocument::fromJson(r.out).object()[QStringLiteral("Products")].toArray().size(), 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("glabels-data"))) << r.err.toStdString();
    for (const QStringList& args : {QStringList{QStringLiteral("sheet"), label(), QStringLiteral("--product"),
                                                QStringLiteral("Testa CD-2"), QStringLiteral("-o"), vpf},
                                    QStringList{QStringLiteral("print"), label(), QStringLiteral("--product"),
                                                QStringLiteral("Testa CD-2"), QStringLiteral("-o"), pdf}}) {
        r = tool(args);
        EXPECT_EQ(r.code, 1) << args[0].toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("sudo apt install glabels-data"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(vpf) || QFile::exists(pdf));
    }
}

}  // namespace
}  // namespace pendra
