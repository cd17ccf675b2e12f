#pragma once
// A window's commands, each declared once: its object name as the system names it
// ("mEditCopy"), caption, shortcuts, tool bar icon, hint, the name of its button and the
// handler it runs. The table makes one action per command; the window's menus, tool bars,
// context menus and buttons are built from it and show those actions, so that enabled and
// checked states live on the action alone.
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace pendra {

struct WindowCommand {
    enum class Check { None, Off, On };

    const char* name;          // the object name, also of the action
    const char* caption;       // the menu entry's caption
    QList<QKeySequence> shortcuts = {};
    QIcon icon = {};           // shown on a tool bar, in a menu only with iconInMenu
    bool iconInMenu = false;
    const char* hint = "";     // "short|long" (controls/hint.h)
    const char* button = "";   // the object name of its tool bar or palette button
    const char* buttonCaption = "";  // a palette button's short caption
    Check check = Check::None;
    int group = 0;             // commands of one group above 0 exclude each other
    bool enabled = true;       // at start
    std::function<void()> run = {};
    // A command that opens a submenu of these commands instead of running.
    std::vector<const char*> submenu = {};
};

// An entry of a menu: a command of the table, a separator (neither a command nor a
// caption), or a submenu of its own with its entries.
struct MenuEntry {
    const char* command = nullptr;
    const char* caption = nullptr;
    std::vector<MenuEntry> entries = {};
};
inline const MenuEntry kMenuSeparator{};

class ActionTable {
public:
    ActionTable(QWidget* owner, std::vector<WindowCommand> commands);
    ActionTable(const ActionTable&) = delete;
    ActionTable& operator=(const ActionTable&) = delete;

    // The action of a command by its name; a name the table does not hold is a fault of
    // the program and ends it.
    QAction* operator[](const QString& name) const;
    const WindowCommand& command(const QString& name) const;

    // The menu bar's menus, a menu's entries, a tool bar's buttons (nullptr for a
    // separator); each button takes its command's button name.
    void fillMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& menus) const;
    void fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries) const;
    void fillToolBar(QToolBar* bar, const std::vector<const char*>& names) const;
    // A button of its own showing the command's action, under its short caption.
    QToolButton* button(QWidget* parent, const QString& name) const;

private:
    QWidget* owner_;
    std::vector<WindowCommand> commands_;
    std::vector<QAction*> actions_;
};

}  // namespace pendra
