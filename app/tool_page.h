#pragma once
// What the batch tool's print commands share: the printer options -o, --ppi, --offset and
// --scale, and the page printed to a PDF file or to a raster page written as PNG.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace pendra {
class Printer;
}

namespace pendra::tool {

struct PageOptions {
    QString out;  // a ".pdf" or ".png" file
    int32_t ppi = 600;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t scale = 100;
};

// The usage text of the options.
inline constexpr const char* kPageUsage = "-o OUT.pdf|OUT.png [--ppi N] [--offset X,Y] [--scale PERCENT]";

// When args[i] is one of the options, takes it and its value (i moves to the value) and
// returns true; `problem` then names a bad value, or stays empty.
bool takePageOption(const QStringList& args, int& i, PageOptions& options, QString& problem);
// What is wrong with -o, empty when it names a PDF or PNG file.
QString outputProblem(const PageOptions& options);
// Prints `job` on a PDF printer or a raster page of the options' resolution, offsets and
// scale, and writes the PNG of each raster page: OUT.png, then OUT-2.png, OUT-3.png, ...
void printToOutput(const PageOptions& options, const std::function<void(Printer&)>& job);

}  // namespace pendra::tool
