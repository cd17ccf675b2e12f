#pragma once
// Small helpers of the renderer tests: plain images to draw on, ways to look at pixels,
// and the batch tool's render command.
#include "document/items.h"
#include "document/shape_image.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/sjis.h"
#include "test_support.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pendra::test {

inline QImage filledImage(int w, int h, Color c = clWhite)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(toQColor(c));
    return image;
}

inline Color pixelAt(const QImage& image, int x, int y) { return fromQColor(image.pixelColor(x, y)); }

// The bounding box of the pixels that differ from `background`, within `area` (all by default).
inline QRect inkBox(const QImage& image, Color background, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixelAt(image, x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Where `shown` differs from `expected` within `area`, or an empty string.
inline std::string imageDifferences(const QImage& shown, const QImage& expected, const QRect& area)
{
    if (shown.size() != expected.size())
        return "size differs";
    int count = 0;
    QRect where;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels within (" + std::to_string(where.x()) + ", " + std::to_string(where.y()) +
           ") " + std::to_string(where.width()) + " x " + std::to_string(where.height());
}

inline int countPixels(const QImage& image, const std::function<bool(Color)>& pred, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += pred(pixelAt(image, x, y)) ? 1 : 0;
    return n;
}

// A shape filled with one colour, prepared for drawing.
inline std::unique_ptr<TShapeItem> filledShape(int left, int top, int width, int height, Color color,
                                               TDrawStyle style = dsRect)
{
    auto s = std::make_unique<TShapeItem>();
    s->Left = left;
    s->Top = top;
    s->Width = width;
    s->Height = height;
    s->DrawType = dtFlood;
    s->DrawStyle = style;
    s->S_Color = color;
    PrepareShapeImage(*s);
    return s;
}

inline std::string sjis(const char* utf8) { return unicodeToSjis(QString::fromUtf8(utf8)); }

struct ToolRun {
    bool finished;
    int exitCode;
    QString errors;
};

// `pendra-tool render` with `args`; one that has not finished within a minute is stopped.
inline ToolRun runTool(const QStringList& args)
{
    QProcess tool;
    tool.start(toolPath(), QStringList{QStringLiteral("render")} + args);
    const bool finished = tool.waitForFinished(60000);
    if (!finished) {
        tool.kill();
        tool.waitForFinished();
    }
    EXPECT_TRUE(finished) << args.join(QLatin1Char(' ')).toStdString();
    return {finished, tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

}  // namespace pendra::test
