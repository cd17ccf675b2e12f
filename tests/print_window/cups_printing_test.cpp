// A real print through CUPS: the layout window's print command on the system's printer,
// the print dialog choosing a queue of a scheduler of the test's own that prints into a
// PDF file, whose page is then looked at.
#include "print_form_fixture.h"
#include "printing/print_support.h"
#include "private_cups.h"
#include "print_window/system_printer.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace pendra::test {
namespace {

TEST_F(PrintFormTest, APrintThroughCupsComesOutOfTheChosenQueue)
{
    PrivateCups cups;
    if (const QString why = cups.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (Debian poppler-utils) is not installed";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(QLatin1String(PrivateCups::kQueue)))
        << "the process asked another CUPS before the test's own started";

    form = std::make_unique<TPrintForm>(dialogs, std::make_unique<SystemPrinter>(), 96);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    add(20, 30);
    dialogs.fileNames.push_back(label(QStringLiteral("red.vrx"), {lkRect, 40, 30, 5, bfSolid, clRed}, clBlue));
    form->mEditLoad->trigger();

    QString shownPrinters;
    dialogs.dialogActions.push_back([&](QDialog& d) {
        EXPECT_NE(dynamic_cast<QPrintDialog*>(&d), nullptr);
        for (QComboBox* box : d.findChildren<QComboBox*>()) {
            const int queue = box->findText(QLatin1String(PrivateCups::kQueue));
            if (queue < 0)
                continue;
            for (int i = 0; i < box->count(); ++i)
                shownPrinters += box->itemText(i) + QLatin1Char(' ');
            box->setCurrentIndex(queue);
        }
        d.accept();
        return d.result();
    });
    form->mFilePrint->trigger();
    EXPECT_TRUE(shownPrinters.contains(QLatin1String(PrivateCups::kQueue))) << "the dialog lists no such queue";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();

    // The job is done when its file is a whole PDF.
    QTemporaryDir pages;
    const QString stem = pages.filePath(QStringLiteral("page"));
    const bool printed = QTest::qWaitFor(
        [&] {
            QProcess render;
            render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), cups.output(), stem});
            return QFile::exists(cups.output()) && render.waitForFinished(30000) && render.exitCode() == 0;
        },
        60000);
    ASSERT_TRUE(printed) << "no page came out: " << cups.log().toStdString();
    EXPECT_FALSE(QFile::exists(stem + QStringLiteral("-2.png"))) << "one page";
    const QImage page = QImage(stem + QStringLiteral("-1.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // The red label 40 × 30 mm at 20 × 30 mm from the paper's corner, at 100 pixels per inch.
    const QRect red = boundsWhere(page, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
    EXPECT_NEAR(red.left(), 79, 2);
    EXPECT_NEAR(red.top(), 118, 2);
    EXPECT_NEAR(red.width(), 157, 2);
    EXPECT_NEAR(red.height(), 118, 2);
    // The blue line 5 label pixels in: at 1 mm.
    const QRect blue = boundsWhere(page, [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; });
    EXPECT_NEAR(blue.left(), 79 + 4, 2);
}

}  // namespace
}  // namespace pendra::test
