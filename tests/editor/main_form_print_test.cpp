// The print command opens the print layout window.
#include "editor_fixture.h"
#include "print_window/print_form.h"
#include "printing/layout_file.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;

TEST_F(EditorTest, PrintOpensTheLayoutWindowModallyAtTheEditorResolution)
{
    TMainForm& f = start();
    f.show();
    // Both values are set before the command runs, because the window takes them from the editor
    // as it opens: the checks below expect 120 and 7 back.
    f.canvasView().state().PixelsPerInch = 120;
    f.document().setUndoDepth(7);
    struct Seen {
        bool open = false;
        int ppi = 0;
        int undoDepth = 0;
        bool modal = false;
        bool maximized = false;
        QString title;
    } seen;
    // Queued before the trigger, because trigger() returns only after the modal window has closed:
    // the callback has to run from the window's own event loop. It copies the values out, as the
    // window no longer exists afterwards.
    QTimer::singleShot(0, &f, [&] {
        auto* window = f.findChild<TPrintForm*>();
        if (!window)
            return;
        seen = {window->isVisible(), window->PixelsPerInch, window->Document().undoLimit(), window->isModal(),
                window->windowState().testFlag(Qt::WindowMaximized), window->windowTitle()};
        window->close();
    });
    ASSERT_TRUE(act(f, "mFilePrint")->isEnabled());
    act(f, "mFilePrint")->trigger();
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.ppi, 120);
    EXPECT_EQ(seen.undoDepth, 7) << "the editor's undo depth";
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.maximized);
    EXPECT_EQ(seen.title, QStringLiteral("印刷設定 - 【 NewFile 】"));
    EXPECT_EQ(f.findChild<TPrintForm*>(), nullptr) << "released when closed";
}

TEST_F(EditorTest, ALayoutFileOnTheCommandLineOpensInThePrintLayoutWindow)
{
    // An empty layout on B5 landscape: the window shows its paper.
    const QString layout = path(QStringLiteral("sheet.vpf"));
    SaveLayoutFile(layout, pkB5, pwHorz, PaperSize(pkB5), {});
    TMainForm& f = start({layout});
    struct Seen {
        bool open = false;
        QString title;
        // Starts as a paper other than the file's B5, so the check below cannot pass unless the
        // timer really read the window.
        TPaperKind paper = pkA4;
    } seen;
    // Closes the window once it is open, whenever that is.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &f, [&] {
        auto* window = f.findChild<TPrintForm*>();
        // The window can exist before it is shown. Waiting for visibility keeps close() from
        // coming too early, and later ticks end here too.
        if (!window || !window->isVisible())
            return;
        seen = {true, window->windowTitle(), window->Document().paperKind()};
        window->close();
    });
    watch.start(10);
    f.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.open; }));
    EXPECT_TRUE(seen.title.contains(QStringLiteral("sheet.vpf"))) << seen.title.toStdString();
    EXPECT_EQ(seen.paper, pkB5);
    EXPECT_TRUE(dialogs.notices.isEmpty());
    // The layout goes to the print window alone: the editor keeps its own untitled label.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PendraⅡ- 【名称未設定】"));
}
