// The window's layout: every command is one action, which its menu entry, its tool bar
// button and its tool palette button show.
#include "editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pendra;
using pendra::test::EditorTest;

TEST_F(EditorTest, MenuEntriesAndButtonsShareOneCommand)
{
    TMainForm& f = start();
    f.show();
    const std::pair<QToolButton*, QAction*> shared[] = {
        {f.bFileNew, f.mFileNew},           {f.bFileOpen, f.mFileOpen},
        {f.bFileSave, f.mFileSave},         {f.bEditCut, f.mEditCut},
        {f.bEditCopy, f.mEditCopy},         {f.bEditPaste, f.mEditPaste},
        {f.bEditCopyItem, f.mEditCopyItem}, {f.bEditDelete, f.mEditDelete},
        {f.bEditUndo, f.mEditUndo},         {f.bShowGrid, f.mShowGrid},
        {f.bShowRuler, f.mShowRuler},       {f.bToolBackGround, f.mToolBackGround},
        {f.bToolOption, f.mToolOption},     {f.bHelp, f.Contents1},
        {f.bToolSelect, f.mToolSelect},     {f.bToolImage, f.mToolImage},
        {f.bToolText, f.mToolText},         {f.bToolLine, f.mToolLine},
        {f.bToolShape, f.mToolShape},       {f.bToolMulti, f.mToolMulti},
        {f.bStyleRect, f.mToolStyleRect},   {f.bStyleEllipse, f.mToolStyleEllipse},
        {f.bStyleRound, f.mToolStyleRound}, {f.bLayerAdd, f.mLayerAdd},
        {f.bLayerDelete, f.mLayerDelete},   {f.bLayerNameChange, f.mLayerNameChange},
        {f.bLayerAllView, f.mLayerAllView},
    };
    for (std::size_t i = 0; i < f.bType.size(); ++i)
        EXPECT_EQ(f.bType[i]->defaultAction(), f.mToolType[i]);
    for (const auto& [button, action] : shared) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->defaultAction(), action);
        // Enabling the command is enough for both.
        const bool enabled = action->isEnabled();
        action->setEnabled(!enabled);
        EXPECT_EQ(button->isEnabled(), !enabled);
        action->setEnabled(enabled);
        EXPECT_EQ(button->isEnabled(), enabled);
    }

    // The palette buttons keep their short captions and are ticked with the menu entries.
    EXPECT_EQ(f.bToolText->text(), QStringLiteral("T"));
    EXPECT_EQ(f.bLayerAdd->text(), QStringLiteral("追加"));
    EXPECT_EQ(f.mToolText->text(), QStringLiteral("ﾃｷｽﾄﾂｰﾙ(&T)"));
    f.bToolText->click();
    EXPECT_TRUE(f.mToolText->isChecked());
    EXPECT_FALSE(f.bToolSelect->isChecked());
    f.mToolType[3]->trigger();
    EXPECT_TRUE(f.bType[3]->isChecked());
    EXPECT_FALSE(f.bType[0]->isChecked());

    // The transparency check box runs the menu entry and shows its state.
    f.ScanCheck->click();
    EXPECT_TRUE(f.mToolScan->isChecked());
    f.mToolScan->trigger();
    EXPECT_FALSE(f.ScanCheck->isChecked());
    f.mToolScan->setEnabled(false);
    EXPECT_FALSE(f.ScanCheck->isEnabled());
}
