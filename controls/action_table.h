#pragma once
// A window's commands declared once: each entry gives the action's object name (the
// system's name of the menu entry), caption, short cuts, tool bar icon with its caption
// and hint, status bar text, radio group and handler, and where the window needs them its
// state at start, the name of its button and the commands of its submenu. Menus, tool bars,
// context menus and buttons are then filled with the actions by name, so that each command
// is one QAction wherever it shows, and its enabled and checked states are set on that
// action only.
#include "controls/tool_icons.h"

#include <QIcon>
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
class QToolButton;
class QWidget;

namespace pendra {

struct ActionEntry {
    const char* name;
    QString caption;
    QList<QKeySequence> shortcuts = {};
    // On a tool bar: the icon, the caption under it (or a palette button's own caption)
    // and the hint ("short|long" gives the tool tip and the status bar's text apart).
    std::optional<ToolIcon> icon = std::nullopt;
    QString iconText = {};
    QString hint = {};
    // The status bar's text; the hint's when empty.
    QString statusTip = {};
    // Entries of one group above 0 are choices: checkable, one checked at a time. -1 makes
    // a check entry of its own.
    int group = 0;
    std::function<void()> handler = {};
    // The state at start.
    bool checked = false;
    bool enabled = true;
    // The object name of the tool bar or palette button that shows it.
    const char* button = "";
    // An icon the menus show beside the caption.
    QIcon menuIcon = {};
    // A command that opens a submenu of these commands instead of running.
    std::vector<const char*> submenu = {};
};

class ActionTable {
public:
    // The actions, owned by `owner`, whose short cuts work anywhere in its window.
    ActionTable(QWidget* owner, std::vector<ActionEntry> entries);

    // The action of that name; a name not in the table is a fault of the window.
    QAction* operator[](const char* name) const;
    QAction* operator[](const QString& name) const;

    // Adds the named actions in order; "-" adds a separator. A tool bar's buttons take their
    // entries' button names.
    void fill(QMenu* menu, std::initializer_list<const char*> names) const;
    void fill(QToolBar* bar, std::initializer_list<const char*> names) const;
    // A button of its own showing the named action, under its caption for buttons.
    QToolButton* button(QWidget* parent, const char* name) const;

private:
    std::map<QString, QAction*> actions_;
    std::map<QString, QString> buttons_;  // the button names by action name
};

}  // namespace pendra
