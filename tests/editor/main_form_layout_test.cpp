// The window's layout: every command is one action, which its menu entry, its tool bar
// button and its tool palette button show.
#include "editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;
using pendra::test::act;
using pendra::test::button;
using pendra::test::kFillTypeCommands;
using pendra::test::kFillTypeButtons;
using pendra::test::control;

// Starts the editor and checks that each listed button and its menu entry run on the same QAction.
// It first compares the default actions and flips each listed command's enabled state to see the
// button follow. It then drives a few commands from either end, button or action, and reads the
// result at the other. The later steps build on the ticks left by the earlier ones.
TEST_F(EditorTest, MenuEntriesAndButtonsShareOneCommand)
{
    TMainForm& f = start();
    f.show();
    const std::pair<QToolButton*, QAction*> shared[] = {
        {button(f, "bFileNew"), act(f, "mFileNew")},           {button(f, "bFileOpen"), act(f, "mFileOpen")},
        {button(f, "bFileSave"), act(f, "mFileSave")},         {button(f, "bEditCut"), act(f, "mEditCut")},
        {button(f, "bEditCopy"), act(f, "mEditCopy")},         {button(f, "bEditPaste"), act(f, "mEditPaste")},
        {button(f, "bEditCopyItem"), act(f, "mEditCopyItem")}, {button(f, "bEditDelete"), act(f, "mEditDelete")},
        {button(f, "bEditUndo"), act(f, "mEditUndo")},         {button(f, "bShowGrid"), act(f, "mShowGrid")},
        {button(f, "bShowRuler"), act(f, "mShowRuler")},       {button(f, "bToolBackGround"), act(f, "mToolBackGround")},
        {button(f, "bToolOption"), act(f, "mToolOption")},     {button(f, "bHelp"), act(f, "Contents1")},
        {button(f, "bToolSelect"), act(f, "mToolSelect")},     {button(f, "bToolImage"), act(f, "mToolImage")},
        {button(f, "bToolText"), act(f, "mToolText")},         {button(f, "bToolLine"), act(f, "mToolLine")},
        {button(f, "bToolShape"), act(f, "mToolShape")},       {button(f, "bToolMulti"), act(f, "mToolMulti")},
        {button(f, "bStyleRect"), act(f, "mToolStyleRect")},   {button(f, "bStyleEllipse"), act(f, "mToolStyleEllipse")},
        {button(f, "bStyleRound"), act(f, "mToolStyleRound")}, {button(f, "bLayerAdd"), act(f, "mLayerAdd")},
        {button(f, "bLayerDelete"), act(f, "mLayerDelete")},   {button(f, "bLayerNameChange"), act(f, "mLayerNameChange")},
        {button(f, "bLayerAllView"), act(f, "mLayerAllView")},
    };
    // The two arrays are paired by index, so a new fill type must go at the same position in both;
    // only the button array's size bounds the loop.
    for (std::size_t i = 0; i < kFillTypeButtons.size(); ++i)
        EXPECT_EQ(button(f, kFillTypeButtons[i])->defaultAction(), act(f, kFillTypeCommands[i]));
    // Inside this loop the binding `button` hides the helper function of the same name.
    for (const auto& [button, action] : shared) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->defaultAction(), action);
        // Enabling the command is enough for both.
        const bool enabled = action->isEnabled();
        // Flipping the present state, rather than setting a fixed one, tests commands that start
        // disabled as well as those that start enabled.
        action->setEnabled(!enabled);
        EXPECT_EQ(button->isEnabled(), !enabled);
        // Put back because the clicks and triggers further down do nothing on a disabled command.
        action->setEnabled(enabled);
        EXPECT_EQ(button->isEnabled(), enabled);
    }

    // The palette buttons keep their short captions and are ticked with the menu entries.
    EXPECT_EQ(button(f, "bToolText")->text(), QStringLiteral("T"));
    EXPECT_EQ(button(f, "bLayerAdd")->text(), QStringLiteral("追加"));
    EXPECT_EQ(act(f, "mToolText")->text(), QStringLiteral("ﾃｷｽﾄﾂｰﾙ(&T)"));
    button(f, "bToolText")->click();
    EXPECT_TRUE(act(f, "mToolText")->isChecked());
    EXPECT_FALSE(button(f, "bToolSelect")->isChecked());
    // The other direction: the command runs and the button at the same index must follow, while
    // index 0 is unticked.
    act(f, kFillTypeCommands[3])->trigger();
    EXPECT_TRUE(button(f, kFillTypeButtons[3])->isChecked());
    EXPECT_FALSE(button(f, kFillTypeButtons[0])->isChecked());

    // The transparency check box runs the menu entry and shows its state.
    control<QCheckBox>(f.toolPalette(), "ScanCheck")->click();
    EXPECT_TRUE(act(f, "mToolScan")->isChecked());
    // The click above left the entry ticked, so this second run unticks it.
    act(f, "mToolScan")->trigger();
    EXPECT_FALSE(control<QCheckBox>(f.toolPalette(), "ScanCheck")->isChecked());
    // Comes last, since the command is not enabled again.
    act(f, "mToolScan")->setEnabled(false);
    EXPECT_FALSE(control<QCheckBox>(f.toolPalette(), "ScanCheck")->isEnabled());
}
