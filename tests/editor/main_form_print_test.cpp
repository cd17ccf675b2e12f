// The print command opens the print layout window.
#include "editor_fixture.h"
#include "print_window/print_form.h"

#include <QAction>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;

TEST_F(EditorTest, PrintOpensTheLayoutWindowModallyAtTheEditorResolution)
{
    TMainForm& f = start();
    f.show();
    f.View.PixelsPerInch = 120;
    struct Seen {
        bool open = false;
        int ppi = 0;
        bool modal = false;
        bool maximized = false;
        QString title;
    } seen;
    QTimer::singleShot(0, &f, [&] {
        auto* window = f.findChild<TPrintForm*>();
        if (!window)
            return;
        seen = {window->isVisible(), window->PixelsPerInch, window->isModal(),
                window->windowState().testFlag(Qt::WindowMaximized), window->windowTitle()};
        window->close();
    });
    ASSERT_TRUE(f.mFilePrint->isEnabled());
    f.mFilePrint->trigger();
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.ppi, 120);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.maximized);
    EXPECT_EQ(seen.title, QStringLiteral("印刷設定 - 【 NewFile 】"));
    EXPECT_EQ(f.findChild<TPrintForm*>(), nullptr) << "released when closed";
}
