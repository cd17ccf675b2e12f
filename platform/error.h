#pragma once
// The one error type of the system: it carries the Japanese message shown to the user
// (in the application's error box, or on stderr by the batch tool).
#include <QString>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace pendra {

class PendraError : public std::runtime_error {
public:
    explicit PendraError(const QString& userMessage)
        : std::runtime_error(userMessage.toStdString()), message_(userMessage) {}
    const QString& userMessage() const noexcept { return message_; }

private:
    QString message_;
};

// Readers size no allocation by an unchecked field: before reserving room for `count`
// elements of `elementSize` bytes each, they call this with the bytes that remain.
void requireAvailable(std::size_t count, std::size_t elementSize, std::size_t remaining, const char* what,
                      std::size_t offset);

}  // namespace pendra
