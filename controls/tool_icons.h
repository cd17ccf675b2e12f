#pragma once
// Tool bar icons: the desktop's icon theme where it has the icon, else one drawn here.
#include <QIcon>

namespace pendra {

enum class ToolIcon {
    FileNew, FileOpen, FileSave, EditCut, EditCopy, EditPaste, EditCopyItem, EditDelete, EditUndo, EditRedo, Grid, Ruler, Background,
    Options, Help, Print, LabelAdd, LabelLoad, ClearAll, Close, LabelSheet,
};

QIcon ToolBarIcon(ToolIcon icon);
// The program's own icon (window, version box).
QIcon ProgramIcon();

}  // namespace pendra
