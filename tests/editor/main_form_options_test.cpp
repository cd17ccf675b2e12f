// The options command: the options dialog driven with keys and the mouse, each value
// applied to the window at once and kept in the settings file.
#include "controls/color_palette.h"
#include "controls/scaler.h"
#include "controls/up_down.h"
#include "controls/zp_scroll_box.h"
#include "document/palette_file.h"
#include "editor/color_swatch.h"
#include "editor/new_dialog.h"
#include "editor/number_field.h"
#include "editor/option_dialog.h"
#include "editor/paint_box.h"
#include "editor/size_field.h"
#include "editor_fixture.h"
#include "render/label_canvas.h"
#include "user_input.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::labelOf;
using pendra::test::control;

namespace {

class OptionsTest : public EditorTest {
protected:
    // Opens the options dialog from the Tool menu's command, runs `steps` on it as a user
    // would, and closes it with OK (or Cancel).
    void options(TMainForm& f, const std::function<void(TOptionDlg&)>& steps, bool confirm = true)
    {
        bool opened = false;
        dialogs.dialogActions.push_back([&, confirm](QDialog& d) {
            auto& dlg = static_cast<TOptionDlg&>(d);
            opened = true;
            test::showActive(dlg);
            steps(dlg);
            QTest::mouseClick(confirm ? dlg.Button1 : dlg.Button2, Qt::LeftButton);
            return dlg.result();
        });
        act(f, "mToolOption")->trigger();
        EXPECT_TRUE(opened);
    }
    static void page(TOptionDlg& dlg, int index)
    {
        QTabBar* tabs = dlg.PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        ASSERT_EQ(dlg.PageControl1->currentIndex(), index);
    }
    // Types into a field and leaves it with Tab.
    static void typeAndLeave(NumberField* field, const QString& text)
    {
        test::retype(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_FALSE(field->hasFocus());
    }
    // A check or radio button is clicked on its mark, any other control in its middle.
    static void click(QWidget* w)
    {
        const QPoint at = qobject_cast<QAbstractButton*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

    EditorSettings savedSettings()
    {
        EditorSettings s;
        EXPECT_TRUE(readSettingsFile(files.Settings, s));
        return s;
    }
};

// A grid dot of the label at 100 %, where the grid is drawn.
QPoint gridDot(const TMainForm& f)
{
    const int x = GridLines(labelOf(f).LabelWidthPx, f.canvasView().state().GridWidthMm, f.canvasView().state().PixelsPerInch).at(2);
    const int y = GridLines(labelOf(f).LabelHeightPx, f.canvasView().state().GridHeightMm, f.canvasView().state().PixelsPerInch).at(1);
    return {x, y};
}

}  // namespace

TEST_F(OptionsTest, OpensWithTheCurrentSettingsOnThreePages)
{
    TMainForm& f = start();
    f.canvasView().horzRuler()->setLineColor(clBlue);
    const EditorSettings before = f.WindowSettings();
    options(f, [&](TOptionDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ｵﾌﾟｼｮﾝ設定ﾀﾞｲｱﾛｸﾞ"));
        ASSERT_EQ(dlg.PageControl1->count(), 3);
        EXPECT_EQ(dlg.PageControl1->tabText(0), QStringLiteral("基本動作"));
        EXPECT_EQ(dlg.PageControl1->tabText(1), QStringLiteral("色とサイズ"));
        EXPECT_EQ(dlg.PageControl1->tabText(2), QStringLiteral("起動時ｵﾌﾟｼｮﾝ"));
        EXPECT_EQ(dlg.TabSheet3->toolTip(), QStringLiteral("このページは次回起動時から有効です"));
        EXPECT_FALSE(dlg.Button1->isDefault() || dlg.Button1->autoDefault());
        // First-start defaults.
        EXPECT_FALSE(dlg.CheckBox1->isChecked());
        EXPECT_TRUE(dlg.CheckBox2->isChecked());
        EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("四角形"));
        EXPECT_EQ(dlg.ComboBox1->count(), 7);
        EXPECT_EQ(dlg.Memo1->text(), QStringLiteral("100"));
        EXPECT_EQ(dlg.Panel8->color(), 0xD0EAE9);
        EXPECT_TRUE(dlg.SideButtons->button(1)->isChecked());
        EXPECT_EQ(dlg.SideButtons->button(1)->text(), QStringLiteral("右"));
        EXPECT_EQ(dlg.Memo4->text(), QString::number(f.canvasView().state().PixelsPerInch));
        EXPECT_TRUE(dlg.CheckBox3->isChecked());
        EXPECT_EQ(dlg.Panel1->color(), clMaroon);
        EXPECT_EQ(dlg.Memo5->text(), QStringLiteral("5"));
        EXPECT_EQ(dlg.Memo6->text(), QStringLiteral("5"));
        EXPECT_EQ(dlg.Panel2->color(), clWindow);
        EXPECT_EQ(dlg.Panel3->color(), clBlue);  // the ruler's colour now
        EXPECT_EQ(dlg.Panel7->color(), clBtnText);
        EXPECT_TRUE(dlg.KindButtons->button(0)->isChecked());
        EXPECT_EQ(dlg.Label4->text(), QStringLiteral("外周円(&L)："));
        EXPECT_EQ(dlg.Label16->text(), QStringLiteral("内周縁(&S)："));
        EXPECT_EQ(dlg.Memo3->text(), QStringLiteral("128"));
        EXPECT_EQ(dlg.Memo2->text(), QStringLiteral("37"));
        EXPECT_TRUE(dlg.FillButtons->button(0)->isChecked());
        EXPECT_EQ(dlg.StaticText2->color(), clWhite);
    });
    // Confirming an untouched dialog changes no setting, the start-up label's kind and
    // sizes included (the window's place is its own).
    EditorSettings after = f.WindowSettings();
    std::tie(after.WindowLeft, after.WindowTop) = std::pair(before.WindowLeft, before.WindowTop);
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.canvasView().horzRuler()->lineColor(), clBlue);
}

TEST_F(OptionsTest, EachValueAppliesAtOnceAndIsSaved)
{
    TMainForm& f = start();
    f.show();
    const QPoint dot = gridDot(f);
    ASSERT_EQ(f.canvasView().surface().pixelColor(dot), toQColor(clMaroon));
    ASSERT_GT((&f.toolPalette())->x(), f.canvasView().scrollBox()->x());
    options(f, [&](TOptionDlg& dlg) {
        click(dlg.CheckBox1);
        click(dlg.CheckBox2);
        // "右向き三角形" with the keys of the list.
        dlg.ComboBox1->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
        EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("右向き三角形"));
        dialogs.colors.push_back(0x203040);
        click(dlg.Panel8);
        EXPECT_EQ(dlg.Panel8->color(), 0x203040);
        click(dlg.SideButtons->button(0));
        page(dlg, 1);
        click(dlg.CheckBox3);
        dialogs.colors.push_back(clLime);
        click(dlg.Panel1);
        typeAndLeave(dlg.Memo5, QStringLiteral("10"));
        dialogs.colors.push_back(clNavy);
        click(dlg.Panel3);
        dialogs.colors.push_back(clYellow);
        click(dlg.Panel5);
        // A cancelled colour dialog keeps the colour.
        click(dlg.Panel7);
        EXPECT_EQ(dlg.Panel7->color(), clBtnText);
        // Each colour dialog started at its panel's colour.
        EXPECT_EQ(dialogs.colorsShown,
                  (std::vector<Color>{0xD0EAE9, clMaroon, clRed, clWindow, clBtnText}));
    });
    EXPECT_TRUE(f.WindowSettings().ReturnToSelect);
    EXPECT_FALSE(f.WindowSettings().SavePaletteOnExit);
    EXPECT_EQ(control<TColorPalette>(f.toolPalette(), "ColorPalette1")->style(), psTriangleR);
    EXPECT_EQ(f.canvasView().state().WorkspaceColor, 0x203040);
    // The tool palette moves to the left of the canvas.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (&f.toolPalette())->x() < f.canvasView().scrollBox()->x(); }));
    EXPECT_FALSE(act(f, "mShowGrid")->isChecked());
    EXPECT_FALSE(button(f, "bShowGrid")->isChecked());
    // The grid is gone from the canvas at once.
    EXPECT_EQ(f.canvasView().surface().pixelColor(dot), QColor(Qt::white));
    EXPECT_EQ(f.canvasView().state().GridWidthMm, 10);
    EXPECT_EQ(f.canvasView().state().GridColor, clLime);
    EXPECT_EQ(f.canvasView().horzRuler()->lineColor(), clNavy);
    EXPECT_EQ(f.canvasView().vertRuler()->color(), clYellow);

    // Reopening shows the same entries.
    options(f, [&](TOptionDlg& dlg) {
        EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("右向き三角形"));
        EXPECT_TRUE(dlg.SideButtons->button(0)->isChecked());
        EXPECT_FALSE(dlg.CheckBox3->isChecked());
        EXPECT_EQ(dlg.Memo5->text(), QStringLiteral("10"));
    }, false);

    // Kept in the settings file at exit, and taken at the next start.
    finish();
    const EditorSettings saved = savedSettings();
    EXPECT_TRUE(saved.ReturnToSelect);
    EXPECT_FALSE(saved.SavePaletteOnExit);
    EXPECT_EQ(saved.PaletteStyle, psTriangleR);
    EXPECT_EQ(saved.WorkspaceColor, 0x203040);
    EXPECT_EQ(saved.ToolPaletteAlign, alLeft);
    EXPECT_FALSE(saved.ShowGridAtStart);
    EXPECT_EQ(saved.GridColor, clLime);
    EXPECT_EQ(saved.GridWidthMm, 10);
    EXPECT_EQ(saved.GridHeightMm, 5);
    EXPECT_EQ(saved.HorzRulerLineColor, clNavy);
    EXPECT_EQ(saved.VertRulerColor, clYellow);
    TMainForm& again = start();
    again.show();
    EXPECT_FALSE(act(again, "mShowGrid")->isChecked());
    EXPECT_EQ(again.canvasView().surface().pixelColor(gridDot(again)), QColor(Qt::white));
    EXPECT_EQ(control<TColorPalette>(again.toolPalette(), "ColorPalette1")->style(), psTriangleR);
}

TEST_F(OptionsTest, CancelChangesNothing)
{
    TMainForm& f = start();
    f.show();
    const EditorSettings before = f.WindowSettings();
    options(f, [&](TOptionDlg& dlg) {
        click(dlg.CheckBox1);
        typeAndLeave(dlg.Memo1, QStringLiteral("7"));
        page(dlg, 1);
        click(dlg.CheckBox3);
    }, false);
    EXPECT_EQ(f.WindowSettings(), before);
    EXPECT_TRUE(act(f, "mShowGrid")->isChecked());
}

TEST_F(OptionsTest, UndoDepthIsHeldWithinItsRangeAndTrimsTheHistory)
{
    TMainForm& f = start();
    auto change = [&](int n) {
        for (int i = 0; i < n; ++i) {
            f.document().change(ChangeBackground, labelOf(f).BackFill, Color(i), labelOf(f).BackColor2);
        }
    };
    change(5);
    struct Case { const char* typed; const char* shown; int depth; } cases[] = {
        {"250", "100", 100}, {"-4", "0", 0}, {"abc", "100", 100}, {"3", "3", 3},
    };
    for (const auto& c : cases)
        options(f, [&](TOptionDlg& dlg) {
            typeAndLeave(dlg.Memo1, QString::fromLatin1(c.typed));
            EXPECT_EQ(dlg.Memo1->text(), QString::fromLatin1(c.shown)) << c.typed;
            EXPECT_EQ(dlg.UpDown1->position(), c.depth);
        });
    // The up-down stops at its ends.
    options(f, [&](TOptionDlg& dlg) {
        QTest::mouseClick(dlg.UpDown1->downButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.Memo1->text(), QStringLiteral("2"));
        dlg.UpDown1->setPosition(100);
        QTest::mouseClick(dlg.UpDown1->upButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.Memo1->text(), QStringLiteral("100"));
        dlg.UpDown1->setPosition(3);
    });
    // A depth of 3 kept the three newest changes; the Undo command and the mark stay.
    EXPECT_EQ(labelOf(f).Undo.UndoDepth, 3);
    ASSERT_EQ(labelOf(f).Undo.Count(), 3);
    EXPECT_EQ(std::get<int32_t>(labelOf(f).Undo.Snapshot(0)), 1);
    EXPECT_TRUE(f.document().isModified());
    EXPECT_TRUE(act(f, "mEditUndo")->isEnabled());
    change(2);
    EXPECT_EQ(labelOf(f).Undo.Count(), 3);

    // 0 keeps every entry.
    options(f, [&](TOptionDlg& dlg) { typeAndLeave(dlg.Memo1, QStringLiteral("0")); });
    change(150);
    EXPECT_EQ(labelOf(f).Undo.Count(), 153);
}

TEST_F(OptionsTest, GridSpacingOfOneOrNoNumberIsNotTaken)
{
    TMainForm& f = start();
    options(f, [&](TOptionDlg& dlg) {
        page(dlg, 1);
        typeAndLeave(dlg.Memo5, QStringLiteral("1"));
        typeAndLeave(dlg.Memo6, QStringLiteral("x8"));
        EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'x8' は有効な整数値ではありません")});
        // The text stays as typed.
        EXPECT_EQ(dlg.Memo6->text(), QStringLiteral("x8"));
    });
    EXPECT_EQ(f.canvasView().state().GridWidthMm, 5);
    EXPECT_EQ(f.canvasView().state().GridHeightMm, 5);

    options(f, [&](TOptionDlg& dlg) {
        page(dlg, 1);
        typeAndLeave(dlg.Memo5, QStringLiteral("2"));
        // Left for the OK button.
        test::retype(dlg.Memo6, QStringLiteral("7"));
    });
    EXPECT_EQ(f.canvasView().state().GridWidthMm, 2);
    EXPECT_EQ(f.canvasView().state().GridHeightMm, 7);
}

TEST_F(OptionsTest, PixelsPerInchServesLaterConversions)
{
    TMainForm& f = start();
    const int width = f.canvasView().paintBox()->width();
    options(f, [&](TOptionDlg& dlg) { test::retype(dlg.Memo4, QStringLiteral("120")); });
    EXPECT_EQ(f.canvasView().state().PixelsPerInch, 120);
    // The label keeps its pixels until it is made anew.
    EXPECT_EQ(f.canvasView().paintBox()->width(), width);
    // A new rectangular label 100 mm wide, typed into the new-label dialog.
    dialogs.dialogActions.push_back([](QDialog& d) {
        auto& dlg = static_cast<TNewDlg&>(d);
        test::showActive(dlg);
        click(dlg.KindButtons->button(1));
        typeAndLeave(dlg.Memo1, QStringLiteral("100"));
        typeAndLeave(dlg.Memo2, QStringLiteral("50"));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        return dlg.result();
    });
    act(f, "mFileNew")->trigger();
    EXPECT_EQ(labelOf(f).LabelWidthPx, 472);
    EXPECT_EQ(labelOf(f).LabelHeightPx, 236);
    EXPECT_EQ(f.canvasView().paintBox()->width(), 472);

    // Not a number: 96. 0: the screen's. A resolution the settings file would refuse, or
    // one at which no label could be shown, leaves it.
    const int screen = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    struct Case { const char* typed; int ppi; } cases[] = {
        {"abc", 96}, {"150", 150}, {"20", 150}, {"-96", 150}, {"999999999", 150}, {"0", screen},
    };
    for (const auto& c : cases) {
        options(f, [&](TOptionDlg& dlg) { test::retype(dlg.Memo4, QString::fromLatin1(c.typed)); });
        EXPECT_EQ(f.canvasView().state().PixelsPerInch, c.ppi) << c.typed;
    }
    finish();
    EXPECT_EQ(savedSettings().PixelsPerInch, screen);
}

TEST_F(OptionsTest, StartUpPageTakesEffectAtTheNextStart)
{
    TMainForm& f = start();
    options(f, [&](TOptionDlg& dlg) {
        page(dlg, 2);
        click(dlg.KindButtons->button(1));
        EXPECT_EQ(dlg.Label4->text(), QStringLiteral("幅(&W)："));
        EXPECT_EQ(dlg.Label16->text(), QStringLiteral("高(&H)："));
        // The values stay with the kind; leaving a field writes its value back.
        EXPECT_EQ(dlg.Memo2->text(), QStringLiteral("37"));
        typeAndLeave(dlg.Memo3, QStringLiteral("abc"));
        EXPECT_EQ(dlg.Memo3->text(), QStringLiteral("120"));
        typeAndLeave(dlg.Memo2, QString());
        EXPECT_EQ(dlg.Memo2->text(), QStringLiteral("120"));
        typeAndLeave(dlg.Memo2, QStringLiteral("60"));
        click(dlg.FillButtons->button(3));
        dialogs.colors.push_back(clTeal);
        click(dlg.StaticText2);
    });
    // The label now open is left as it is.
    EXPECT_EQ(labelOf(f).Kind, lkCD);
    EXPECT_EQ(labelOf(f).BackFill, bfSolid);
    finish();
    TMainForm& again = start();
    EXPECT_EQ(labelOf(again).Kind, lkRect);
    EXPECT_EQ(labelOf(again).LabelWidthMm, 120);
    EXPECT_EQ(labelOf(again).LabelHeightMm, 60);
    EXPECT_EQ(labelOf(again).InnerDiameterMm, 37);
    EXPECT_EQ(labelOf(again).BackFill, bfRectGradient);
    EXPECT_EQ(labelOf(again).BackColor2, clTeal);

    // With the CD kind a second size that is no number becomes 39.
    options(again, [&](TOptionDlg& dlg) {
        page(dlg, 2);
        EXPECT_TRUE(dlg.KindButtons->button(1)->isChecked());
        EXPECT_TRUE(dlg.FillButtons->button(3)->isChecked());
        click(dlg.KindButtons->button(0));
        typeAndLeave(dlg.Memo2, QStringLiteral("?"));
        EXPECT_EQ(dlg.Memo2->text(), QStringLiteral("39"));
    });
    EXPECT_EQ(again.WindowSettings().StartLabelKind, lkCD);
    EXPECT_EQ(again.WindowSettings().StartInnerMm, 39);
    EXPECT_EQ(again.WindowSettings().StartHeightMm, 60);
}
