// The print layout window's product command through the real window and dialog: a label
// file chosen, a product searched for and clicked, the label placed on every position of
// it on its paper; the label of the selected placement, a product of another size, no
// library, and the die-cut outlines on the window's print.
#include "print_form_fixture.h"
#include "printing/print_support.h"
#include "print_window/mm_field.h"
#include "print_window/product_dialog.h"
#include "print_window/product_sheet_view.h"
#include "raster/raster.h"
#include "test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace pendra::test {
namespace {

class ProductDialogTest : public PrintFormTest {
protected:
    // Opens the window with the given printer, or with the fixture's default when there is none,
    // and points it at the test products. The form is returned so that a test can set another
    // library before it runs the command.
    TPrintForm& openWithProducts(std::unique_ptr<SimulatedPrinter> printer = nullptr)
    {
        if (printer)
            open(std::move(printer));
        else
            open();
        form->ProductLibrary = {fixturePath(QStringLiteral("products"))};
        return *form;
    }

    // Runs on the product dialog, shown: `act` clicks and types in it.
    void onDialog(const std::function<void(TProductDlg&)>& act)
    {
        // This only queues the work: the dialog appears when the command runs, so onDialog() has
        // to come before clickProducts(). `act` is captured by copy because the closure outlives
        // this call.
        dialogs.dialogActions.push_back([act](QDialog& d) {
            auto* dialog = dynamic_cast<TProductDlg*>(&d);
            // EXPECT with a return of its own, because the ASSERT macros cannot be used in a
            // function that returns a value. A dialog of another type is rejected without running
            // `act`.
            EXPECT_NE(dialog, nullptr) << d.windowTitle().toStdString();
            if (!dialog)
                return int(QDialog::Rejected);
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            act(*dialog);
            // Whatever button `act` clicked has set the result by now, so the command sees the
            // same answer as from a user.
            return d.result();
        });
    }

    // Clicks the button that the tool bar made for the action, so the way from the button to the
    // command is tested too.
    void clickProducts() { QTest::mouseClick(control<QToolBar>("ToolBar1")->widgetForAction(action("mFileProducts")), Qt::LeftButton); }

    // First-column texts of the rows not hidden, in list order, which makes the effect of the
    // search box visible to a test.
    static QStringList shownRows(const TProductDlg& d)
    {
        QStringList rows;
        for (int i = 0; i < d.ProductList->topLevelItemCount(); ++i)
            if (!d.ProductList->topLevelItem(i)->isHidden())
                rows << d.ProductList->topLevelItem(i)->text(0);
        return rows;
    }

    // Returns void because ASSERT_EQ requires it; a name that is missing or found twice fails here
    // and nothing is clicked. visualItemRect() is in viewport coordinates, so the click goes to
    // the viewport and not to the list itself.
    static void clickRow(TProductDlg& d, const QString& name)
    {
        const auto found = d.ProductList->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(d.ProductList->viewport(), Qt::LeftButton, {}, d.ProductList->visualItemRect(found[0]).center());
    }
};

TEST_F(ProductDialogTest, TheDialogPlacesTheLabelTwiceOnATwoUpCdProduct)
{
    openWithProducts();
    // No placement holds a label yet: the command asks for the label file first.
    dialogs.fileNames = {label(QStringLiteral("cd.vrx"), {lkCD, 120, 120, 37, bfSolid, clGreen})};
    onDialog([](TProductDlg& d) {
        // Only the disc sheets, and the OK button waits for a choice.
        EXPECT_EQ(shownRows(d), (QStringList{"Testa CD-2", "Testa CD-2W", "Testa CD-Card"}));
        EXPECT_FALSE(d.OKBtn->isEnabled());
        // The words are matched apart and without regard to case: "testa 2w" does not occur as a
        // whole in "Testa CD-2W", but both of its words do.
        QTest::keyClicks(d.SearchBox, QStringLiteral("testa 2w"));
        EXPECT_EQ(shownRows(d), QStringList{"Testa CD-2W"});
        // keyClicks() adds to the text already in the box, so the first search has to be cleared.
        d.SearchBox->clear();
        QTest::keyClicks(d.SearchBox, QStringLiteral("cd-2"));
        EXPECT_EQ(shownRows(d), (QStringList{"Testa CD-2", "Testa CD-2W"}));
        clickRow(d, QStringLiteral("Testa CD-2"));
        EXPECT_TRUE(d.OKBtn->isEnabled());
        EXPECT_EQ(d.PaperText->text(), QStringLiteral("用紙：A4（210.0 × 297.0 mm）→ A4 縦"));
        EXPECT_EQ(d.LabelText->text(), QStringLiteral("ラベル：120.0 × 120.0 mm、穴 37.0 mm"));
        EXPECT_EQ(d.CountText->text(), QStringLiteral("枚数：2"));
        EXPECT_EQ(d.FitText->text(), QStringLiteral("位置の丸め：最大 0.25 mm"));
        // The drawing shows the sheet and the label on it.
        const QImage drawn = d.SheetView->grab().toImage();
        EXPECT_FALSE(boundsWhere(drawn, [](QRgb p) { return p == qRgb(255, 255, 255); }).isNull());
        EXPECT_FALSE(boundsWhere(drawn, [](QRgb p) { return qRed(p) > qBlue(p) + 40; }).isNull());
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    clickProducts();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    // A single entry shows that the label file was asked for once.
    EXPECT_EQ(dialogs.filters, QStringList{QStringLiteral("PendraⅡFiles(*.vrx)|*.vrx")});

    ASSERT_EQ(doc().count(), 2);
    const QPoint at[] = {{45, 20}, {45, 155}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doc().placement(i).TrueLeft, at[i].x()) << i;
        EXPECT_EQ(doc().placement(i).TrueTop, at[i].y()) << i;
        EXPECT_EQ(doc().placement(i).TrueWidth(), 120) << i;
        EXPECT_TRUE(doc().placement(i).PntFlg) << i;
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ1"), QStringLiteral("ﾗﾍﾞﾙﾃﾞｰﾀ2")}));
    EXPECT_EQ(doc().paperKind(), pkA4);
    EXPECT_EQ(doc().paperWay(), pwVert);
    EXPECT_TRUE(action("mPaperSizeA4")->isChecked());
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(action("mFilePrintOutlines")->isEnabled());
    // The sheet shows both discs where they lie, at 100 % and 96 pixels per inch.
    const QImage shown = sheet();
    // The discs reach from 20 to 140 mm and from 155 to 275 mm, so a cut at half of the 297 mm,
    // 148.5 mm, falls into the gap and leaves one disc in each half.
    const QRect upper = boundsOf(shown.copy(0, 0, shown.width(), shown.height() / 2), clGreen);
    EXPECT_NEAR(upper.left(), MmToPixel(96, 45), 1);
    EXPECT_NEAR(upper.top(), MmToPixel(96, 20), 1);
    EXPECT_NEAR(upper.width(), MmToPixel(96, 120), 2);
    // Bounds are measured within the copied half, so its offset is added back before comparing.
    const QRect lower = boundsOf(shown.copy(0, shown.height() / 2, shown.width(), shown.height() / 2), clGreen);
    EXPECT_NEAR(lower.top() + shown.height() / 2, MmToPixel(96, 155), 1);
}

TEST_F(ProductDialogTest, TheSelectedLabelIsLaidOutAndADifferentSizeIsShown)
{
    openWithProducts();
    add(10, 10);
    dialogs.fileNames = {label(QStringLiteral("rect.vrx"), {lkRect, 50, 30, 5, bfSolid, clGreen})};
    action("mEditLoad")->trigger();
    add(100, 100);  // a placement that holds no label
    // The command takes its label from the selected placement, so the row that holds rect.vrx has
    // to be current, not the empty one.
    list().setCurrentIndex(list().model()->index(0, 0));
    onDialog([](TProductDlg& d) {
        EXPECT_EQ(shownRows(d), QStringList{"Testa R-6"});
        clickRow(d, QStringLiteral("Testa R-6"));
        // 50 × 30 mm on labels of 50.8 × 25.4 mm: more than a millimetre apart.
        EXPECT_TRUE(d.FitText->text().contains(QStringLiteral("このラベル（50 × 30 mm）は製品のラベルと 1 mm を超えて違います")))
            << d.FitText->text().toStdString();
        // Layout paper is in whole millimetres: 215.9 × 279.4 becomes 216 × 279, which is a user
        // size and not a named one.
        EXPECT_EQ(d.PaperText->text(), QStringLiteral("用紙：US-Letter（215.9 × 279.4 mm）→ ﾕｰｻﾞｰ設定 216 × 279 mm"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    clickProducts();
    // The one entry comes from mEditLoad above; a second would mean that the products command
    // asked for a file again.
    EXPECT_EQ(dialogs.filters.size(), 1) << "the selected placement's label is used without asking";
    // Six and not eight: the two earlier placements are replaced, not added to.
    ASSERT_EQ(doc().count(), 6);
    // Centred: 25.4 + 0.4 and 25.4 − 2.3 mm, rounded.
    EXPECT_EQ(doc().placement(0).TrueLeft, 26);
    // The label is higher than its position, so centring moves it up by (30 − 25.4) / 2 = 2.3 mm:
    // 23.1 mm becomes 23, above the position's own edge at 25.4.
    EXPECT_EQ(doc().placement(0).TrueTop, 23);
    EXPECT_EQ(doc().placement(5).TrueLeft, 102);
    EXPECT_EQ(doc().placement(5).TrueTop, 99);
    EXPECT_EQ(doc().paperKind(), pkUser);
    EXPECT_EQ(doc().sheet(), (SheetSize{216, 279}));
    EXPECT_EQ(control<QComboBox>("PaperSizeBox")->currentIndex(), int(pkUser));
    EXPECT_EQ(doc().selectedIndex(), -1);
    EXPECT_EQ(control<MmField>("LeftPos")->text(), QStringLiteral("0"));

    // Cancel keeps the layout; a new layout forgets the product.
    onDialog([](TProductDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); });
    dialogs.fileNames = {label(QStringLiteral("rect.vrx"), {lkRect, 50, 30, 5, bfSolid, clGreen})};
    clickProducts();
    EXPECT_EQ(doc().count(), 6);
    dialogs.answers = {Answer::No};
    action("mFileNew")->trigger();
    // The outlines belong to the product, so the command to print them goes when the product does.
    EXPECT_FALSE(action("mFilePrintOutlines")->isEnabled());
    EXPECT_FALSE(doc().product().has_value());
}

// No dialog action is queued here: with a folder that holds no products the command ends in a
// notice and leaves the one placement alone.
TEST_F(ProductDialogTest, WithoutTheLibraryTheWindowSaysHowToGetIt)
{
    TPrintForm& f = openWithProducts();
    QTemporaryDir empty;
    f.ProductLibrary = {empty.path()};
    add(10, 10);
    clickProducts();
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_TRUE(dialogs.notices[0].contains(QStringLiteral("sudo apt install glabels-data"))) << dialogs.notices[0].toStdString();
    EXPECT_EQ(doc().count(), 1);
}

TEST_F(ProductDialogTest, ALayoutThatWouldNotOpenAgainIsRefusedAndTheWindowStaysAsItWas)
{
    TPrintForm& f = openWithProducts();
    QTemporaryDir library;
    QFile file(library.filePath(QStringLiteral("dense.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A grid of 16 × 16 gives 256 positions only 2 mm apart. The label of 200 mm is far larger
    // than these discs, yet the dialog accepts the choice; the refusal comes after OK.
    file.write("<Template brand=\"B\" part=\"Dense\" size=\"A4\"><Label-cd radius=\"1mm\" hole=\"0\">"
               "<Layout nx=\"16\" ny=\"16\" dx=\"2mm\" dy=\"2mm\"/></Label-cd></Template>");
    // Closing writes out the buffered text, which must be on disk before the dialog reads the
    // library.
    file.close();
    f.ProductLibrary = {library.path()};
    add(10, 10);
    // 756 × 756 pixels 256 times over.
    dialogs.fileNames = {label(QStringLiteral("cd.vrx"), {lkCD, 200, 200, 20, bfSolid, clGreen})};
    action("mEditLoad")->trigger();
    onDialog([](TProductDlg& d) {
        // The row's name is the template's brand and part with a space between them.
        clickRow(d, QStringLiteral("B Dense"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    clickProducts();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("このラベルを製品「B Dense」の 256 か所に置くと、印刷設定に収まりません。")});
    // The refused layout must leave no trace: the old placement is still the only one, at its old
    // position, and no product is set.
    EXPECT_EQ(doc().count(), 1);
    EXPECT_EQ(doc().placement(0).TrueLeft, 10);
    EXPECT_FALSE(doc().product().has_value());
}

TEST_F(ProductDialogTest, ThePrintCarriesTheDieCutOutlinesWhenAsked)
{
    // A printer pixel is a tenth of a millimetre; no offsets.
    auto owned = std::make_unique<SimulatedPrinter>(254, 0, 0);
    // Taken before the window receives the pointer, since the printed page is read from the
    // printer afterwards.
    SimulatedPrinter& printer = *owned;
    openWithProducts(std::move(owned));
    // A disc smaller than the product's, so that the die-cut lies beside it.
    dialogs.fileNames = {label(QStringLiteral("cd.vrx"), {lkCD, 100, 100, 20, bfSolid, clBlue}, clRed)};
    onDialog([](TProductDlg& d) {
        clickRow(d, QStringLiteral("Testa CD-2"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    clickProducts();
    ASSERT_EQ(doc().count(), 2);
    // Looks for pure black in the 3 × 3 pixels around the point, so an outline may be a pixel off
    // through rounding. The point must lie at least one pixel inside the page.
    const auto black = [](const QImage& page, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (page.pixel(x + dx, y + dy) == qRgb(0, 0, 0))
                    return true;
        return false;
    };
    // The run without outlines comes first and shows that the probed points are not black by
    // themselves; only then does black in the second run prove the outlines.
    for (const bool outlines : {false, true}) {
        action("mFilePrintOutlines")->setChecked(outlines);
        action("mFilePrint")->trigger();
        const QImage page = printer.Page().convertToFormat(QImage::Format_RGB32);
        // The product's disc at 45, 20 mm, 120 mm across; its hole of 37 mm.
        EXPECT_EQ(black(page, 450 + 600, 200), outlines);
        // The left edge of the hole: the centre is at 105, 80 mm and the radius 18.5 mm, so x is
        // 86.5 mm, pixel 865. The centred label's ring covers radii from 10 to 50 mm, so this
        // point shows that the outline is visible on top of the label.
        EXPECT_EQ(black(page, 450 + 600 - 185, 200 + 600), outlines);
        EXPECT_FALSE(boundsOf(page, clBlue).isNull());
    }
}

}  // namespace
}  // namespace pendra::test
