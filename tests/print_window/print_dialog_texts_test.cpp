// Qt's print dialog in Japanese: the texts Qt's own catalogue leaves in English come from
// ours, and every other text falls through to Qt's.
#include "controls/qt_translation_gaps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pendra;

TEST(PrintDialogTexts, PagesAndAdvancedAreJapanese)
{
    QtTranslationGaps gaps;
    ASSERT_TRUE(QCoreApplication::installTranslator(&gaps));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    QStringList radios;
    for (const QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        radios << radio->text();
    EXPECT_TRUE(radios.contains(QStringLiteral("ページ指定"))) << radios.join(u' ').toStdString();
    EXPECT_FALSE(radios.contains(QStringLiteral("Pages")));
    // The printer's properties, opened by their button: the tab of the driver's options.
    QStringList tabs;
    QTimer::singleShot(0, [&] {
        QWidget* properties = QApplication::activeModalWidget();
        ASSERT_NE(properties, &dialog);
        for (const QTabWidget* tab : properties->findChildren<QTabWidget*>())
            for (int i = 0; i < tab->count(); ++i)
                tabs << tab->tabText(i);
        static_cast<QDialog*>(properties)->reject();
    });
    dialog.show();
    QPushButton* button = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(tabs.contains(QStringLiteral("詳細設定"))) << tabs.join(u' ').toStdString();
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Off"), QStringLiteral("オフ"));
    // What is not ours is left to the next catalogue, or to the text itself.
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Page"), QStringLiteral("Page"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Pages"), QStringLiteral("Pages"));
    QCoreApplication::removeTranslator(&gaps);
}
