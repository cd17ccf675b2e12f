#pragma once
// Little-endian reading and writing of the byte layouts of files, streams and clipboard
// blocks. Every read checks the bytes that remain and fails with a PendraError that names
// what was being read and the offset at which it failed.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendra {

class ByteReader {
public:
    ByteReader(const char* data, std::size_t size, std::size_t baseOffset = 0);
    explicit ByteReader(const QByteArray& bytes);

    std::size_t position() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }
    // Offset of the current position in the outermost input, for error messages.
    std::size_t absoluteOffset() const { return base_ + pos_; }
    const char* current() const { return data_ + pos_; }

    int8_t readInt8(const char* what);
    uint8_t readUInt8(const char* what);
    int16_t readInt16(const char* what);
    uint16_t readUInt16(const char* what);
    int32_t readInt32(const char* what);
    uint32_t readUInt32(const char* what);
    // Peeks at the next byte without consuming it.
    uint8_t peekUInt8(const char* what) const;
    // One length byte, then that many bytes.
    std::string readShortString(const char* what);
    std::string readString(std::size_t length, const char* what);
    QByteArray readBytes(std::size_t length, const char* what);
    // A reader over the next `length` bytes, which it consumes here.
    ByteReader readBlock(std::size_t length, const char* what);
    void skip(std::size_t length, const char* what);
    void seek(std::size_t position, const char* what);
    // Fails unless `length` bytes remain.
    void require(std::size_t length, const char* what) const;

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t base_;
};

class ByteWriter {
public:
    void writeInt8(int8_t v) { writeUInt8(static_cast<uint8_t>(v)); }
    void writeUInt8(uint8_t v) { bytes_.append(static_cast<char>(v)); }
    void writeInt16(int16_t v) { writeUInt16(static_cast<uint16_t>(v)); }
    void writeUInt16(uint16_t v);
    void writeInt32(int32_t v) { writeUInt32(static_cast<uint32_t>(v)); }
    void writeUInt32(uint32_t v);
    // Fails with a PendraError when `s` is longer than 255 bytes.
    void writeShortString(std::string_view s);
    void writeBytes(std::string_view s) { bytes_.append(s.data(), static_cast<qsizetype>(s.size())); }
    void writeBytes(const QByteArray& b) { bytes_.append(b); }
    void writeBytes(const char* data, std::size_t size) { bytes_.append(data, static_cast<qsizetype>(size)); }
    // Overwrites four bytes at `position` (for sizes known only after the data).
    void patchUInt32(std::size_t position, uint32_t v);

    std::size_t size() const { return static_cast<std::size_t>(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

}  // namespace pendra
