/*
 * Reworks a PDF held in memory with qpdf: the page boxes get an exact size, composite fonts take
 * the subset name from their descriptor, and the result is written to new bytes. The edits go
 * through object handles that share the loaded document, so they must all be made before the
 * writer runs.
 */
#include "printing/pdf_finishing.h"

#include "platform/error.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <string>

namespace pendra {

namespace {

// A box as wide and high as `size`, from the top-left corner of `box`.
void resizeFromTopLeft(QPDFObjectHandle page, const char* key, QSizeF size)
{
    QPDFObjectHandle box = page.getKey(key);
    // A box the page lacks comes back as null and is skipped, so none is added.
    if (!box.isRectangle())
        return;
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    // PDF y runs upwards, so the top is the larger y. With a box of 0 0 596 842 and a size of
    // 595.276 × 841.89, the result is 0 0.11 595.276 842.
    const double left = std::min(r.llx, r.urx), top = std::max(r.lly, r.ury);
    QPDFObjectHandle exact = QPDFObjectHandle::newArray();
    for (const double v : {left, top - size.height(), left + size.width(), top})
        exact.appendItem(QPDFObjectHandle::newReal(v, 3));
    page.replaceKey(key, exact);
}

// A subset's name as its descriptor gives it: six capitals, "+", the font's name.
bool isSubsetName(const std::string& name, const std::string& font)
{
    // getName() keeps the leading slash.
    if (name.size() != font.size() + 7 || name.compare(8, std::string::npos, font, 1, std::string::npos) != 0)
        return false;
    // With "/ABCDEF+Foo" and "/Foo" the lengths are 11 and 4; the capitals stand at 1 to 6, the
    // plus at 7 and the font's name from 8.
    for (std::size_t i = 1; i < 7; ++i)
        if (name[i] < 'A' || name[i] > 'Z')
            return false;
    return name[7] == '+';
}

// A composite font whose descendant's descriptor names a subset takes that name, and so
// does the descendant.
void tagSubset(QPDFObjectHandle font)
{
    if (!font.isDictionaryOfType("/Font") || !font.getKey("/Subtype").isNameAndEquals("/Type0"))
        return;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    QPDFObjectHandle base = font.getKey("/BaseFont");
    if (!descendants.isArray() || descendants.getArrayNItems() != 1 || !base.isName())
        return;
    QPDFObjectHandle descendant = descendants.getArrayItem(0);
    QPDFObjectHandle descriptor = descendant.getKey("/FontDescriptor");
    QPDFObjectHandle tagged = descriptor.isDictionary() ? descriptor.getKey("/FontName") : QPDFObjectHandle();
    // Without a descriptor the handle is uninitialized, which is no name either. A font already
    // renamed stops here too, since its name is no longer seven characters shorter.
    if (!tagged.isName() || !isSubsetName(tagged.getName(), base.getName()))
        return;
    font.replaceKey("/BaseFont", QPDFObjectHandle::newName(tagged.getName()));
    if (descendant.getKey("/BaseFont").isName())
        descendant.replaceKey("/BaseFont", QPDFObjectHandle::newName(tagged.getName()));
}

}  // namespace

QByteArray FinishPdf(const QByteArray& pdf, QSizeF pagePoints)
{
    try {
        QPDF file;
        file.setSuppressWarnings(true);
        // Without recovery a damaged file throws instead of being rebuilt by guesswork.
        file.setAttemptRecovery(false);
        // qpdf reads from this buffer without copying it, so `pdf` must stay alive as long as
        // `file`.
        file.processMemoryFile("page", pdf.constData(), static_cast<size_t>(pdf.size()));
        for (QPDFObjectHandle page : file.getAllPages())
            for (const char* key : {"/MediaBox", "/CropBox", "/TrimBox", "/BleedBox", "/ArtBox"})
                resizeFromTopLeft(page, key, pagePoints);
        for (QPDFObjectHandle object : file.getAllObjects())
            tagSubset(object);
        QPDFWriter writer(file);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        // Copies the bytes, since the buffer is released on return.
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), static_cast<qsizetype>(out->getSize()));
    } catch (const std::exception& e) {
        throw PendraError(QStringLiteral("PDF ファイルを仕上げられません: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

}  // namespace pendra
