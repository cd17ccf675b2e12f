#pragma once
// Raw clipboard access for the item formats, and the pictures that other programs put on
// the clipboard. One object serves one transfer.
#include "platform/picture_file.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

class QClipboard;

namespace pendra {

// The clipboard formats of the five item kinds, by `ItemKind` value (0 image to 4
// multi-line text), named as Qt names a registered format on Windows, so that the same
// name reaches every running copy of the program.
QString ItemFormatName(int itemKind);

class TZpClipbrd {
public:
    TZpClipbrd();

    // Empties the clipboard and leaves `size` bytes under `format` as its only content.
    void PutFormatData(const QString& format, const char* bytes, std::size_t size);
    // Appends the block of `format` to `stream`; does nothing when there is none.
    void GetFormatData(const QString& format, QByteArray& stream) const;
    bool HasFormat(const QString& format) const;

    // True when one of the item formats or a picture format is offered.
    bool HasPasteableData() const;
    bool HasPicture() const;
    // The first picture format offered, in the clipboard's own order: a metafile, a
    // picture file's bytes (PNG, SVG, JPEG, ... converted as a file of its kind is), a file
    // list whose first file is a picture, or an image Qt decodes. Empty when there is
    // none; fails with a PendraError when the data cannot be read as a picture.
    std::optional<LoadedPicture> GetPicture() const;

private:
    QClipboard* clipboard_;
};

}  // namespace pendra
