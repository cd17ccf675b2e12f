// Easy print from the editor: the dialog with the presets of the file beside the
// executable, the page printed at the chosen preset's positions, and the presets file
// written only after a printed OK.
#include "controls/up_down.h"
#include "document/easy_print_presets.h"
#include "editor_fixture.h"
#include "platform/sjis.h"
#include "print_window/easy_print_dialog.h"
#include "printing/print_geometry.h"
#include "printing/simulated_printer.h"
#include "user_input.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>

using pendra::test::act;
using pendra::test::button;
using pendra::test::labelOf;

namespace pendra::test {
namespace {

// The editor's printer for one command: it prints on a raster page that outlives it.
class PageOfTheTest : public Printer {
public:
    // Only a reference is held, so the SimulatedPrinter must outlive this object. The editor can
    // then drop its printer after a command, and the test still reads the page and the job count.
    explicit PageOfTheTest(SimulatedPrinter& page) : page_(page) {}
    int32_t ResolutionX() const override { return page_.ResolutionX(); }
    int32_t ResolutionY() const override { return page_.ResolutionY(); }
    int32_t OffsetX() const override { return page_.OffsetX(); }
    int32_t OffsetY() const override { return page_.OffsetY(); }
    int32_t Scale() const override { return page_.Scale(); }
    // No QPrinter stands behind this page. The tests that open the printer set-up therefore clear
    // NewPrinter instead of using this class.
    QPrinter* DialogPrinter() override { return nullptr; }
    Canvas& BeginDoc(const QString& title, SheetSize sheet, int32_t x, int32_t y) override
    {
        return page_.BeginDoc(title, sheet, x, y);
    }
    Canvas& NewPage() override { return page_.NewPage(); }
    void EndDoc() override { page_.EndDoc(); }

private:
    SimulatedPrinter& page_;
};

// The geometry the expected positions are worked out with. It must agree with the fixture's
// printer of 100 pixels per inch and zero offsets: 8 mm is there about 31.5 pixels and 23 mm about
// 90.6.
const PrintGeometry at100{100, 100, 100, 0, 0};

class EasyPrintTest : public EditorTest {
protected:
    // The editor with a 120 × 120 mm blue CD label holding one red line in its ring.
    TMainForm& startCd(LabelKind kind = lkCD)
    {
        TMainForm& f = start();
        // Each call makes a new wrapper around the same page, so Jobs() counts over all commands
        // of a test, even when startCd() is called again.
        f.NewPrinter = [this] { return std::make_unique<PageOfTheTest>(printer); };
        LabelDocument d;
        d.Kind = kind;
        d.LabelWidthMm = d.LabelHeightMm = 120;
        d.InnerDiameterMm = 37;
        // Both background colours are the same because rings() looks for pixels of exactly clBlue;
        // a blend of two colours would break the search for the ring's edges.
        d.BackColor1 = d.BackColor2 = clBlue;
        auto line = std::make_unique<TLineItem>();
        line->StartPoint = {20, 227};
        line->EndPoint = {40, 227};
        line->PenColor = clRed;
        d.AppendItem(std::move(line), 0);
        arrange(f, d);
        return f;
    }
    QString presetsPath() const { return files.Presets; }
    // Replaces the file on disk only. The tests call it before they trigger the command, which
    // reads the presets as the dialog opens.
    void savePresets(const PresetLines& lines) { write(presetsPath(), pendra::writePresets(lines)); }
    // Runs `drive` on the easy print dialog when the command opens it.
    void onDialog(std::function<void(TEasyPrintDlg&)> drive)
    {
        // Queues one action for one dialog, so a test that triggers the command twice calls
        // onDialog() twice. `drive` is copied into the action, but whatever it captures by
        // reference must still be alive when the command is triggered.
        dialogs.dialogActions.push_back([drive](QDialog& d) {
            auto* dlg = dynamic_cast<TEasyPrintDlg*>(&d);
            EXPECT_NE(dlg, nullptr) << d.windowTitle().toStdString();
            // A dialog of another type fails the test and is rejected here, before the null
            // pointer could be used below.
            if (!dlg)
                return int(QDialog::Rejected);
            // The dialog has to be shown and active before `drive` runs, since the tests rely on
            // keyboard focus, on clicks and on isVisible().
            showActive(*dlg);
            drive(*dlg);
            // `drive` has to close the dialog itself, by OK, Cancel or Enter. The result returned
            // next is then the one that button left, and the command goes on from it.
            EXPECT_FALSE(dlg->isVisible()) << "the dialog was closed";
            return dlg->result();
        });
    }
    // The top-left corners of the blue rings on the page, upper first.
    std::vector<QPoint> rings() const
    {
        // In RGB32 each pixel reads back opaque, so it can be compared directly with the rgb() of
        // a QColor.
        const QImage page = printer.Page().convertToFormat(QImage::Format_RGB32);
        std::vector<QPoint> corners;
        const int half = page.height() / 2;
        // One ring is expected in each half. On an A4 sheet the middle is at 148.5 mm: the default
        // upper label runs from 23 to 143 mm and the lower one starts at 151 mm. A ring across the
        // middle would be counted twice.
        for (const QRect& part : {QRect(0, 0, page.width(), half), QRect(0, half, page.width(), page.height() - half)}) {
            // Starts null and grows by every blue pixel to the bounding box. Its top-left corner
            // is the label's position, though the round ring has no blue pixel there.
            QRect blue;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (page.pixel(x, y) == toQColor(clBlue).rgb())
                        blue |= QRect(x, y, 1, 1);
            // A half without blue adds nothing, so printing only one label gives a list of one
            // corner.
            if (!blue.isNull())
                corners.push_back(blue.topLeft());
        }
        return corners;
    }
    // The texts come in the order of a preset's five lines in the file: name, upper left, upper
    // top, lower left, lower top.
    static QStringList shown(const TEasyPrintDlg& dlg)
    {
        return {dlg.ComboBox1->currentText(), dlg.Memo1->text(), dlg.Memo2->text(), dlg.Memo3->text(), dlg.Memo4->text()};
    }
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    SimulatedPrinter printer{100, 0, 0};
};

TEST_F(EasyPrintTest, WithoutAPresetsFileTheDefaultsShowAndOkPrintsBothAndWritesTheFile)
{
    TMainForm& f = startCd();
    EXPECT_EQ(act(f, "mFileEasyPrint")->text(), QStringLiteral("簡易印刷(&E)..."));
    EXPECT_EQ(act(f, "mFileEasyPrint")->statusTip(), QStringLiteral("CDラベルの簡易印刷を行います"));
    onDialog([](TEasyPrintDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("簡易印刷設定ﾀﾞｲｱﾛｸﾞ"));
        EXPECT_EQ(dlg.size(), QSize(240, 235));
        // One pixel of tolerance covers the rounding of the centre when a width is even or odd.
        EXPECT_NEAR(dlg.frameGeometry().center().x(), dlg.screen()->geometry().center().x(), 1) << "centred on the screen";
        EXPECT_EQ(shown(dlg), (QStringList{"User1", "8", "23", "80", "151"}));
        QStringList entries;
        for (int i = 0; i < dlg.ComboBox1->count(); ++i)
            entries << dlg.ComboBox1->itemText(i);
        EXPECT_EQ(entries, (QStringList{"User1", "User2", "User3", "User4", "User5"}));
        EXPECT_EQ(dlg.PrintOptions->checkedButton()->text(), QStringLiteral("上下共"));
        EXPECT_TRUE(dlg.OKBtn->isDefault());
        EXPECT_EQ(dlg.Memo1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_FALSE(dlg.Memo1->testAttribute(Qt::WA_InputMethodEnabled));
        click(dlg.OKBtn);
    });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(printer.Jobs(), 1);
    // Both labels were chosen, so the upper one is expected at 8, 23 mm and the lower one at 80,
    // 151 mm.
    EXPECT_EQ(rings(), (std::vector<QPoint>{{int(at100.PosX(8)), int(at100.PosY(23))}, {int(at100.PosX(80)), int(at100.PosY(151))}}));
    EXPECT_EQ(read(presetsPath()), writePresets(DefaultPresets()));
    // Five presets of five lines each make 25 line ends, so the last line is ended too.
    EXPECT_EQ(read(presetsPath()).count("\r\n"), 25);
}

TEST_F(EasyPrintTest, User3WithItsLowerTopTypedAs160AndConfirmedByEnterIsStoredAsLine14)
{
    PresetLines presets = DefaultPresets();
    // The third preset starts at index 2 × 5 = 10 with its name. Its distances follow at 11 to 14,
    // counted from zero.
    presets[11] = "30";
    presets[12] = "40";
    presets[13] = "90";
    savePresets(presets);
    TMainForm& f = startCd();
    onDialog([](TEasyPrintDlg& dlg) {
        dlg.ComboBox1->setFocus();
        QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
        QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
        EXPECT_EQ(shown(dlg), (QStringList{"User3", "30", "40", "90", "151"}));
        dlg.PrintOptions->button(1)->click();  // 下のみ
        retype(dlg.Memo4, QStringLiteral("160"));
        // Enter is pressed while the field still has the focus, so the typed 160 must reach the
        // preset without the field being left first.
        QTest::keyClick(dlg.Memo4, Qt::Key_Return);
    });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // Only the lower label is printed, so nothing may appear at the upper position of 30, 40 mm.
    EXPECT_EQ(rings(), (std::vector<QPoint>{{int(at100.PosX(90)), int(at100.PosY(160))}}));
    presets[14] = "160";
    EXPECT_EQ(loadPresetsFile(presetsPath()), presets);
}

TEST_F(EasyPrintTest, CancelLeavesThePresetsFileAsItWasAndPrintsNothing)
{
    savePresets(DefaultPresets());
    const QByteArray before = read(presetsPath());
    TMainForm& f = startCd();
    onDialog([](TEasyPrintDlg& dlg) {
        // An up-down's arrow goes into the preset at once.
        click(dlg.UpDown1->upButton());
        EXPECT_EQ(dlg.Memo1->text(), QStringLiteral("9"));
        // The dialog's own copy has changed by now, which makes the unchanged file after Cancel a
        // real check and not just the result of nothing having been edited.
        EXPECT_EQ(dlg.Presets[1], "9");
        click(dlg.CancelBtn);
    });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_EQ(read(presetsPath()), before);
    EXPECT_EQ(printer.Jobs(), 0);
}

TEST_F(EasyPrintTest, AFirstNameLineOfAnotherNameIsTheCombosTextWhileTheListKeepsItsEntries)
{
    PresetLines presets = DefaultPresets();
    // The file holds names as Shift-JIS bytes, so the preset line is set in that encoding and not
    // as UTF-8.
    presets[0] = unicodeToSjis(QStringLiteral("事務所"));
    savePresets(presets);
    TMainForm& f = startCd();
    onDialog([](TEasyPrintDlg& dlg) {
        EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("事務所"));
        EXPECT_EQ(dlg.ComboBox1->itemText(0), QStringLiteral("User1"));
        // The unknown name came from the file and still stands for the first preset. An unknown
        // name typed by the user gives -1 instead.
        EXPECT_EQ(dlg.PresetIndex(), 0);
        click(dlg.OKBtn);
    });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_EQ(printer.Jobs(), 1);
    EXPECT_EQ(loadPresetsFile(presetsPath()), presets) << "the name is carried unchanged";
}

TEST_F(EasyPrintTest, ADamagedPresetsFileOpensTheDefaultsAndIsKeptUntilAPrintedOk)
{
    const struct {
        // The first case has 3 lines where 25 are needed; the second is a single huge line without
        // any line end.
        const char* what;
        QByteArray bytes;
    } cases[] = {{"too few lines", "User1\r\n8\r\n23\r\n"}, {"a 10 MB line", QByteArray(10 * 1024 * 1024, 'A')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(presetsPath(), c.bytes);
        TMainForm& f = startCd();
        // Cancel comes first and OK second, in the same editor. The file must survive the Cancel,
        // or the second opening would find nothing damaged to report.
        for (const bool confirm : {false, true}) {
            dialogs.errors.clear();
            onDialog([confirm](TEasyPrintDlg& dlg) {
                EXPECT_EQ(shown(dlg), (QStringList{"User1", "8", "23", "80", "151"}));
                click(confirm ? dlg.OKBtn : dlg.CancelBtn);
            });
            act(f, "mFileEasyPrint")->trigger();
            ASSERT_EQ(dialogs.errors.size(), 1);
            EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("簡易印刷の設定ファイルが不正です"))) << dialogs.errors[0].toStdString();
            EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("初期値"))) << dialogs.errors[0].toStdString();
            // The bytes are still the damaged ones after Cancel and differ after OK, so equality
            // is expected exactly when `confirm` is false.
            EXPECT_EQ(read(presetsPath()) == c.bytes, !confirm);
        }
        EXPECT_EQ(read(presetsPath()), writePresets(DefaultPresets()));
    }
}

TEST_F(EasyPrintTest, ADistanceThatIsNoNumberIsShownAndKeepsTheDialogOpenUntilMended)
{
    PresetLines presets = DefaultPresets();
    presets[1] = "abc";
    savePresets(presets);
    TMainForm& f = startCd();
    onDialog([this](TEasyPrintDlg& dlg) {
        EXPECT_EQ(shown(dlg), (QStringList{"User1", "abc", "23", "80", "151"}));
        // The first message comes while the dialog opens and fills its fields, before any click.
        // The counts below build on it: OK makes it two, leaving the field with 1.5 makes it
        // three.
        EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'abc' は有効な整数値ではありません")});
        click(dlg.OKBtn);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dialogs.errors.size(), 2);
        // Leaving a field with no number keeps its text in the preset and the up-down's
        // position; a number beyond the up-down's range is held within it.
        retype(dlg.Memo1, QStringLiteral("1.5"));
        dlg.Memo2->setFocus();
        EXPECT_EQ(dialogs.errors.size(), 3);
        EXPECT_EQ(dlg.Presets[1], "1.5");
        retype(dlg.Memo3, QStringLiteral("40000"));
        dlg.Memo2->setFocus();
        EXPECT_EQ(dlg.Memo3->text(), QStringLiteral("32767"));
        EXPECT_EQ(dlg.Presets[3], "32767");
        // The lower left distance is now 32767 mm, far off any sheet, so only the upper label is
        // printed.
        dlg.PrintOptions->button(0)->click();  // 上のみ
        retype(dlg.Memo1, QStringLiteral("12"));
        click(dlg.OKBtn);
    });
    act(f, "mFileEasyPrint")->trigger();
    // Still three: the mended 12 was accepted without another message.
    EXPECT_EQ(dialogs.errors.size(), 3);
    EXPECT_EQ(rings(), (std::vector<QPoint>{{int(at100.PosX(12)), int(at100.PosY(23))}}));
    presets[1] = "12";
    // The held value is written too, although the lower label was not printed.
    presets[3] = "32767";
    EXPECT_EQ(loadPresetsFile(presetsPath()), presets);
}

TEST_F(EasyPrintTest, AComboTextThatNamesNoPresetKeepsTheDialogOpenUntilOneIsChosen)
{
    TMainForm& f = startCd();
    onDialog([this](TEasyPrintDlg& dlg) {
        QLineEdit* text = dlg.ComboBox1->lineEdit();
        retype(text, QStringLiteral("User9"));
        EXPECT_EQ(dlg.PresetIndex(), -1);
        // With no preset the fields change nothing.
        click(dlg.UpDown2->upButton());
        click(dlg.OKBtn);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("用紙の設定を一覧から選んでください。")});
        // A name typed exactly chooses its preset.
        retype(text, QStringLiteral("User4"));
        EXPECT_EQ(dlg.PresetIndex(), 3);
        EXPECT_EQ(shown(dlg), (QStringList{"User4", "8", "23", "80", "151"}));
        click(dlg.OKBtn);
    });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_EQ(printer.Jobs(), 1);
    EXPECT_EQ(loadPresetsFile(presetsPath()), DefaultPresets());
}

// The system's printer, chosen in the set-up as a PDF file, as "Print to file" chooses it.
TEST_F(EasyPrintTest, ThePrinterSetUpChoosesThePrinterThatOkPrintsOn)
{
    TMainForm& f = startCd();
    // With no NewPrinter set, the editor prints on the system's printer. The simulated page stays
    // empty, and the PDF file is what the test checks.
    f.NewPrinter = nullptr;
    const QString pdf = path(QStringLiteral("easy.pdf"));
    onDialog([&](TEasyPrintDlg& dlg) {
        // Queued before Button1 is clicked, because that click opens the set-up while the easy
        // print dialog is still being driven.
        dialogs.dialogActions.push_back([&](QDialog& d) {
            auto* setup = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(setup, nullptr);
            if (!setup)
                return int(QDialog::Rejected);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("ﾌﾟﾘﾝﾀの設定"));
            QStringList confirm;
            // Collects the caption of the OK button from each button box, so a second OK or a
            // translated caption fails the comparison.
            for (QDialogButtonBox* buttons : d.findChildren<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                    confirm << ok->text();
            EXPECT_EQ(confirm, QStringList{QStringLiteral("OK")});
            d.accept();
            // Set after accept(), so that nothing accept() writes into the printer can replace the
            // file name.
            setup->printer()->setOutputFileName(pdf);
            return d.result();
        });
        click(dlg.Button1);
        click(dlg.OKBtn);
    });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(read(pdf).startsWith("%PDF"));
    EXPECT_EQ(read(presetsPath()), writePresets(DefaultPresets()));
    // The printer chosen stays chosen for the next easy print.
    ASSERT_TRUE(QFile::remove(pdf));
    onDialog([](TEasyPrintDlg& dlg) { click(dlg.OKBtn); });
    act(f, "mFileEasyPrint")->trigger();
    EXPECT_TRUE(read(pdf).startsWith("%PDF"));
    // The page, rendered back at 100 pixels per inch, has the upper ring at 8, 23 mm.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The rendered check needs an external tool. Without it the test ends here and passes on the
    // checks above.
    if (pdftoppm.isEmpty())
        return;
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                            pdf, path(QStringLiteral("back"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage back = QImage(path(QStringLiteral("back.png"))).convertToFormat(QImage::Format_RGB32);
    QRect upper;
    for (int y = 0; y < back.height() / 2; ++y)
        for (int x = 0; x < back.width(); ++x)
            if (qBlue(back.pixel(x, y)) > 200 && qRed(back.pixel(x, y)) < 60)
                upper |= QRect(x, y, 1, 1);
    EXPECT_NEAR(upper.left(), at100.PosX(8), 1);
    EXPECT_NEAR(upper.top(), at100.PosY(23), 1);
    // 120 mm are about 472 pixels at 100 pixels per inch.
    EXPECT_NEAR(upper.width(), at100.SizeX(120), 2);
}

TEST_F(EasyPrintTest, ThePrinterSetUpOpensOnAnA4SheetInPortrait)
{
    TMainForm& f = startCd();
    f.NewPrinter = nullptr;
    // Another paper chosen in the set-up of one easy print...
    QPageLayout shown;
    const auto setUp = [&](bool chooseLetter) {
        onDialog([&, chooseLetter](TEasyPrintDlg& dlg) {
            dialogs.dialogActions.push_back([&, chooseLetter](QDialog& d) {
                auto* setup = qobject_cast<QPrintDialog*>(&d);
                EXPECT_NE(setup, nullptr);
                if (!setup)
                    return int(QDialog::Rejected);
                // Read before the paper is changed, so it is the layout the set-up opened with.
                // The second call overwrites the first one's value, and only that is checked.
                shown = setup->printer()->pageLayout();
                if (chooseLetter) {
                    setup->printer()->setPageSize(QPageSize(QPageSize::Letter));
                    setup->printer()->setPageOrientation(QPageLayout::Landscape);
                }
                return int(QDialog::Accepted);
            });
            click(dlg.Button1);
            // The easy print is cancelled, so nothing is printed; only the set-up has been
            // accepted.
            click(dlg.CancelBtn);
        });
        act(f, "mFileEasyPrint")->trigger();
    };
    setUp(true);
    // ...and the next one opens on the sheet its presets are for again.
    setUp(false);
    EXPECT_EQ(shown.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(shown.orientation(), QPageLayout::Portrait);
}

TEST_F(EasyPrintTest, ARectangularOrEllipticalLabelGetsTheMessageAndPrintsNothing)
{
    // Only the kind differs from the CD label. No dialog action is queued, as the message is
    // expected in place of the dialog.
    for (const LabelKind kind : {lkRect, lkEllipse}) {
        dialogs.notices.clear();
        TMainForm& f = startCd(kind);
        act(f, "mFileEasyPrint")->trigger();
        EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("このメニューはＣＤラベルの印刷のみに対応しています。")});
    }
    EXPECT_EQ(printer.Jobs(), 0);
    // No presets were saved in this test, so a file here could only have been written by the
    // refused command.
    EXPECT_FALSE(QFile::exists(presetsPath()));
}

}  // namespace
}  // namespace pendra::test
