// pendra-tool print, easyprint, import and info on layouts and settings files; the same
// layout or CD label as PDF, rendered back, lands where the raster page puts it.
#include "document/easy_print_presets.h"
#include "label_files.h"
#include "pdf_pages.h"
#include "print_support.h"
#include "printing/easy_printing.h"
#include "printing/layout_file.h"
#include "printing/layout_printing.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pendra {
namespace {

// What a finished run left behind. The two streams are kept apart as raw bytes: tests parse `out`
// as JSON and search `err` for the reason of a refusal.
struct ToolRun {
    int code;
    QByteArray out, err;
};

// Runs `program` to its end, waiting up to two minutes. The wait is checked with EXPECT, since
// ASSERT cannot be used in a function that returns a value; after a timeout or a failed start the
// test is marked failed but still goes on with the result returned here.
ToolRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

ToolRun tool(const QStringList& args) { return run(test::toolPath(), args); }

// Pixels near `c` (a rendered PDF may shade its edges).
QRect boundsNear(const QImage& image, Color c)
{
    // Each channel may be off by up to 39: for a wanted 255 the values 216 to 255 pass, for a
    // wanted 0 the values 0 to 39. The result is a null rectangle when no pixel is that close, so
    // callers check for null before they compare edges.
    const QColor want = toQColor(c);
    return test::boundsWhere(image, [&](QRgb p) {
        return std::abs(qRed(p) - want.red()) < 40 && std::abs(qGreen(p) - want.green()) < 40 &&
               std::abs(qBlue(p) - want.blue()) < 40;
    });
}

// Fixture for running pendra-tool on files written to `dir`. googletest builds a new fixture for
// each test, so a file name used in one test cannot be left over from another, and checks that an
// output does not exist mean what they say.
class PrintTool : public ::testing::Test {
protected:
    // Three labels of three kinds and colours, each with a line, on an A5-sized user sheet.
    QString layout()
    {
        // The labels do not overlap (in millimetres they cover 5 to 45 by 7 to 32, 60 to 120 by 10
        // to 70, and 20 to 70 by 90 to 120), and each has its own colour. The bounds of a colour
        // on the page are therefore the bounds of one label.
        test::Placements boxes;
        const struct {
            LabelKind kind;
            int w, h, left, top;
            Color color;
        } labels[] = {{lkRect, 40, 25, 5, 7, clRed}, {lkCD, 60, 60, 60, 10, clBlue}, {lkEllipse, 50, 30, 20, 90, clGreen}};
        for (const auto& l : labels) {
            auto d = test::makeLabel({l.kind, l.w, l.h, 20, bfSolid, l.color});
            // The line has the colour of its label, so it adds an item for info to list without
            // changing the colours that the page tests measure.
            test::addLine(*d, {2, 2}, {3, 2}, l.color);
            boxes.push_back(test::placement(dir, *d, l.left, l.top));
        }
        const QString path = dir.filePath(QStringLiteral("three.vpf"));
        // Tests rely on these figures: the sheet of 148 × 130 mm, the order of the boxes and the
        // red label at 5, 7 mm. Changing one means working out the expected pixels and JSON values
        // again.
        SaveLayoutFile(path, pkUser, pwVert, {148, 130}, boxes);
        return path;
    }
    // A blue label of `kind`, 120 × 120 mm with a 37 mm hole, with a red line in its ring.
    QString cdLabel(LabelKind kind = lkCD)
    {
        auto d = test::makeLabel({kind, 120, 120, 37, bfSolid, clBlue});
        // At 96 pixels per inch the label is about 453 pixels across, so y = 227 is its middle.
        // The hole then starts near x = 157, which leaves the line from 20 to 60 wholly on the
        // ring.
        test::addLine(*d, {20, 227}, {60, 227}, clRed, 2);
        // The kind is part of the name, so a ring and a rectangular label made in one test are two
        // files; asking twice for the same kind writes the same file again.
        return test::writeLabel(dir, QStringLiteral("label%1.vrx").arg(kind), *d);
    }
    // The conversion matters: boundsWhere reads each scan line as an array of QRgb, which needs 32
    // bits per pixel. A file that cannot be read gives a null image.
    QImage png(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }
    QTemporaryDir dir;
};

TEST_F(PrintTool, PdfRenderedBackShowsThePageOfThePngOfTheSameOptions)
{
    if (const QString why = test::pdfRenderingMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString in = layout();
    const QString pngPath = dir.filePath(QStringLiteral("page.png")), pdfPath = dir.filePath(QStringLiteral("page.pdf"));
    // Sizes are cut, not rounded: 148 mm at 150 pixels per inch is 874.02 and 130 mm is 767.7,
    // giving 874 × 767. A scale of 50 doubles the page to 1748.03 × 1535.4, from which the offsets
    // are then taken.
    const struct {
        QStringList options;
        QSize page;  // the raster page: 148 × 130 mm at 150 pixels per inch, less the offsets, by the scale
    } cases[] = {{{}, {874, 767}},
                 {{QStringLiteral("--offset"), QStringLiteral("30,40"), QStringLiteral("--scale"), QStringLiteral("50")},
                  {1748 - 30, 1535 - 40}}};
    for (const auto& c : cases) {
        const std::string name = c.options.join(' ').toStdString();
        // The same options go to both outputs, and the extension alone picks the format. Both
        // files are written again for the second case, so after the loop they hold the page with
        // the offset and the scale.
        for (const QString& out : {pngPath, pdfPath}) {
            const ToolRun r = tool(QStringList{QStringLiteral("print"), in, QStringLiteral("-o"), out, QStringLiteral("--ppi"),
                                               QStringLiteral("150")} +
                                   c.options);
            ASSERT_EQ(r.code, 0) << name << ": " << r.err.toStdString();
        }
        const QImage raster = png(pngPath), back = test::renderedPdfPage(pdfPath, 150);
        EXPECT_EQ(raster.size(), c.page) << name;
        // One pixel of difference is allowed here and for the edges below, since the PDF page has
        // been through a second renderer with its own rounding.
        EXPECT_NEAR(back.width(), raster.width(), 1) << name;
        EXPECT_NEAR(back.height(), raster.height(), 1) << name;
        for (Color c : {clRed, clBlue, clGreen}) {
            const QRect a = boundsNear(raster, c), b = boundsNear(back, c);
            // Without this check a colour missing from both pages would pass, because two null
            // rectangles have equal edges.
            ASSERT_FALSE(a.isNull()) << name << " " << c;
            EXPECT_NEAR(b.left(), a.left(), 1) << name << " " << c;
            EXPECT_NEAR(b.top(), a.top(), 1) << name << " " << c;
            EXPECT_NEAR(b.right(), a.right(), 1) << name << " " << c;
            EXPECT_NEAR(b.bottom(), a.bottom(), 1) << name << " " << c;
        }
    }
    // The red label at 5 × 7 mm, 40 mm wide.
    const QImage raster = png(pngPath);
    // The page left from the last case has scale 50: 5 mm is 29.53 pixels, doubled 59.06, and 7 mm
    // is 41.34, doubled 82.68. Cut to 59 and 82, they lose the offsets 30 and 40.
    EXPECT_EQ(boundsNear(raster, clRed).topLeft(), QPoint(59 - 30, 82 - 40));
    // 40 mm is 236.2 pixels at 150 per inch, doubled by the scale to 472.4.
    EXPECT_EQ(boundsNear(raster, clRed).width(), 472);
}

TEST_F(PrintTool, PdfAndPngRefuseTheSameOptions)
{
    const QString in = layout();
    // The messages looked for say "outside the sheet" and "too large". An offset of 100000 pixels
    // leaves nothing of the sheet, and a scale of 1 enlarges the page a hundredfold in each
    // direction.
    const struct {
        QStringList options;
        QString says;
    } cases[] = {{{QStringLiteral("--offset"), QStringLiteral("100000,0")}, QStringLiteral("用紙の外")},
                 {{QStringLiteral("--scale"), QStringLiteral("1")}, QStringLiteral("大きすぎます")}};
    for (const auto& c : cases) {
        for (const char* extension : {"png", "pdf"}) {
            const QString out = dir.filePath(QStringLiteral("refused.") + QLatin1String(extension));
            const ToolRun r = tool(QStringList{QStringLiteral("print"), in, QStringLiteral("-o"), out} + c.options);
            // Exit code 1 stands for a job that was understood but refused; code 2, in other
            // tests, for a command line that is itself wrong.
            EXPECT_EQ(r.code, 1) << extension << " " << c.options.join(' ').toStdString();
            EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.says)) << r.err.toStdString();
            EXPECT_FALSE(QFile::exists(out)) << extension;
        }
    }
}

TEST_F(PrintTool, OffsetsAndScaleMoveThePageAndABadScaleWritesNothing)
{
    const QString in = layout(), out = dir.filePath(QStringLiteral("page.png"));
    ToolRun r = tool({QStringLiteral("print"), in, QStringLiteral("-o"), out, QStringLiteral("--ppi"), QStringLiteral("100"),
                  QStringLiteral("--offset"), QStringLiteral("10,20"), QStringLiteral("--scale"), QStringLiteral("50")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 5 mm at 100 pixels per inch halved in scale: 39 pixels, less the offset.
    EXPECT_EQ(boundsNear(png(out), clRed).topLeft(), QPoint(39 - 10, 55 - 20));
    const QString refused = dir.filePath(QStringLiteral("refused.pdf"));
    // Zero and negative scales are numbers, so they end with code 1 and a message naming the scale
    // (拡大率), not with the code 2 of a malformed option.
    for (const char* scale : {"0", "-20"}) {
        r = tool({QStringLiteral("print"), in, QStringLiteral("-o"), refused, QStringLiteral("--scale"), QLatin1String(scale)});
        EXPECT_EQ(r.code, 1) << scale;
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("拡大率"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(refused));
    }
    // An extension that is neither PNG nor PDF counts as a wrong command line, hence code 2.
    r = tool({QStringLiteral("print"), in, QStringLiteral("-o"), dir.filePath(QStringLiteral("page.jpg"))});
    EXPECT_EQ(r.code, 2);
}

TEST_F(PrintTool, EveryCommandTakesOneRangeOfResolutionsAndNoUnknownOption)
{
    const QString layoutPath = layout(), label = cdLabel(), out = dir.filePath(QStringLiteral("out.png"));
    // info stands here twice because it takes both layouts and labels, and --ppi has to be checked
    // for either kind of file.
    const QStringList commands[] = {{QStringLiteral("info"), layoutPath},
                                    {QStringLiteral("info"), label},
                                    {QStringLiteral("render"), label, QStringLiteral("-o"), out},
                                    {QStringLiteral("print"), layoutPath, QStringLiteral("-o"), out},
                                    {QStringLiteral("easyprint"), label, QStringLiteral("-o"), out}};
    for (const QStringList& command : commands) {
        const std::string name = command.first().toStdString();
        // One below the range, one just above it and one that is no number; all three must give
        // the same message with the range in it.
        for (const char* refused : {"0", "9601", "abc"}) {
            const ToolRun r = tool(command + QStringList{QStringLiteral("--ppi"), QLatin1String(refused)});
            EXPECT_EQ(r.code, 2) << name << " --ppi " << refused;
            EXPECT_TRUE(r.err.contains("from 1 to 9600")) << name << ": " << r.err.toStdString();
        }
        // The largest is taken: what follows may find the label or the sheet too large at it.
        const ToolRun largest = tool(command + QStringList{QStringLiteral("--ppi"), QStringLiteral("9600")});
        EXPECT_NE(largest.code, 2) << name << ": " << largest.err.toStdString();
        // A plain resolution must succeed for the same command, which shows that the code 2 above
        // came from the value of --ppi and not from the rest of the arguments.
        const ToolRun fine = tool(command + QStringList{QStringLiteral("--ppi"), QStringLiteral("50")});
        EXPECT_EQ(fine.code, 0) << name << ": " << fine.err.toStdString();
    }
    const ToolRun bogus = tool({QStringLiteral("info"), layoutPath, QStringLiteral("--bogus")});
    EXPECT_EQ(bogus.code, 2);
    // The option is refused before any of the layout's description is written, so a script reading
    // the output never gets half an answer.
    EXPECT_TRUE(bogus.out.isEmpty());
    EXPECT_TRUE(bogus.err.contains("--bogus")) << bogus.err.toStdString();
}

TEST_F(PrintTool, ALayoutWithNothingToPrintIsRefusedWithoutAPage)
{
    // The first box never has a label loaded, while the second holds a red one well inside the A4
    // sheet. The print is still expected to be refused, so a single box without a label is enough.
    test::Placements boxes;
    boxes.push_back(std::make_unique<TPendraBox>());
    boxes.push_back(test::placement(dir, *test::makeLabel({lkRect, 40, 25, 5, bfSolid, clRed}), 10, 10));
    const QString in = dir.filePath(QStringLiteral("empty.vpf"));
    SaveLayoutFile(in, pkA4, pwVert, {210, 297}, boxes);
    for (const char* name : {"page.png", "page.pdf"}) {
        const QString out = dir.filePath(QLatin1String(name));
        const ToolRun r = tool({QStringLiteral("print"), in, QStringLiteral("-o"), out});
        EXPECT_EQ(r.code, 1) << name;
        // The message has several lines parted by CR LF; just the first is compared, so the check
        // does not depend on how the tool prints the line breaks.
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(nothingToPrintMessage().section(QStringLiteral("\r\n"), 0, 0)))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << name;
    }
}

TEST_F(PrintTool, TheOutputsExtensionIsTakenWhateverItsCase)
{
    for (const char* name : {"page.PNG", "page.Pdf"}) {
        const QString out = dir.filePath(QLatin1String(name));
        const ToolRun r = tool({QStringLiteral("print"), layout(), QStringLiteral("-o"), out, QStringLiteral("--ppi"),
                                QStringLiteral("50")});
        ASSERT_EQ(r.code, 0) << name << ": " << r.err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first four bytes show which format was really written, whatever the name says: a PNG
        // file starts with the byte 0x89 and "PNG", a PDF file with "%PDF".
        EXPECT_TRUE(f.read(4) == (QByteArray(name).endsWith("PNG") ? QByteArray("\x89PNG") : QByteArray("%PDF"))) << name;
    }
}

TEST_F(PrintTool, InfoOfALayoutShowsTheSheetAndEveryPlacementWithItsLabel)
{
    const ToolRun r = tool({QStringLiteral("info"), layout()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Output that is not valid JSON gives an empty object here, whose values read as 0, so the
    // checks below would fail rather than crash.
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o[QStringLiteral("PaperKind")].toInt(), pkUser);
    EXPECT_EQ(o[QStringLiteral("Orientation")].toInt(), 1);
    EXPECT_EQ(o[QStringLiteral("SheetWidthMm")].toInt(), 148);
    EXPECT_EQ(o[QStringLiteral("SheetHeightMm")].toInt(), 130);
    const QJsonArray placements = o[QStringLiteral("Placements")].toArray();
    ASSERT_EQ(placements.size(), 3);
    // Placements come in the order in which layout() added them, so index 1 is the blue CD label
    // of 60 × 60 mm at 60, 10 mm with the size 20.
    const QJsonObject cd = placements[1].toObject();
    EXPECT_EQ(cd[QStringLiteral("TrueLeft")].toInt(), 60);
    EXPECT_EQ(cd[QStringLiteral("TrueTop")].toInt(), 10);
    EXPECT_EQ(cd[QStringLiteral("TrueWidth")].toInt(), 60);
    EXPECT_EQ(cd[QStringLiteral("TrueHeight")].toInt(), 60);
    EXPECT_EQ(cd[QStringLiteral("TrueSize")].toInt(), 20);
    EXPECT_EQ(cd[QStringLiteral("PntFlg")], QJsonValue(true));
    EXPECT_EQ(cd[QStringLiteral("Kind")].toInt(), lkCD);
    EXPECT_EQ(cd[QStringLiteral("BackFill")].toInt(), bfSolid);
    EXPECT_EQ(cd[QStringLiteral("BackColor1")].toInt(), clBlue);
    // layout() gives one colour, and a solid background reports it as both of its colours.
    EXPECT_EQ(cd[QStringLiteral("BackColor2")].toInt(), clBlue);
    const QJsonArray items = cd[QStringLiteral("Items")].toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject()[QStringLiteral("Class")].toString(), QStringLiteral("TLineItem"));
    EXPECT_EQ(items[0].toObject()[QStringLiteral("EndPoint")].toArray(), (QJsonArray{3, 2}));
}

TEST_F(PrintTool, ImportWritesFiveLayoutsAndInfoTellsTheTwoSettingsFilesApart)
{
    // Builds a first-generation settings file by hand: 148 bytes that stay zero, then five
    // presets, each a length of four bytes, the name and 16 integers. With one name set the file
    // is 148 + 73 + 4 × 68 = 493 bytes long.
    QByteArray old(148, '\0');
    for (int preset = 0; preset < 5; ++preset) {
        // The literal is split because D is a hexadecimal digit and would otherwise be read as
        // part of the escape. The name is stored as its count 4 and "Disc", five bytes, so the
        // length written before it is 5.
        const QByteArray name = preset == 0 ? QByteArray("\x04" "Disc", 5) : QByteArray();
        old += QByteArray(1, char(name.size())) + QByteArray(3, '\0') + name;
        // Tenths of a millimetre as left, top, right, bottom: the upper ring from 80, 230 to 1280,
        // 1430 is 120 mm wide at 8, 23 mm, and the lower one ends at 2700.
        const int32_t values[16] = {80, 230, 1280, 1430, 0, 0, 0, 0, 80, 1500, 1280, 2700, 0, 0, 0, 0};
        old += QByteArray(reinterpret_cast<const char*>(values), sizeof values);
    }
    const QString oldPath = dir.filePath(QStringLiteral("old.opt")), folder = dir.filePath(QStringLiteral("out"));
    QFile f(oldPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    ASSERT_TRUE(QDir().mkpath(folder));
    ToolRun r = tool({QStringLiteral("import"), oldPath, QStringLiteral("-o"), folder});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A preset without a name is called User and its number counted from 1, so the four unnamed
    // ones become User2 to User5.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Disc.vpf", "User2.vpf", "User3.vpf", "User4.vpf", "User5.vpf"}));
    r = tool({QStringLiteral("info"), QDir(folder).filePath(QStringLiteral("Disc.vpf"))});
    const QJsonObject upper = QJsonDocument::fromJson(r.out).object()[QStringLiteral("Placements")].toArray()[0].toObject();
    EXPECT_EQ(upper[QStringLiteral("TrueLeft")].toInt(), 8);
    EXPECT_EQ(upper[QStringLiteral("TrueTop")].toInt(), 23);
    EXPECT_EQ(upper[QStringLiteral("TrueWidth")].toInt(), 120);
    // The settings file holds positions but no labels, so an imported placement has this flag off;
    // in a layout with labels loaded it is on.
    EXPECT_EQ(upper[QStringLiteral("PntFlg")], QJsonValue(false));

    r = tool({QStringLiteral("info"), oldPath});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject first = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(first[QStringLiteral("FirstGeneration")], QJsonValue(true));
    const QJsonObject disc = first[QStringLiteral("Presets")].toArray()[0].toObject();
    EXPECT_EQ(disc[QStringLiteral("Name")].toString(), QStringLiteral("Disc"));
    // info on the old file shows the distance as stored, in tenths of a millimetre, while the
    // imported layout above is in whole millimetres.
    EXPECT_EQ(disc[QStringLiteral("Lower")].toObject()[QStringLiteral("Bottom")].toInt(), 2700);
    // The editor's own settings file: at most 100 bytes.
    const QString own = dir.filePath(QStringLiteral("pendra.opt"));
    QFile g(own);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(100, '\0'));
    g.close();
    r = tool({QStringLiteral("info"), own});
    EXPECT_TRUE(QJsonDocument::fromJson(r.out).object().contains(QStringLiteral("UndoDepth")));
    // Both settings files end in .opt, so the tool has to judge by the content; import must turn
    // down the editor's own file.
    r = tool({QStringLiteral("import"), own, QStringLiteral("-o"), folder});
    EXPECT_EQ(r.code, 1);
}

TEST_F(PrintTool, EasyPrintToPdfPlacesBothRingsWithinAPixelOfTheRasterPage)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (Debian poppler-utils) is not installed";
    const QString in = cdLabel(), presets = dir.filePath(QStringLiteral("defaults.dat"));
    // The presets are written out and named on the command line, so the distances checked at the
    // end come from this file.
    savePresetsFile(presets, DefaultPresets());
    const QString pngPath = dir.filePath(QStringLiteral("page.png")), pdfPath = dir.filePath(QStringLiteral("page.pdf"));
    for (const QString& out : {pngPath, pdfPath}) {
        const ToolRun r = tool({QStringLiteral("easyprint"), in, QStringLiteral("-o"), out, QStringLiteral("--ppi"),
                                QStringLiteral("100"), QStringLiteral("--paper"), QStringLiteral("A4"),
                                QStringLiteral("--presets"), presets});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    // Smoothing is turned off for text and for shapes, so edges keep their full colours and can be
    // compared to the pixel. pdftoppm adds the page number to the name it is given, hence
    // back-1.png below.
    const ToolRun r = run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-aa"),
                                 QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdfPath,
                                 dir.filePath(QStringLiteral("back"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage raster = png(pngPath), back = png(dir.filePath(QStringLiteral("back-1.png")));
    // A4 at 100 pixels per inch.
    EXPECT_EQ(raster.size(), QSize(826, 1169));
    // The raster page is cut from 826.8 × 1169.3 pixels, while pdftoppm rounds in its own way, so
    // the sizes get more room than the edges.
    EXPECT_NEAR(back.width(), raster.width(), 3);
    EXPECT_NEAR(back.height(), raster.height(), 3);
    // Both rings have the same colours, so bounds over the whole page would span the two. The
    // upper ring ends near row 563 and the lower starts at 594, so a cut at row 584 parts them.
    for (const int half : {0, 1}) {
        const QRect rows(0, half * 584, raster.width(), 584);
        for (Color c : {clBlue, clRed}) {
            const QRect a = boundsNear(raster.copy(rows), c), b = boundsNear(back.copy(rows), c);
            ASSERT_FALSE(a.isNull()) << c << " " << half;
            EXPECT_NEAR(b.left(), a.left(), 1) << c << " " << half;
            EXPECT_NEAR(b.top(), a.top(), 1) << c << " " << half;
            EXPECT_NEAR(b.right(), a.right(), 1) << c << " " << half;
            EXPECT_NEAR(b.bottom(), a.bottom(), 1) << c << " " << half;
        }
    }
    // The defaults: the upper ring at 8, 23 mm, the lower at 80, 151 mm.
    EXPECT_EQ(boundsNear(raster.copy(0, 0, 826, 584), clBlue).topLeft(), QPoint(31, 90));
    // 80 mm is 314.96 pixels and 151 mm is 594.5, cut to 314 and 594; the copy starts at row 584,
    // so that much is taken off the top.
    EXPECT_EQ(boundsNear(raster.copy(0, 584, 826, 585), clBlue).topLeft(), QPoint(314, 594 - 584));
}

TEST_F(PrintTool, EasyPrintTakesAPresetOfItsFileAndRefusesWhatItCannotPrint)
{
    PresetLines presets = DefaultPresets();
    presets[16] = "40";  // User4's upper left and top
    presets[17] = "50";
    // This entry belongs to the same preset but is not needed for the upper ring: the first run
    // below, with --position upper, succeeds in spite of it, and the run without a position fails
    // on it.
    presets[18] = "abc";
    const QString presetsPath = dir.filePath(QStringLiteral("mine.dat")), out = dir.filePath(QStringLiteral("page.png"));
    savePresetsFile(presetsPath, presets);
    const QStringList common{QStringLiteral("easyprint"), cdLabel(), QStringLiteral("-o"), out,
                             QStringLiteral("--ppi"), QStringLiteral("100"), QStringLiteral("--presets"), presetsPath};
    ToolRun r = tool(common + QStringList{QStringLiteral("--preset"), QStringLiteral("4"), QStringLiteral("--position"),
                                         QStringLiteral("upper"), QStringLiteral("--paper"), QStringLiteral("postcard")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage page = png(out);
    // A postcard is 100 × 148 mm, 393.7 × 582.7 pixels before cutting. The ring at 40, 50 mm
    // starts at 157.5, 196.9 and runs past the right and bottom edges, so just its left and top
    // are checked.
    EXPECT_EQ(page.size(), QSize(393, 582));
    EXPECT_EQ(boundsNear(page, clBlue).topLeft(), QPoint(157, 196));
    // The refused runs write to the same path, so the page has to go first, or the checks that no
    // file exists would fail.
    ASSERT_TRUE(QFile::remove(out));

    // Values found wrong while working (a distance, the kind of label, a file that is not there)
    // give code 1; arguments outside what an option accepts give code 2 and a message naming the
    // option.
    const struct {
        const char* what;
        QStringList args;
        int code;
        QString says;
    } refused[] = {
        {"a distance that is no number", common + QStringList{QStringLiteral("--preset"), QStringLiteral("4")}, 1,
         QStringLiteral("'abc' は有効な整数値ではありません")},
        {"a rectangular label",
         {QStringLiteral("easyprint"), cdLabel(lkRect), QStringLiteral("-o"), out, QStringLiteral("--presets"), presetsPath},
         1, notCdLabelMessage()},
        {"a preset beyond 5", common + QStringList{QStringLiteral("--preset"), QStringLiteral("6")}, 2, QStringLiteral("--preset")},
        {"an unknown paper", common + QStringList{QStringLiteral("--paper"), QStringLiteral("A5")}, 2, QStringLiteral("--paper")},
        {"a missing presets file",
         {QStringLiteral("easyprint"), cdLabel(), QStringLiteral("-o"), out, QStringLiteral("--presets"), dir.filePath(QStringLiteral("none.dat"))},
         1, QStringLiteral("none.dat")},
    };
    for (const auto& c : refused) {
        r = tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.says)) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.what;
    }
}

}  // namespace
}  // namespace pendra
