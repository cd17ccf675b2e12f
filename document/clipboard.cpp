/*
 * Exchanges item data and pictures with the clipboard. HasPicture() and GetPicture() both rely on
 * pictureOffer(), so the test for a picture and the loading of it choose the same format as long
 * as the clipboard does not change in between. The choice does not decode the picture, so
 * GetPicture() can still throw after HasPicture() said yes.
 */
#include "document/clipboard.h"

#include "platform/error.h"
#include "platform/picture_signature.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <array>

namespace pendra {

namespace {

QString windowsFormat(const char* name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

// Indexed by item kind through ItemFormatName(), so the order matters: kind 1 is the line format.
// Copy and paste match these names as text, and a changed one no longer finds data copied under
// the old name.
const std::array<const char*, 5> itemFormats = {
    "Pendra ImageItem Data format", "Pendra LineItem Data format", "Pendra ShapeItem Data format",
    "Pendra TextItem Data format", "Pendra TextListItem Data format"};

// Metafiles as other programs name them on the clipboard.
bool isMetafileFormat(const QString& format)
{
    static const QStringList names = {QStringLiteral("image/x-emf"),  QStringLiteral("image/emf"),
                                      QStringLiteral("image/x-wmf"),  QStringLiteral("image/wmf"),
                                      windowsFormat("Enhanced Metafile"), windowsFormat("Windows Metafile")};
    return names.contains(format, Qt::CaseInsensitive);
}

// The picture file kind that a format names by its subtype ("image/png", "image/svg+xml",
// "image/x-inkscape-svg", "image/x-bmp"), read from the bytes as a file of that kind.
PictureKind encodedKind(const QString& format)
{
    if (!format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        return PictureKind::Unknown;
    QString subtype = format.mid(6).toLower();
    // SVG is matched by its ending because cutting "x-" from "x-inkscape-svg" would leave
    // "inkscape-svg", which is no file extension. For "x-bmp" the cut gives "bmp".
    if (subtype.endsWith(QLatin1String("svg")) || subtype.endsWith(QLatin1String("svg+xml")))
        return PictureKind::Svg;
    if (subtype.startsWith(QLatin1String("x-")))
        subtype = subtype.mid(2);
    return PictureKindOfExtension(subtype);
}

// The first local file of a file list, when it is a picture by its extension.
QString pictureInFileList(const QMimeData& data, const QString& format)
{
    // Only the first entry counts: when it is not local, or not a picture, later files in the list
    // are not looked at.
    if (format != QLatin1String("text/uri-list") || data.urls().isEmpty() || !data.urls().first().isLocalFile())
        return {};
    const QString path = data.urls().first().toLocalFile();
    return PictureKindOfExtension(QFileInfo(path).suffix()) == PictureKind::Unknown ? QString() : path;
}

enum class Offer : uint8_t { None, Metafile, Encoded, Image, FileList };

// The first format, in the clipboard's own order, that holds a picture, judged by its
// name alone (the data of another program's clipboard crosses only when it is read).
std::pair<Offer, QString> pictureOffer(const QMimeData* data)
{
    if (!data)
        return {Offer::None, {}};
    for (const QString& format : data->formats()) {
        // Metafiles are tested first because names such as "image/x-emf" also begin with "image/"
        // and could be taken by a later test.
        if (isMetafileFormat(format))
            return {Offer::Metafile, format};
        if (encodedKind(format) != PictureKind::Unknown)
            return {Offer::Encoded, format};
        // What remains are image types without a known file kind and Qt's own image format; these
        // count only if Qt reports that it can supply an image.
        if ((format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive) ||
             format == QLatin1String("application/x-qt-image")) &&
            data->hasImage())
            return {Offer::Image, format};
        if (!pictureInFileList(*data, format).isEmpty())
            return {Offer::FileList, format};
    }
    return {Offer::None, {}};
}

}  // namespace

QString ItemFormatName(int itemKind)
{
    // at() throws std::out_of_range for an unknown kind, also for a negative one, which the cast
    // turns into a huge index.
    return windowsFormat(itemFormats.at(static_cast<std::size_t>(itemKind)));
}

TZpClipbrd::TZpClipbrd() : clipboard_(QGuiApplication::clipboard())
{
    if (!clipboard_)
        throw PendraError(QStringLiteral("クリップボードを開けません"));
}

void TZpClipbrd::PutFormatData(const QString& format, const char* bytes, std::size_t size)
{
    auto* data = new QMimeData;
    // QByteArray copies the bytes, so the caller may release its buffer after the call.
    data->setData(format, QByteArray(bytes, static_cast<qsizetype>(size)));
    clipboard_->setMimeData(data);  // the clipboard owns it from here and drops all else
}

void TZpClipbrd::GetFormatData(const QString& format, QByteArray& stream) const
{
    const QMimeData* data = clipboard_->mimeData();
    // Appends to what `stream` already holds. A missing format leaves it unchanged, so a caller
    // that must tell missing from empty asks HasFormat().
    if (data && data->hasFormat(format))
        stream.append(data->data(format));
}

bool TZpClipbrd::HasFormat(const QString& format) const
{
    const QMimeData* data = clipboard_->mimeData();
    return data && data->hasFormat(format);
}

bool TZpClipbrd::HasPicture() const { return pictureOffer(clipboard_->mimeData()).first != Offer::None; }

bool TZpClipbrd::HasPasteableData() const
{
    for (std::size_t kind = 0; kind < itemFormats.size(); ++kind)
        if (HasFormat(ItemFormatName(static_cast<int>(kind))))
            return true;
    return HasPicture();
}

std::optional<LoadedPicture> TZpClipbrd::GetPicture() const
{
    const QMimeData* data = clipboard_->mimeData();
    const auto [offer, format] = pictureOffer(data);
    switch (offer) {
    // This also covers a null `data`, for which pictureOffer() gives None, so the cases below can
    // use the pointer.
    case Offer::None: return std::nullopt;
    case Offer::Metafile: return LoadPicture(data->data(format), QStringLiteral("emf"));
    case Offer::Encoded: {
        // "image/svg+xml" must become "svg", as its subtype is not a file extension; for
        // "image/png" the part after the slash serves as it is.
        const QString suffix = encodedKind(format) == PictureKind::Svg ? QStringLiteral("svg") : format.section('/', 1);
        return LoadPicture(data->data(format), suffix);
    }
    case Offer::FileList: return LoadPictureFile(pictureInFileList(*data, format));
    case Offer::Image: break;
    }
    // An offered image may still fail to convert and come out null; that is reported as an error,
    // unlike a clipboard with no picture, which gives nullopt.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        throw PendraError(QStringLiteral("クリップボードの画像を読み込めません"));
    return ConvertedPicture(image);
}

}  // namespace pendra
