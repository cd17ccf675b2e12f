// pendra-tool info LABEL.vrx|LABEL.vrf [--ppi N]: the document as read, with the stored
// field and property names; values as stored (nothing is rendered).
#include "app/tool_label_info.h"

#include "app/tool_command.h"
#include "app/tool_label_load.h"
#include "document/item_properties.h"
#include "platform/sjis.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pendra::tool {
namespace {

// Layer names and text properties are held as Shift-JIS bytes, so they are converted to Unicode
// here before they become JSON strings.
QJsonValue text(const std::string& cp932) { return sjisToUnicode(cp932); }

// An empty picture still gets all four keys: Class becomes null and BitsPerPixel 0. The graphic is
// asked for its depth only when there is one.
QJsonValue pictureInfo(const Picture& picture)
{
    QJsonObject o;
    o[QStringLiteral("Class")] = picture.isEmpty() ? QJsonValue() : QJsonValue(QString::fromStdString(picture.className()));
    o[QStringLiteral("Width")] = picture.width();
    o[QStringLiteral("Height")] = picture.height();
    o[QStringLiteral("BitsPerPixel")] = picture.isEmpty() ? 0 : picture.graphic()->bitsPerPixel();
    return o;
}

// The property's kind picks the JSON form. A new kind that holds something other than an ordinal
// needs a case of its own, because the default reads it through ordinal().
QJsonValue propertyValue(const PropertyInfo& p, const TLabelItem& item)
{
    switch (p.kind) {
    case PropertyKind::Boolean: return p.ordinal(item) != 0;
    case PropertyKind::Set: {
        QJsonArray members;
        // Bit i of the ordinal stands for names[i]: an ordinal of 5 has bits 0 and 2 set and gives
        // the first and third names, 0 gives an empty array. Bits beyond the names are not
        // printed.
        for (std::size_t i = 0; i < p.names.size(); ++i)
            if (p.ordinal(item) & (1 << i))
                members.append(QString::fromLatin1(p.names[i]));
        return members;
    }
    case PropertyKind::String: return text(p.of<std::string>(item));
    case PropertyKind::Strings: {
        QJsonArray lines;
        for (const std::string& line : p.of<std::vector<std::string>>(item))
            lines.append(text(line));
        return lines;
    }
    case PropertyKind::PictureData: return pictureInfo(p.of<Picture>(item));
    case PropertyKind::BitmapData: {
        const auto& bitmap = p.of<Bitmap>(item);
        return QJsonObject{{QStringLiteral("Width"), bitmap.width()}, {QStringLiteral("Height"), bitmap.height()}};
    }
    // The remaining kinds come out as bare numbers, even where a reader might expect a name.
    default: return p.ordinal(item);
    }
}

QJsonArray point(const QPoint& p) { return QJsonArray{p.x(), p.y()}; }

// Layer and ItemKind come from the header, the class and the properties from the item itself, so
// the caller must pass a header and an item of the same index.
QJsonObject itemInfo(const ItemHeader& header, const TLabelItem& item)
{
    QJsonObject o;
    o[QStringLiteral("ItemKind")] = header.Kind;
    o[QStringLiteral("Class")] = QString::fromLatin1(item.ClassName());
    o[QStringLiteral("Layer")] = header.Layer;
    for (const PropertyInfo& p : ItemProperties(item.Kind())) {
        // "Font.Height" goes into the object "Font"; the defined properties "Lines.Strings",
        // "Picture.Data" and "Image.Data" stand for their owner.
        const QString name = QString::fromLatin1(p.name);
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot < 0 || p.kind == PropertyKind::Strings || p.kind == PropertyKind::PictureData ||
            p.kind == PropertyKind::BitmapData) {
            // A name without a dot is its own key; "Lines.Strings" has its dot at 5 and is stored
            // under "Lines".
            o[dot < 0 ? name : name.left(dot)] = propertyValue(p, item);
        } else {
            // toObject() returns a copy, so the changed object has to be put back below or the
            // property is lost. For the first "Font." property the key does not exist yet and the
            // copy starts empty; later ones add to what is there.
            QJsonObject owner = o[name.left(dot)].toObject();
            owner[name.mid(dot + 1)] = propertyValue(p, item);
            o[name.left(dot)] = owner;
        }
    }
    // These values are read straight from the item classes, not through ItemProperties. For an
    // item of another class the cast gives null and the keys are left out.
    if (auto* image = dynamic_cast<const TImageItem*>(&item))
        o[QStringLiteral("FormatCode")] = static_cast<int>(image->FormatCode);
    if (auto* line = dynamic_cast<const TLineItem*>(&item)) {
        o[QStringLiteral("StartPoint")] = point(line->StartPoint);
        o[QStringLiteral("EndPoint")] = point(line->EndPoint);
    }
    return o;
}

}  // namespace

// Items keep the document's order, so an array index in the output is the item's index in the
// document. The function stands outside the unnamed namespace because its header declares it for
// other files.
QJsonArray labelItemsInfo(const LabelDocument& document)
{
    QJsonArray items;
    for (int i = 0; i < document.ItemCount(); ++i)
        items.append(itemInfo(document.Header(i), document.Item(i)));
    return items;
}

namespace {

QJsonValue readLabelInfo(const QString& path, const QStringList& options)
{
    // The option is read before the file, so a bad value throws without opening anything.
    const int ppi = ppiOption(options);
    LabelDocument document;
    // A refused file throws here, before any JSON is built, so standard output stays empty on
    // failure.
    loadLabel(document, path, ppi);
    QJsonObject o;
    o[QStringLiteral("Kind")] = document.Kind;
    o[QStringLiteral("LabelWidthMm")] = document.LabelWidthMm;
    o[QStringLiteral("LabelHeightMm")] = document.LabelHeightMm;
    o[QStringLiteral("InnerDiameterMm")] = document.InnerDiameterMm;
    o[QStringLiteral("LabelWidthPx")] = document.LabelWidthPx;
    o[QStringLiteral("LabelHeightPx")] = document.LabelHeightPx;
    o[QStringLiteral("InnerDiameterPx")] = document.InnerDiameterPx;
    o[QStringLiteral("BackFill")] = document.BackFill;
    o[QStringLiteral("BackColor1")] = document.BackColor1;
    o[QStringLiteral("BackColor2")] = document.BackColor2;
    QJsonArray layers;
    for (const Layer& layer : document.Layers)
        layers.append(QJsonObject{{QStringLiteral("Name"), text(layer.Name)}, {QStringLiteral("Visible"), layer.Visible}});
    o[QStringLiteral("Layers")] = layers;
    o[QStringLiteral("Items")] = labelItemsInfo(document);
    return o;
}

}  // namespace

// Both extensions share one reader, since loadLabel takes either generation. The two registrations
// must stay on separate lines: the macro builds the variable's name from the line number.
PENDRA_INFO_FORMAT(".vrx", readLabelInfo);
PENDRA_INFO_FORMAT(".vrf", readLabelInfo);

}  // namespace pendra::tool
