/*
 * Turns SVG bytes into a placeable picture in two stages. ReadSvgDocument streams the XML from a
 * reader to a writer, copying what may stay and taking the size from the root element on the way.
 * ReadSvgPicture hands only that rewritten copy to the Qt renderer, settles a size in CSS pixels
 * and draws it onto an outline recording. If the recording turns out incomplete, the same renderer
 * draws again onto a bitmap. Failures found here leave as PendraError.
 */
#include "platform/svg_picture.h"

#include "platform/error.h"
#include "platform/metafile.h"
#include "platform/outline_recording.h"
#include "platform/raster_picture.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace pendra {

namespace {

// A side longer than this (about 26 m) is taken for a mistake.
constexpr double kLongestSide = 100000;
constexpr double kBitmapPixelsPerInch = 300;

[[noreturn]] void failInvalid(const QString& reason)
{
    throw PendraError(QStringLiteral("SVG 画像が不正です: %1").arg(reason));
}

// Pictures embedded in the document itself, which need nothing from outside.
bool embeddedPicture(QStringView reference)
{
    // The list is closed: "data:image/png;base64,..." matches, while "data:image/svg+xml,..." does
    // not, so a nested SVG cannot come in without passing through the rewriting.
    static const QRegularExpression kinds(QStringLiteral("^data:image/(png|jpeg|gif|webp)[;,]"),
                                          QRegularExpression::CaseInsensitiveOption);
    return kinds.match(reference.trimmed().toString()).hasMatch();
}

// References within the document ("#id") stay; an element may embed a raster picture.
bool keptReference(QStringView element, QStringView reference)
{
    // "#shade" stays on every element, but a data URI stays only on `image`; a `use` with one
    // loses its reference.
    return reference.trimmed().startsWith(QLatin1Char('#')) || (element == u"image" && embeddedPicture(reference));
}

bool leftOutElement(QStringView name) { return name == u"script" || name == u"foreignObject"; }

// A drawing's size in CSS pixels, when it is one a picture can have.
QSizeF requireSize(QSizeF pixels)
{
    // Written as a negated test so that NaN, for which each comparison is false, is refused along
    // with zero and negative sides.
    if (!(pixels.width() > 0 && pixels.height() > 0))
        failInvalid(QStringLiteral("大きさがありません"));
    if (pixels.width() > kLongestSide || pixels.height() > kLongestSide)
        throw PendraError(QStringLiteral("SVG 画像が大きすぎます（%1 × %2 ピクセル）。")
                              .arg(std::llround(pixels.width()))
                              .arg(std::llround(pixels.height())));
    return pixels;
}

// A length and its unit, in CSS pixels; nothing for a relative one (%, em, ex).
struct Length {
    double pixels = 0;
    bool absolute = false;  // in physical units (in, cm, mm, pt, pc)
};

// "2.54cm" gives 2.54 × 96 / 2.54 = 96 pixels, marked absolute; "96" and "96px" give the same
// pixels without the mark. A missing attribute arrives as empty text, fails the pattern and gives
// nothing, as does a negative length.
std::optional<Length> readLength(QStringView text)
{
    // An exponent needs digits after its "e", so "1e3" is a thousand, while "2em" is read as 2
    // with the unit "em", which the table below lacks.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*([a-zA-Z%]*)\\s*$"));
    const QRegularExpressionMatch m = form.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    static const std::pair<const char*, double> units[] = {
        {"", 1}, {"px", 1}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}, {"pt", 96.0 / 72}, {"pc", 16},
    };
    for (const auto& [name, perUnit] : units)
        if (unit == QLatin1String(name))
            return Length{value * perUnit, unit != u"" && unit != u"px"};
    return std::nullopt;
}

// The size of the root element: width and height, else the view box, in CSS pixels.
void readSize(const QXmlStreamAttributes& attributes, SvgDocument& document)
{
    const std::optional<Length> width = readLength(attributes.value(QStringLiteral("width")));
    const std::optional<Length> height = readLength(attributes.value(QStringLiteral("height")));
    QSizeF viewBox;
    const QStringList box = attributes.value(QStringLiteral("viewBox"))
                                .toString()
                                .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    // Only the third and fourth numbers matter, as the first two are the origin. Otherwise viewBox
    // keeps QSizeF's default of -1 × -1, which fails the tests for a positive side below.
    if (box.size() == 4)
        viewBox = QSizeF(box[2].toDouble(), box[3].toDouble());
    QSizeF pixels;
    // Two lengths win outright. With one, the view box supplies the proportions: width 200 with a
    // view box of 400 × 300 gives 200 × 300 / 400 = 150 for the height.
    if (width && height)
        pixels = QSizeF(width->pixels, height->pixels);
    else if (width && viewBox.width() > 0)
        pixels = QSizeF(width->pixels, width->pixels * viewBox.height() / viewBox.width());
    else if (height && viewBox.height() > 0)
        pixels = QSizeF(height->pixels * viewBox.width() / viewBox.height(), height->pixels);
    else
        pixels = viewBox;
    // Leaving here keeps document.pixels at its invalid default, which ReadSvgPicture recognises
    // with isEmpty().
    if (!(pixels.width() > 0 && pixels.height() > 0))
        return;  // the renderer's own size serves
    document.pixels = requireSize(pixels);
    // Both sides must be physical, since one alone does not fix a printed size. 210mm by 297mm
    // becomes about 793.7 × 1122.5 pixels, and so 8.27 × 11.69 inches.
    if (width && height && width->absolute && height->absolute)
        document.inches = pixels / 96;
}

void writeAttributes(QXmlStreamWriter& out, QStringView element, const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView name = a.name();
        if (name.startsWith(u"on", Qt::CaseInsensitive))
            continue;  // event handlers, which run scripts
        // The name carries no prefix, so this one test covers both `href` and `xlink:href`, and
        // `xml:base` as well.
        if ((name == u"href" || name == u"base") && !keptReference(element, a.value()))
            continue;
        out.writeAttribute(a);
    }
}

// Style sheets may import others.
QString withoutImports(QStringView css)
{
    // Cuts through the next semicolon, or to the end of the text if none follows: "@import
    // url(a.css); rect{}" leaves " rect{}".
    static const QRegularExpression imports(QStringLiteral("@import[^;]*;?"), QRegularExpression::CaseInsensitiveOption);
    return css.toString().remove(imports);
}

}  // namespace

SvgDocument ReadSvgDocument(const QByteArray& bytes)
{
    SvgDocument document;
    QXmlStreamReader in(bytes);
    QXmlStreamWriter out(&document.safe);
    int leftOutDepth = 0;  // inside an element left out with all it holds
    bool rootSeen = false;
    // Names of the elements written and not yet closed. The last one tells whether text belongs to
    // a style sheet.
    QStringList open;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Each start inside a left-out element counts too, so that the matching ends bring the
            // depth back to 0 only at the outer one: a `foreignObject` holding a `div` goes 1, 2,
            // 1, 0.
            if (leftOutDepth > 0 || leftOutElement(in.name())) {
                ++leftOutDepth;
                break;
            }
            if (!rootSeen) {
                if (in.name() != u"svg")
                    failInvalid(QStringLiteral("SVG の文書ではありません"));
                rootSeen = true;
                // Only the root is measured; an `svg` nested deeper is copied like any other
                // element.
                readSize(in.attributes(), document);
            }
            out.writeStartElement(in.namespaceUri().toString(), in.name().toString());
            // Declared before the attributes are written, so that a prefixed attribute finds its
            // namespace known and the writer need not invent a prefix.
            for (const QXmlStreamNamespaceDeclaration& ns : in.namespaceDeclarations()) {
                if (ns.prefix().isEmpty())
                    out.writeDefaultNamespace(ns.namespaceUri().toString());
                else
                    out.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            }
            writeAttributes(out, in.name(), in.attributes());
            open << in.name().toString();
            break;
        }
        case QXmlStreamReader::EndElement:
            if (leftOutDepth > 0) {
                --leftOutDepth;
                break;
            }
            out.writeEndElement();
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // The test for an empty list must come first, because open.last() needs an element.
            if (leftOutDepth == 0 && !open.isEmpty())
                out.writeCharacters(open.last() == u"style" ? withoutImports(in.text()) : in.text().toString());
            break;
        default:
            // The document type and its entities, processing instructions (style sheets
            // among them), comments and unresolved entities are left out.
            break;
        }
    }
    // An error also ends the loop, through atEnd(), so it has to be told apart here from a
    // finished document. Malformed XML inside a left-out element fails as well.
    if (in.hasError())
        failInvalid(QStringLiteral("%1 行目が XML として読めません").arg(in.lineNumber()));
    // Reached when the root itself is a left-out element, since that one never gets to the check
    // of the root's name.
    if (!rootSeen)
        failInvalid(QStringLiteral("SVG の文書ではありません"));
    return document;
}

// The corner matters only to the bitmap route; the metafile route returns without using it.
LoadedPicture ReadSvgPicture(const QByteArray& bytes, std::optional<PictureCorner> corner)
{
    const SvgDocument document = ReadSvgDocument(bytes);
    QSvgRenderer renderer;
    if (!renderer.load(document.safe) || !renderer.isValid())
        failInvalid(QStringLiteral("描画できません"));
    // The check is repeated because the renderer's default size has not passed through it and may
    // be empty or too large.
    const QSizeF pixels = requireSize(document.pixels.isEmpty() ? QSizeF(renderer.defaultSize()) : document.pixels);

    LoadedPicture loaded;
    // A side of 0.3 pixels would round to 0, so each is held at 1 or more.
    loaded.pixelSize = QSize(std::max(1, static_cast<int>(std::lround(pixels.width()))),
                             std::max(1, static_cast<int>(std::lround(pixels.height()))));
    loaded.inches = document.inches;

    // Rounded up so that a width of 100.2 gets 101 columns and its last fraction is not cut off;
    // the drawing itself keeps its exact size.
    OutlineRecording recording(QSize(static_cast<int>(std::ceil(pixels.width())), static_cast<int>(std::ceil(pixels.height()))));
    {
        // The painter's scope ends before complete() is asked, so that painting has finished by
        // then.
        QPainter painter(&recording);
        renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
    }
    if (recording.complete()) {
        // 96 pixels become 25.4, one inch in millimetres.
        loaded.picture.setGraphic(Metafile::fromFile(recording.enhancedMetafile(pixels * 25.4 / 96)));
        return loaded;
    }

    // At 300 pixels per inch, or as many as the largest picture allows.
    double scale = kBitmapPixelsPerInch / 96;
    // The scale starts at 300 / 96 = 3.125, so 800 × 600 would become 2500 × 1875, or 4,687,500
    // pixels.
    const double area = pixels.width() * scale * pixels.height() * scale;
    // The scale acts on both sides, hence the root: four times the permitted area halves it.
    if (area > static_cast<double>(kMostPicturePixels))
        scale *= std::sqrt(static_cast<double>(kMostPicturePixels) / area);
    // Truncated, so that rounding up cannot carry the area back over the limit.
    const QSize size(std::max(1, static_cast<int>(pixels.width() * scale)),
                     std::max(1, static_cast<int>(pixels.height() * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw PendraError(QStringLiteral("SVG 画像が大きすぎて描けません"));
    // A new QImage holds undefined pixels, which would show wherever the drawing paints nothing.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    LoadedPicture bitmap = ConvertedPicture(image, corner);
    // The bitmap has more pixels than the drawing has CSS pixels, so the drawing's own size and
    // inches are put back: an 800 × 600 drawing still reports 800 × 600.
    bitmap.pixelSize = loaded.pixelSize;
    bitmap.inches = loaded.inches;
    return bitmap;
}

}  // namespace pendra
