#include "platform/jpeg_codec.h"

#include "platform/error.h"
#include "platform/picture_limits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace pendra {

namespace {

// libjpeg reports errors through this manager: the message code is kept and control jumps
// back to the call that began the work, which releases libjpeg's state and then raises the
// error in C++ (no C++ object lives in a frame that is jumped over).
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int code = 0;
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* e = reinterpret_cast<ErrorManager*>(info->err);
    e->code = info->err->msg_code;
    std::longjmp(e->jump, 1);
}

// libjpeg's own messages are English: the user reads the reason in Japanese, by groups of
// codes that mean the same to someone who only has the file.
QString reason(int code)
{
    switch (code) {
    case JERR_NO_SOI:
        return QStringLiteral("JPEG ファイルではありません");
    case JERR_INPUT_EMPTY:
        return QStringLiteral("データが空です");
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF:
        return QStringLiteral("データが途中で終わっています");
    case JERR_EMPTY_IMAGE:
    case JERR_NO_IMAGE:
        return QStringLiteral("画像がありません");
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return QStringLiteral("画像が大きすぎます");
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return QStringLiteral("メモリが足りません");
    case JERR_ARITH_NOTIMPL:
    case JERR_BAD_PRECISION:
    case JERR_CCIR601_NOTIMPL:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_FRACT_SAMPLE_NOTIMPL:
    case JERR_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_SOF_UNSUPPORTED:
        return QStringLiteral("この形式の JPEG には対応していません");
    case JERR_BAD_HUFF_TABLE:
    case JERR_DHT_INDEX:
    case JERR_HUFF_CLEN_OVERFLOW:
    case JERR_HUFF_MISSING_CODE:
    case JERR_NO_HUFF_TABLE:
        return QStringLiteral("ハフマン符号表が正しくありません");
    case JERR_DQT_INDEX:
    case JERR_MISMATCHED_QUANT_TABLE:
    case JERR_NO_QUANT_TABLE:
        return QStringLiteral("量子化テーブルが正しくありません");
    case JERR_BAD_COMPONENT_ID:
    case JERR_BAD_J_COLORSPACE:
    case JERR_BAD_MCU_SIZE:
    case JERR_BAD_SAMPLING:
    case JERR_COMPONENT_COUNT:
        return QStringLiteral("色の成分の指定が正しくありません");
    case JERR_BAD_LENGTH:
    case JERR_EOI_EXPECTED:
    case JERR_SOF_DUPLICATE:
    case JERR_SOF_NO_SOS:
    case JERR_SOI_DUPLICATE:
    case JERR_SOS_NO_SOF:
    case JERR_UNKNOWN_MARKER:
        return QStringLiteral("ファイルの構造が正しくありません");
    default:
        return QStringLiteral("データを解読できません (エラー %1)").arg(code);
    }
}

// Warnings are ignored, except the end of the data before the image is complete: a cut
// file is an error, not a picture with a grey bottom.
void onMessage(j_common_ptr info, int level)
{
    if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF)
        onError(info);
}

void installErrors(ErrorManager& e)
{
    jpeg_std_error(&e.base);
    e.base.error_exit = onError;
    e.base.emit_message = onMessage;
}

[[noreturn]] void fail(const ErrorManager& errors)
{
    throw PendraError(QStringLiteral("JPEG イメージが不正です: %1").arg(reason(errors.code)));
}

// A decoded image claiming more pixels than this many per byte of input is refused before
// its pixels are allocated: even a one-colour picture compresses to far fewer.
constexpr uint64_t kMaxPixelsPerByte = 4096;

// libjpeg's own buffers: a progressive picture holds two bytes per sample of every
// component until its last scan. Enough for the largest picture in four full-size
// components; a frame that would need more fails instead of asking for gigabytes.
constexpr long kMostDecoderBytes = long{256} << 20;

// The decompressor over `jpeg` with its header read. Returns false after an error.
bool readHeader(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& jpeg)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    return true;
}

enum class Outcome { Done, Failed, Implausible, TooLarge };

// Decodes into `out`, allocated once the size is known and found plausible for the input.
// The size is checked before decompression starts: starting a progressive picture
// allocates the coefficients of its whole frame.
Outcome decodeInto(jpeg_decompress_struct& info, ErrorManager& errors, std::size_t inputSize, Bitmap& out)
{
    if (setjmp(errors.jump))
        return Outcome::Failed;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&info);
    const uint64_t pixels = uint64_t{info.output_width} * info.output_height;
    if (pixels > uint64_t{inputSize} * kMaxPixelsPerByte)
        return Outcome::Implausible;
    if (pixels > uint64_t{kMostPicturePixels})
        return Outcome::TooLarge;
    info.mem->max_memory_to_use = kMostDecoderBytes;
    jpeg_start_decompress(&info);
    out = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 24, Qt::Uninitialized);
    JSAMPARRAY cmykRow = cmyk ? info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                       info.output_width * 4, 1)
                              : nullptr;
    // Adobe writes CMYK inverted (0 is full ink); the others store ink amounts.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = out.scanLine(static_cast<int>(info.output_scanline));
        if (!cmyk) {
            JSAMPROW rows[1] = {row};
            jpeg_read_scanlines(&info, rows, 1);
            continue;
        }
        jpeg_read_scanlines(&info, cmykRow, 1);
        const uint8_t* in = cmykRow[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4, row += 3) {
            const int k = inverted ? in[3] : 255 - in[3];
            for (int c = 0; c < 3; ++c) {  // cyan, magenta, yellow give red, green, blue
                const int v = inverted ? in[c] : 255 - in[c];
                row[2 - c] = static_cast<uint8_t>((v * k + 127) / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    return Outcome::Done;
}

bool encodeInto(jpeg_compress_struct& info, ErrorManager& errors, const Bitmap& bgr, unsigned char** buffer,
                unsigned long* size)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(bgr.width());
    info.image_height = static_cast<JDIMENSION>(bgr.height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(bgr.scanLine(static_cast<int>(info.next_scanline)))};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

// Releases libjpeg's state on every path, also when a C++ exception passes.
template <typename Info, void (*destroy)(Info*)>
struct Session {
    Info info{};
    ErrorManager errors;
    Session()
    {
        installErrors(errors);
        info.err = &errors.base;
    }
    ~Session() { destroy(&info); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};
using Decompression = Session<jpeg_decompress_struct, jpeg_destroy_decompress>;
using Compression = Session<jpeg_compress_struct, jpeg_destroy_compress>;

QSize jpegSize(const QByteArray& jpeg)
{
    Decompression d;
    if (!readHeader(d.info, d.errors, jpeg))
        fail(d.errors);
    return {static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height)};
}

Bitmap decodeJpeg(const QByteArray& jpeg)
{
    Decompression d;
    if (!readHeader(d.info, d.errors, jpeg))
        fail(d.errors);
    Bitmap out;
    switch (decodeInto(d.info, d.errors, static_cast<std::size_t>(jpeg.size()), out)) {
    case Outcome::Done:
        return out;
    case Outcome::Implausible:
        throw PendraError(QStringLiteral("JPEG イメージが不正です: %1 × %2 の画素に対してデータが %3 バイトしかありません")
                              .arg(d.info.output_width)
                              .arg(d.info.output_height)
                              .arg(jpeg.size()));
    case Outcome::TooLarge:
        throw PendraError(QStringLiteral("JPEG イメージが大きすぎます: %1 × %2 ピクセル (上限 %3 ピクセル)")
                              .arg(d.info.output_width)
                              .arg(d.info.output_height)
                              .arg(kMostPicturePixels));
    default:
        fail(d.errors);
    }
}

QByteArray encodeJpeg(const Bitmap& bitmap)
{
    if (bitmap.isEmpty())
        throw PendraError(QStringLiteral("JPEG イメージを作れません: ビットマップが空です"));
    Bitmap bgr = bitmap;
    bgr.convertTo(24);
    Compression c;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = encodeInto(c.info, c.errors, bgr, &buffer, &size);
    // The buffer is libjpeg's (malloc), also after an error.
    QByteArray result = ok ? QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size)) : QByteArray();
    std::free(buffer);
    if (!ok)
        throw PendraError(QStringLiteral("JPEG イメージを作れません: %1").arg(reason(c.errors.code)));
    return result;
}

}  // namespace pendra
