// The print layout window on a screen of device pixel ratio 2 (the test program run again
// with QT_SCALE_FACTOR=2): the sheet's surface holds twice the box's pixels, and a label's
// diagonal line steps by single device pixels, where a label drawn at 1x and scaled up
// steps by two; a 1-pixel line at 100 % is 2 device pixels thick.
#include "print_form_fixture.h"

#include <QCoreApplication>
#include <QProcess>

namespace pendra::test {
namespace {

TEST(PrintFormHiDpi, AtScaleFactor2TheSheetIsDrawnAtDeviceResolution)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PrintFormTest.DISABLED_TheSheetAtScaleFactor2")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(PrintFormTest, DISABLED_TheSheetAtScaleFactor2)
{
    open();
    ASSERT_EQ(form->devicePixelRatio(), 2);
    auto d = makeLabel({lkRect, 60, 40, 15, bfNone, clWhite});
    d->RecomputePixelSizes(96);
    addLine(*d, {10, 10}, {200, 110}, clBlack, 1);
    addLine(*d, {10, 130}, {200, 130}, clBlack, 1);
    add(10, 10);
    dialogs.fileNames.push_back(writeLabel(dir, QStringLiteral("diagonal.vrx"), *d));
    run("mEditLoad");
    doc().select(-1);
    const QImage& surface = sheetBox().surface();
    ASSERT_EQ(surface.size(), sheetBox().size() * 2);

    const QPoint at = mmPoint(10, 10) * 2;
    // Aligned blocks of 2 × 2 device pixels along the diagonal that are not of one colour.
    int split = 0;
    for (int y = at.y() + 20; y < at.y() + 220; y += 2)
        for (int x = at.x() + 20; x < at.x() + 400; x += 2) {
            const QRgb p = surface.pixel(x, y);
            split += surface.pixel(x + 1, y) != p || surface.pixel(x, y + 1) != p || surface.pixel(x + 1, y + 1) != p;
        }
    EXPECT_GT(split, 50);
    int thick = 0;
    for (int y = at.y() + 250; y < at.y() + 270; ++y)
        thick += surface.pixel(at.x() + 200, y) == qRgb(0, 0, 0);
    EXPECT_EQ(thick, 2);
}

}  // namespace
}  // namespace pendra::test
