#pragma once
// Reading and making picture files with tools no one here wrote (ImageMagick, Pillow), to
// check that our files agree with theirs. Each returns nothing when the tool is missing.
#include "platform/bitmap.h"
#include "platform/error.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>

namespace pendra::test {

// The first image of a file as ARGB32, as ImageMagick or Pillow sees it.
std::optional<QImage> readWithImageMagick(const QString& path);
std::optional<QImage> readWithPillow(const QString& path);
// Runs ImageMagick's `convert` with `args`; false when it is missing. Fails the test when
// it runs but fails.
bool convertWithImageMagick(const QStringList& args);
// A fresh temporary folder for the files of one test.
QString temporaryFolder();
// Expects `f` to fail with a PendraError whose message begins with `start`, and which
// has `kind` when one is given. A reader's prefix must not be repeated by its own rewrapping.
void expectError(const std::function<void()>& f, const QString& start, const char* what,
                 std::optional<ErrorKind> kind = {});
// Writes `bytes` to a file `name` in a fresh temporary folder; returns its path.
QString saveFile(const QByteArray& bytes, const QString& name);
QByteArray loadFile(const QString& path);
// The largest difference of a channel between two images (alpha, and the colour where
// either is visible); INT_MAX when their sizes differ.
int maxDifference(const QImage& a, const QImage& b);

}  // namespace pendra::test

namespace pendra {
// Test failures show a bitmap by its size and format, not its bytes.
inline void PrintTo(const Bitmap& b, std::ostream* os)
{
    *os << b.width() << "x" << b.height() << "x" << b.bitsPerPixel() << (b.transparent() ? " transparent" : "");
}
}  // namespace pendra

// Skips the test when a tool is missing.
#define PENDRA_REQUIRE_TOOL(value, tool)             \
    if (!(value)) {                                  \
        GTEST_SKIP() << tool << " is not installed"; \
    }
