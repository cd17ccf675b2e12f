/*
 * Moves label items and pictures through the system clipboard by format name. Writing replaces the
 * whole content with one format; reading asks the clipboard for its current data on each call. For
 * pictures, pictureFormat picks the first usable format offered, and GetPicture then decodes it
 * either as metafile bytes or as an image converted by Qt.
 */
#include "document/clipboard.h"

#include "platform/error.h"
#include "platform/metafile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <array>

namespace pendra {

namespace {

QString windowsFormat(const char* name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

// Indexed by item kind, so the order must follow the kind values. The names are what a copy and a
// later paste agree on.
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

bool isBitmapFormat(const QMimeData& data, const QString& format)
{
    // Metafile names such as "image/x-emf" also start with "image/", so they are excluded here to
    // keep their bytes from being read as a bitmap.
    return (format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive) ||
            format == QLatin1String("application/x-qt-image")) &&
           !isMetafileFormat(format) && data.hasImage();
}

QString pictureFormat(const QMimeData* data)
{
    if (!data)
        return {};
    // The offering program's order decides: a metafile listed before a bitmap wins, and the other
    // way round.
    for (const QString& format : data->formats())
        if (isMetafileFormat(format) || isBitmapFormat(*data, format))
            return format;
    return {};
}

// An enhanced or Windows metafile, with or without its placeable header.
Picture metafilePicture(const QByteArray& bytes)
{
    Picture picture;
    picture.setGraphic(Metafile::fromFile(bytes));
    return picture;
}

}  // namespace

QString ItemFormatName(int itemKind)
{
    // A kind outside 0 to 4 throws std::out_of_range; a negative one becomes a huge index and
    // throws too.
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
    // QByteArray copies the bytes here, so the caller may release its buffer after the call.
    data->setData(format, QByteArray(bytes, static_cast<qsizetype>(size)));
    clipboard_->setMimeData(data);  // the clipboard owns it from here and drops all else
}

void TZpClipbrd::GetFormatData(const QString& format, QByteArray& stream) const
{
    const QMimeData* data = clipboard_->mimeData();
    if (data && data->hasFormat(format))
        stream.append(data->data(format));
}

bool TZpClipbrd::HasFormat(const QString& format) const
{
    const QMimeData* data = clipboard_->mimeData();
    return data && data->hasFormat(format);
}

bool TZpClipbrd::HasPicture() const { return !pictureFormat(clipboard_->mimeData()).isEmpty(); }

bool TZpClipbrd::HasPasteableData() const
{
    for (std::size_t kind = 0; kind < itemFormats.size(); ++kind)
        if (HasFormat(ItemFormatName(static_cast<int>(kind))))
            return true;
    return HasPicture();
}

std::optional<Picture> TZpClipbrd::GetPicture() const
{
    const QMimeData* data = clipboard_->mimeData();
    // Null data gives an empty format, so the return below also protects the later uses of `data`.
    const QString format = pictureFormat(data);
    if (format.isEmpty())
        return std::nullopt;
    if (isMetafileFormat(format))
        return metafilePicture(data->data(format));
    // Qt hands over the image whichever bitmap format was matched; `format` only decided between
    // metafile and bitmap.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        throw PendraError(QStringLiteral("クリップボードの画像を読み込めません"));
    Picture picture;
    picture.setBitmap(Bitmap::fromImage(image, 24));
    return picture;
}

}  // namespace pendra
