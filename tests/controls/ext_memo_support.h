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
        QTRY_VERIFY(memo.hasFocus());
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

}  // namespace pendra::test
