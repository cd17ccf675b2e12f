// The view: zoom, rulers following the canvas, show and hide commands, help and the version box.
#include "controls/scaler.h"
#include "controls/zp_scroll_box.h"
#include "editor/paint_box.h"
#include "canvas_mouse.h"
#include "document/editing_support.h"
#include "editor/track_steps.h"
#include "editor_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QUrl>
#include <QStatusTipEvent>
#include <QStyle>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::canvasMouse;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kZoomCommands;
using pendra::test::kZoomPopupCommands;
using pendra::test::labelOf;
using pendra::test::zoom;
using pendra::test::outlineOf;
using pendra::test::control;

TEST_F(EditorTest, ZoomSizesAndPanelTexts)
{
    TMainForm& f = start();
    // Both 100 % entries are ticked from the start.
    for (std::size_t i = 0; i < kZoomCommands.size(); ++i) {
        EXPECT_EQ(act(f, kZoomCommands[i])->isChecked(), i == 2) << i;
        EXPECT_EQ(act(f, kZoomPopupCommands[i])->isChecked(), i == 2) << i;
    }
    const int w = labelOf(f).LabelWidthPx;
    struct Case { int index, percent; const char* text; } cases[] = {
        {0, 50, " 50%"}, {1, 75, " 75%"}, {3, 150, "150%"}, {4, 200, "200%"}, {2, 100, "100%"},
    };
    for (const auto& c : cases) {
        // The menu and the status bar's context menu run the same command.
        act(f, (c.index % 2 ? kZoomPopupCommands : kZoomCommands)[c.index])->trigger();
        EXPECT_EQ(f.canvasView().state().ZoomPercent, c.percent);
        EXPECT_EQ(f.canvasView().paintBox()->width(), static_cast<int>(w * c.percent * 0.01)) << c.percent;
        EXPECT_EQ(f.canvasView().paintBox()->height(), static_cast<int>(labelOf(f).LabelHeightPx * c.percent * 0.01));
        EXPECT_EQ(f.statusPanels()[1]->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(act(f, kZoomCommands[c.index])->isChecked());
        EXPECT_TRUE(act(f, kZoomPopupCommands[c.index])->isChecked());
        EXPECT_EQ(f.canvasView().horzRuler()->zoomSize(), c.percent);
        EXPECT_EQ(f.canvasView().vertRuler()->zoomSize(), c.percent);
    }
    EXPECT_EQ(act(f, kZoomCommands[2])->text(), QStringLiteral("100%(3)"));
    EXPECT_EQ(act(f, kZoomPopupCommands[2])->text(), QStringLiteral("100%(&3)"));
}

TEST_F(EditorTest, RulersAsLaidOut)
{
    TMainForm& f = start();
    f.show();
    EXPECT_EQ(f.canvasView().horzRuler()->height(), 20);
    EXPECT_EQ(f.canvasView().horzRuler()->offSet(), 20);  // right of the vertical ruler
    EXPECT_FALSE(f.canvasView().horzRuler()->vertical());
    EXPECT_EQ(f.canvasView().horzRuler()->numberColor(), clBtnText);
    EXPECT_EQ(f.canvasView().vertRuler()->width(), 20);
    EXPECT_EQ(f.canvasView().vertRuler()->offSet(), 0);
    EXPECT_TRUE(f.canvasView().vertRuler()->vertical());
    for (TScaler* s : {f.canvasView().horzRuler(), f.canvasView().vertRuler()}) {
        EXPECT_EQ(s->zoomSize(), 100);
        EXPECT_EQ(s->zeroPos(), 0);
        EXPECT_EQ(s->position(), -10);
        EXPECT_EQ(s->ppi(), 96);
    }
    // The horizontal ruler's 0 lies over the label's left edge.
    EXPECT_EQ(f.canvasView().horzRuler()->mapTo(&f, QPoint(20, 0)).x(), f.canvasView().paintBox()->mapTo(&f, QPoint(0, 0)).x());
}

TEST_F(EditorTest, RulersFollowTheScrolledCanvas)
{
    TMainForm& f = start();
    f.show();
    ASSERT_EQ(f.canvasView().state().PixelsPerInch, 96);
    act(f, kZoomCommands[4])->trigger();  // 200 %: the canvas is wider than the panel
    ASSERT_GT(f.canvasView().paintBox()->width(), f.canvasView().scrollBox()->viewport()->width());

    // The scroll box reports the position before each step, then the end with the final one.
    QScrollBar* h = f.canvasView().scrollBox()->horizontalScrollBar();
    h->setSingleStep(100);
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.canvasView().horzRuler()->zeroPos(), 0);
    ASSERT_EQ(h->value(), 100);
    f.canvasView().CanvasPanelHScroll(h->value(), 0, scEndScroll);
    EXPECT_EQ(f.canvasView().horzRuler()->zeroPos(), -13);
    f.canvasView().CanvasPanelVScroll(0, 100, scEndScroll);
    EXPECT_EQ(f.canvasView().vertRuler()->zeroPos(), -13);

    // The resize rule: a wide canvas keeps the scrolled value, a narrow one shows 0.
    f.resize(f.width() - 10, f.height());
    EXPECT_EQ(f.canvasView().horzRuler()->zeroPos(), -13);
    act(f, kZoomCommands[0])->trigger();
    ASSERT_LT(f.canvasView().paintBox()->width(), f.canvasView().scrollBox()->viewport()->width());
    f.canvasView().CanvasPanelResize();
    EXPECT_EQ(f.canvasView().horzRuler()->zeroPos(), 0);
    EXPECT_EQ(f.canvasView().vertRuler()->zeroPos(), 0);
}

namespace {

// A turn of the wheel over a scroll bar, as the scroll box reports it: its steps, then the
// end of the scroll.
void wheel(QScrollBar* bar, int notches)
{
    const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
    QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &e);
}

// The paint box as a fresh paint of the same view draws it, with the marks if they are
// shown; the window is left as it was.
QImage freshPaint(TMainForm& f)
{
    const QImage shown = f.canvasView().surface().copy();
    const bool marks = f.canvasView().state().MarksShown;
    const TrackRectangle track = f.canvasView().state().TrackRect;
    f.canvasView().paint();
    if (!marks)
        f.canvasView().toggleMarks();
    const QImage fresh = f.canvasView().surface().copy();
    f.canvasView().paintBox()->Surface = shown;
    f.canvasView().state().MarksShown = marks;
    f.canvasView().state().TrackRect = track;
    return fresh;
}

}  // namespace

// A large label at 200 % is drawn only where the window shows it and around it. The marks
// and a drag's outline, shown while the wheel brings other parts into view and takes
// them out again, stay exact: drawing them once more takes them away.
TEST_F(EditorTest, MarksAndOutlinesStayExactAcrossScrolls)
{
    TMainForm& f = start();
    LabelDocument arranged;
    arranged.Kind = lkRect;
    arranged.LabelWidthMm = 400;
    arranged.LabelHeightMm = 300;
    arranged.AppendItem(test::makeShape(250, 150, 200, 60), 0);
    arrange(f, arranged);
    f.resize(800, 600);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    zoom(f, 200);
    const QRect box = f.canvasView().paintBox()->rect();
    ASSERT_FALSE(f.canvasView().state().PaintedArea.contains(box));
    // The shape, from 500 to 900 across, lies on the edge of the part drawn.
    const QPoint grab(540, 330);
    ASSERT_TRUE(f.canvasView().paintBox()->ShownRect().contains(grab));
    ASSERT_LT(f.canvasView().state().PaintedArea.right(), 900);
    const auto mouse = canvasMouse(f);
    mouse.select(grab);
    ASSERT_TRUE(f.canvasView().state().MarksShown);

    QScrollBar* h = f.canvasView().scrollBox()->horizontalScrollBar();
    QScrollBar* v = f.canvasView().scrollBox()->verticalScrollBar();
    // Out and back again.
    auto scrollAround = [&] {
        int farthest = 0;
        for (const auto& [bar, notches] : {std::pair{h, 8}, {v, 6}, {h, -3}, {v, -6}, {h, -5}}) {
            wheel(bar, notches);
            EXPECT_TRUE(f.canvasView().state().PaintedArea.contains(f.canvasView().paintBox()->ShownRect()));
            farthest = std::max(farthest, h->value());
        }
        EXPECT_GT(farthest, 400);
        EXPECT_EQ(h->value(), 0);
        EXPECT_EQ(v->value(), 0);
    };
    scrollAround();
    EXPECT_EQ(f.canvasView().surface(), freshPaint(f));

    // A move's first step leaves the starting outline on the canvas until the release.
    const TrackRectangle start = f.canvasView().state().TrackRect;
    mouse.hover(grab);
    mouse.press(grab);
    mouse.moveHeld(grab + QPoint(15, 5));
    scrollAround();
    mouse.moveHeld(grab + QPoint(37, 21));
    scrollAround();
    QImage during = f.canvasView().surface().copy();
    DrawTrackOutline(during, outlineOf(f), f.canvasView().state().TrackRect);
    DrawTrackOutline(during, outlineOf(f), start);
    EXPECT_EQ(during, freshPaint(f));
    mouse.release(grab + QPoint(37, 21));
    EXPECT_EQ(labelOf(f).ItemAs<TShapeItem>(0).Left, 250 + 18);
    EXPECT_EQ(f.canvasView().surface(), freshPaint(f));
}

TEST_F(EditorTest, ShowAndHideCommands)
{
    TMainForm& f = start();
    f.show();
    act(f, "mShowToolBar")->trigger();
    EXPECT_FALSE(control<QToolBar>(f, "ToolBar1")->isVisible());
    EXPECT_FALSE((&f.textBar())->isVisible());
    act(f, "mShowToolBar")->trigger();
    EXPECT_TRUE((&f.textBar())->isVisible());

    act(f, "mShowStatusBar")->trigger();
    EXPECT_FALSE(f.statusBar()->isVisible());
    act(f, "mShowToolPalette")->trigger();
    EXPECT_FALSE((&f.toolPalette())->isVisible());

    // The grid and ruler buttons follow the ticks, both ways.
    button(f, "bShowGrid")->click();
    EXPECT_FALSE(act(f, "mShowGrid")->isChecked());
    EXPECT_FALSE(button(f, "bShowGrid")->isChecked());
    EXPECT_FALSE(f.canvasView().state().ShowGrid);
    act(f, "mShowGrid")->trigger();
    EXPECT_TRUE(button(f, "bShowGrid")->isChecked());
    act(f, "mShowRuler")->trigger();
    EXPECT_FALSE(button(f, "bShowRuler")->isChecked());
    EXPECT_FALSE(f.canvasView().horzRuler()->isVisible());
    EXPECT_FALSE(f.canvasView().vertRuler()->isVisible());
}

TEST_F(EditorTest, HintsShowInTheThirdPanel)
{
    TMainForm& f = start();
    f.show();
    QStatusTipEvent tip(button(f, "bShowGrid")->statusTip());
    QCoreApplication::sendEvent(button(f, "bShowGrid"), &tip);
    EXPECT_EQ(f.statusPanels()[2]->text(), QStringLiteral("ｸﾞﾘｯﾄﾞの表示/非表示を切り替えます"));
    EXPECT_EQ(button(f, "bShowGrid")->toolTip(), QStringLiteral("ｸﾞﾘｯﾄﾞ"));
}

namespace {

// Takes the file addresses the desktop's opener is asked to show.
struct OpenedFiles : QObject {
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;
public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

}  // namespace

TEST_F(EditorTest, HelpCommandsOpenTheManualOrTheHelpFileBesideTheProgram)
{
    TMainForm& f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    OpenedFiles opened;
    auto runAll = [&] {
        act(f, "Contents1")->trigger();
        act(f, "SearchforHelpOn1")->trigger();
        act(f, "HowtoUseHelp1")->trigger();
        button(f, "bHelp")->click();
        QTest::keyClick(f.canvasView().paintBox(), Qt::Key_F1);
    };
    // Neither a manual nor a help file: nothing to open.
    runAll();
    EXPECT_TRUE(opened.paths.isEmpty());
    // The manual: contents, its index for the search, its first page for help on help.
    QDir(files.Manual).mkpath(QStringLiteral("."));
    for (const char* page : {"index.html", "keywords.html", "introduction.html"})
        write(QDir(files.Manual).filePath(QLatin1String(page)), QByteArray("<html lang=\"ja\"></html>"));
    runAll();
    const auto manual = [&](const char* page) { return QDir(files.Manual).filePath(QLatin1String(page)); };
    EXPECT_EQ(opened.paths, QStringList({manual("index.html"), manual("keywords.html"), manual("introduction.html"),
                                         manual("index.html"), manual("index.html")}));
    // A help file beside the program comes first.
    opened.paths.clear();
    write(files.Help, QByteArray("help"));
    runAll();
    EXPECT_EQ(opened.paths, QStringList(5, files.Help));
    EXPECT_EQ(button(f, "bHelp")->toolTip(), QStringLiteral("ﾍﾙﾌﾟ"));
}

TEST_F(EditorTest, VersionBoxShowsTheProgramAndItsVersion)
{
    TMainForm& f = start();
    QString title;
    QStringList texts;
    int width = 0, captionWidth = 0;
    dialogs.dialogActions.push_back([&](QDialog& d) {
        title = d.windowTitle();
        d.show();
        width = d.width();
        QFont bold = d.font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(title);
        for (QLabel* l : d.findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts << l->text();
        for (QPushButton* b : d.findChildren<QPushButton*>())
            texts << b->text();
        return int(QDialog::Accepted);
    });
    act(f, "About1")->trigger();
    EXPECT_EQ(title, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Pendra"), QStringLiteral("Version 2.1.0"), QStringLiteral("OK")}));
    // A title bar shows the whole caption beside the window's icon and three buttons.
    EXPECT_GE(width, captionWidth + 4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

#include "main_form_view_test.moc"
