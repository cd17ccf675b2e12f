#pragma once
// The one error type of the system: it carries the Japanese message shown to the user
// (in the application's error box, or on stderr by the batch tool) and a kind for the
// code that handles it, which never looks at the message.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace pendra {

enum class ErrorKind : uint8_t {
    Other,
    InvalidBitmap,    // a bitmap file or device-independent bitmap the codec refused
    InvalidIcon,      // an icon file the codec refused
    InvalidMetafile,  // an enhanced or Windows metafile the reader refused
    FileNotFound,     // the file, or a folder on its path, does not exist
    FileFailed,       // any other failure to open, read or write a file
    DamagedLabel,     // a label file that failed part-way: the document holds what was read
};

class PendraError : public std::runtime_error {
public:
    explicit PendraError(const QString& userMessage, ErrorKind kind = ErrorKind::Other)
        : std::runtime_error(userMessage.toStdString()), message_(userMessage), kind_(kind) {}
    const QString& userMessage() const noexcept { return message_; }
    ErrorKind kind() const noexcept { return kind_; }

private:
    QString message_;
    ErrorKind kind_;
};

// Readers size no allocation by an unchecked field: before reserving room for `count`
// elements of `elementSize` bytes each, they call this with the bytes that remain.
void requireAvailable(std::size_t count, std::size_t elementSize, std::size_t remaining, const char* what,
                      std::size_t offset);

}  // namespace pendra
