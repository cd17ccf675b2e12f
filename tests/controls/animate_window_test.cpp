// The window animation component: one per form, and minimising or restoring its form
// minimises or restores the whole application.
#include "controls/animate_window.h"
#include "platform/error.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QSignalSpy>

namespace pendra {
namespace {

// The second component is refused in its constructor, and the child count shows that the failed
// object does not stay attached to the form. The limit is per form: another form takes its own
// component, and deleting the first one frees the place.
TEST(AnimateWindow, OnlyOnePerFormUntilTheFirstIsDestroyed)
{
    QWidget form;
    auto* first = new TAnimateWindow(&form);
    try {
        TAnimateWindow second(&form);
        ADD_FAILURE() << "a second component was created";
    } catch (const PendraError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("AnimateWindowはフォームに一つしか置けません"));
    }
    EXPECT_EQ(form.findChildren<TAnimateWindow*>().size(), 1);
    QWidget other;
    EXPECT_NO_THROW(TAnimateWindow elsewhere(&other));
    delete first;
    EXPECT_NO_THROW(TAnimateWindow again(&form));
}

class AnimateWindowWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainWindow.setWindowTitle("main");
        layoutWindow.setWindowTitle("layout");
        mainWindow.show();
        layoutWindow.show();
    }
    QWidget mainWindow;
    QWidget layoutWindow;
};

TEST_F(AnimateWindowWindows, MinimisingTheFormMinimisesTheApplicationAndBringingItBackRestoresIt)
{
    // Maximised before the component exists, so that coming back to the earlier state can be told
    // from merely coming back to normal.
    mainWindow.showMaximized();
    auto* animate = new TAnimateWindow(&layoutWindow);
    QSignalSpy minimized(animate, &TAnimateWindow::OnMinimize);
    QSignalSpy restored(animate, &TAnimateWindow::OnRestore);

    layoutWindow.showMinimized();
    EXPECT_TRUE(layoutWindow.isMinimized());
    EXPECT_TRUE(mainWindow.isMinimized());
    ASSERT_EQ(minimized.count(), 1);
    // The signal carries the application object, not the form that was minimised.
    EXPECT_EQ(minimized[0][0].value<QObject*>(), qApp);
    EXPECT_EQ(restored.count(), 0);

    layoutWindow.showNormal();
    EXPECT_FALSE(layoutWindow.isMinimized());
    EXPECT_FALSE(mainWindow.isMinimized());
    EXPECT_TRUE(mainWindow.isMaximized());  // each window comes back as it was
    EXPECT_TRUE(mainWindow.isVisible());
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(restored[0][0].value<QObject*>(), qApp);
    // Restoring the windows must not be taken for another minimising.
    EXPECT_EQ(minimized.count(), 1);
}

// The opposite direction: the state change arrives at a window that has no component of its own,
// and the form must follow, with a single restore signal.
TEST_F(AnimateWindowWindows, RestoringAnotherWindowRestoresTheApplicationToo)
{
    auto* animate = new TAnimateWindow(&layoutWindow);
    QSignalSpy restored(animate, &TAnimateWindow::OnRestore);
    layoutWindow.showMinimized();
    ASSERT_TRUE(mainWindow.isMinimized());

    mainWindow.showNormal();  // the user picks the main window from the task bar
    EXPECT_FALSE(layoutWindow.isMinimized());
    EXPECT_EQ(restored.count(), 1);
}

TEST_F(AnimateWindowWindows, ActivatingTheMinimisedFormRestoresTheApplication)
{
    auto* animate = new TAnimateWindow(&layoutWindow);
    QSignalSpy restored(animate, &TAnimateWindow::OnRestore);
    layoutWindow.showMinimized();
    ASSERT_TRUE(mainWindow.isMinimized());

    // The event is sent by hand and no window state is changed here, so both windows can only come
    // back through the reaction to the activation.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&layoutWindow, &activate);
    EXPECT_FALSE(mainWindow.isMinimized());
    EXPECT_FALSE(layoutWindow.isMinimized());
    EXPECT_EQ(restored.count(), 1);
}

}  // namespace
}  // namespace pendra
