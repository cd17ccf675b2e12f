/*
 * Reads and writes little-endian values over byte buffers. Reads check the remaining length before
 * they touch data or move the position, so a failed read leaves the reader where it was. Larger
 * reads are built on the smaller ones, and a nested reader carries its offset in the outer input
 * so that errors can name it.
 */
#include "platform/bytes.h"

#include "platform/error.h"

#include <cstring>

namespace pendra {

namespace {

[[noreturn]] void failShort(const char* what, std::size_t offset, std::size_t wanted, std::size_t remaining)
{
    throw PendraError(QStringLiteral("データが途中で終わっています: %1 (オフセット %2 で %3 バイト必要、残り %4 バイト)")
                          .arg(QString::fromUtf8(what))
                          .arg(offset)
                          .arg(wanted)
                          .arg(remaining));
}

}  // namespace

// Checks a count of elements before the caller allocates or multiplies. Dividing avoids the
// overflow of count × elementSize: with 10 bytes left and 4-byte elements, 2 pass and 3 fail.
void requireAvailable(std::size_t count, std::size_t elementSize, std::size_t remaining, const char* what,
                      std::size_t offset)
{
    if (elementSize != 0 && count > remaining / elementSize)
        throw PendraError(QStringLiteral("データの大きさが不正です: %1 (オフセット %2 で %3 個を要求、残り %4 バイト)")
                              .arg(QString::fromUtf8(what))
                              .arg(offset)
                              .arg(count)
                              .arg(remaining));
}

ByteReader::ByteReader(const char* data, std::size_t size, std::size_t baseOffset)
    : data_(data), size_(size), base_(baseOffset)
{
}

ByteReader::ByteReader(const QByteArray& bytes)
    : ByteReader(bytes.constData(), static_cast<std::size_t>(bytes.size()))
{
}

void ByteReader::require(std::size_t length, const char* what) const
{
    // pos_ never exceeds size_, so remaining() cannot wrap. Comparing against it also avoids the
    // overflow that pos_ + length could have.
    if (length > remaining())
        failShort(what, absoluteOffset(), length, remaining());
}

uint8_t ByteReader::peekUInt8(const char* what) const
{
    require(1, what);
    return static_cast<uint8_t>(data_[pos_]);
}

uint8_t ByteReader::readUInt8(const char* what)
{
    uint8_t v = peekUInt8(what);
    ++pos_;
    return v;
}

int8_t ByteReader::readInt8(const char* what) { return static_cast<int8_t>(readUInt8(what)); }

uint16_t ByteReader::readUInt16(const char* what)
{
    require(2, what);
    // Read as unsigned, since a plain char of 0xFF may be negative and would set the upper bits.
    // The bytes 34 12 give 0x1234.
    auto b = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 2;
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t ByteReader::readInt16(const char* what) { return static_cast<int16_t>(readUInt16(what)); }

uint32_t ByteReader::readUInt32(const char* what)
{
    require(4, what);
    auto b = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 4;
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

int32_t ByteReader::readInt32(const char* what) { return static_cast<int32_t>(readUInt32(what)); }

std::string ByteReader::readShortString(const char* what)
{
    std::size_t length = readUInt8(what);
    return readString(length, what);
}

std::string ByteReader::readString(std::size_t length, const char* what)
{
    require(length, what);
    std::string s(data_ + pos_, length);
    pos_ += length;
    return s;
}

QByteArray ByteReader::readBytes(std::size_t length, const char* what)
{
    require(length, what);
    QByteArray b(data_ + pos_, static_cast<qsizetype>(length));
    pos_ += length;
    return b;
}

ByteReader ByteReader::readBlock(std::size_t length, const char* what)
{
    require(length, what);
    // The block points into the same memory and copies nothing, so the underlying data must
    // outlive it. Its own positions start at 0.
    ByteReader block(data_ + pos_, length, absoluteOffset());
    pos_ += length;
    return block;
}

void ByteReader::skip(std::size_t length, const char* what)
{
    require(length, what);
    pos_ += length;
}

void ByteReader::seek(std::size_t position, const char* what)
{
    // Counted from this reader's start and free to go backwards. The end itself is allowed and
    // leaves nothing remaining.
    if (position > size_)
        failShort(what, base_ + position, 0, 0);
    pos_ = position;
}

void ByteWriter::writeUInt16(uint16_t v)
{
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    bytes_.append(b, 2);
}

void ByteWriter::writeUInt32(uint32_t v)
{
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                 static_cast<char>(v >> 24)};
    bytes_.append(b, 4);
}

void ByteWriter::writeShortString(std::string_view s)
{
    // Tested before the length byte is written, so a failure leaves the output unchanged and the
    // length is never cut to 8 bits.
    if (s.size() > 255)
        throw PendraError(QStringLiteral("文字列が長すぎます (%1 バイト、最大 255 バイト)").arg(s.size()));
    writeUInt8(static_cast<uint8_t>(s.size()));
    writeBytes(s);
}

// The four bytes at `position` must already have been written, because the buffer does not grow
// here.
void ByteWriter::patchUInt32(std::size_t position, uint32_t v)
{
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                 static_cast<char>(v >> 24)};
    std::memcpy(bytes_.data() + position, b, 4);
}

}  // namespace pendra
