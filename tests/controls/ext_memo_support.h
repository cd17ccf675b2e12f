#pragma once
// A shown text editor in the multi-line text dialog's font, with helpers that read what
// its viewport shows.
#include "controls/ext_memo.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace pendra::test {

class ShownMemo : public ::testing::Test {
public:
    void SetUp() override
    {
        memo.resize(320, 200);
        memo.setFontName(QStringLiteral(u"ＭＳ ゴシック"));
        memo.setFontSize(12);
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
        memo.activateWindow();
        memo.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return memo.hasFocus(); }));
    }
    // What the viewport shows, without the blinking caret.
    QImage shot()
    {
        memo.clearFocus();
        QImage image = memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        memo.setFocus();
        return image;
    }
    TExtMemo memo;
};

// Types a text key by key, as a keyboard that produces its characters would.
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

// The bounding box of the dark pixels inside a rectangle; empty when there are none.
inline QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline int countColor(const QImage& image, const QRect& area, QRgb color)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

// Pixels within a small distance of a colour, as the smoothed edges of glyphs have them.
inline int countNear(const QImage& image, const QRect& area, QRgb color, int tolerance = 48)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(color)) + std::abs(qGreen(p) - qGreen(color)) +
                     std::abs(qBlue(p) - qBlue(color)) <=
                 tolerance;
        }
    return n;
}

// Pixels of a colour blended with white, as thin glyphs drawn on white have them: at least
// a third of the way from white to the colour.
inline int countTinted(const QImage& image, const QRect& area, QRgb color)
{
    int n = 0;
    const QRect inside = area & image.rect();
    const int dr = qRed(color) - 255, dg = qGreen(color) - 255, db = qBlue(color) - 255;
    const int span = std::min({dr, dg, db});  // the channel farthest from white
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int pr = qRed(p) - 255, pg = qGreen(p) - 255, pb = qBlue(p) - 255;
            const int far = span == dr ? pr : span == dg ? pg : pb;
            const double t = static_cast<double>(far) / span;
            n += t >= 0.33 && t <= 1.1 && std::abs(pr - t * dr) <= 40 && std::abs(pg - t * dg) <= 40 &&
                 std::abs(pb - t * db) <= 40;
        }
    return n;
}

}  // namespace pendra::test
