/*
 * Turns a list of command entries into QAction objects kept by name, then puts those same actions
 * into menus, tool bars and single buttons. The constructor makes the actions first and the
 * submenus afterwards; later lookups go through operator[], which throws for an unknown name. The
 * table holds plain pointers, so it is usable only while the owner widget lives.
 */
#include "controls/action_table.h"

#include "controls/hint.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>

namespace pendra {

ActionTable::ActionTable(QWidget* owner, std::vector<ActionEntry> entries)
{
    std::map<int, QActionGroup*> groups;
    for (ActionEntry& entry : entries) {
        auto* action = new QAction(entry.caption, owner);
        action->setObjectName(QLatin1String(entry.name));
        action->setShortcuts(entry.shortcuts);
        if (entry.icon) {
            action->setIcon(ToolBarIcon(*entry.icon));
            action->setIconVisibleInMenu(false);
        } else if (!entry.menuIcon.isNull()) {
            action->setIcon(entry.menuIcon);
        }
        if (!entry.iconText.isEmpty())
            action->setIconText(entry.iconText);
        SetHint(action, entry.hint);
        if (!entry.statusTip.isEmpty())
            action->setStatusTip(entry.statusTip);
        if (entry.group != 0) {
            action->setCheckable(true);
            if (entry.group > 0) {
                // The reference is to the map's own slot, null when a number is first met, so
                // entries with the same number share one QActionGroup, which is exclusive by
                // default.
                QActionGroup*& group = groups[entry.group];
                if (!group)
                    group = new QActionGroup(owner);
                group->addAction(action);
            }
        }
        // Follows the group code because the action must be checkable first. setChecked does not
        // emit triggered, so no handler runs for the start state.
        action->setChecked(entry.checked);
        action->setEnabled(entry.enabled);
        if (entry.handler)
            QObject::connect(action, &QAction::triggered, owner, std::move(entry.handler));
        // Lets the short cuts work even when the action is in no menu or tool bar.
        owner->addAction(action);
        actions_[action->objectName()] = action;
        if (*entry.button)
            buttons_[action->objectName()] = QLatin1String(entry.button);
    }
    // A second pass, so that a submenu can name entries that stand later in the list. The handlers
    // have been moved out of the entries by now.
    for (const ActionEntry& entry : entries) {
        if (entry.submenu.empty())
            continue;
        auto* menu = new QMenu(owner);
        for (const char* name : entry.submenu)
            menu->addAction((*this)[name]);
        (*this)[entry.name]->setMenu(menu);
    }
}

QAction* ActionTable::operator[](const char* name) const { return (*this)[QLatin1String(name)]; }

QAction* ActionTable::operator[](const QString& name) const
{
    const auto found = actions_.find(name);
    if (found == actions_.end())
        throw std::logic_error("no action " + name.toStdString());
    return found->second;
}

void ActionTable::fill(QMenu* menu, std::initializer_list<const char*> names) const
{
    for (const char* name : names) {
        if (QLatin1String(name) == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction((*this)[name]);
    }
}

void ActionTable::fill(QToolBar* bar, std::initializer_list<const char*> names) const
{
    for (const char* name : names) {
        if (QLatin1String(name) == QLatin1String("-")) {
            bar->addSeparator();
            continue;
        }
        QAction* action = (*this)[name];
        bar->addAction(action);
        // The tool bar creates the button in addAction, so it can be found and named only
        // afterwards.
        if (const auto found = buttons_.find(action->objectName()); found != buttons_.end())
            bar->widgetForAction(action)->setObjectName(found->second);
    }
}

QToolButton* ActionTable::button(QWidget* parent, const char* name) const
{
    QAction* action = (*this)[name];
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    if (const auto found = buttons_.find(action->objectName()); found != buttons_.end())
        b->setObjectName(found->second);
    return b;
}

}  // namespace pendra
