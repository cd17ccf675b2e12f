#pragma once
// A window's commands declared once: each entry gives the action's object name (the
// system's name of the menu entry), caption, short cuts, tool bar icon with its caption
// and hint, status bar text, radio group and handler. Menus, tool bars and context menus
// are then filled with the actions by name, so that each command is one QAction wherever
// it shows, and its enabled and checked states are set on that action only.
#include "controls/tool_icons.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QWidget;

namespace pendra {

struct ActionEntry {
    const char* name;
    QString caption;
    QList<QKeySequence> shortcuts = {};
    // On a tool bar: the icon, the caption under it and the hint.
    std::optional<ToolIcon> icon = std::nullopt;
    QString iconText = {};
    QString hint = {};
    // The status bar's text; the hint when empty.
    QString statusTip = {};
    // Entries of one group above 0 are choices: checkable, one checked at a time. -1 makes
    // a check entry of its own.
    int group = 0;
    std::function<void()> handler = {};
};

class ActionTable {
public:
    // The actions, owned by `owner`, whose short cuts work anywhere in its window.
    ActionTable(QWidget* owner, std::vector<ActionEntry> entries);

    // The action of that name; a name not in the table is a fault of the window.
    QAction* operator[](const char* name) const;

    // Adds the named actions in order; "-" adds a separator.
    void fill(QMenu* menu, std::initializer_list<const char*> names) const;
    void fill(QToolBar* bar, std::initializer_list<const char*> names) const;

private:
    std::map<QString, QAction*> actions_;
};

}  // namespace pendra
