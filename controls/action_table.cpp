#include "controls/action_table.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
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
            action->setIconText(entry.iconText);
        }
        if (!entry.hint.isEmpty())
            action->setToolTip(entry.hint);
        action->setStatusTip(entry.statusTip.isEmpty() ? entry.hint : entry.statusTip);
        if (entry.group != 0) {
            action->setCheckable(true);
            if (entry.group > 0) {
                QActionGroup*& group = groups[entry.group];
                if (!group)
                    group = new QActionGroup(owner);
                group->addAction(action);
            }
        }
        if (entry.handler)
            QObject::connect(action, &QAction::triggered, owner, std::move(entry.handler));
        owner->addAction(action);
        actions_[action->objectName()] = action;
    }
}

QAction* ActionTable::operator[](const char* name) const
{
    const auto found = actions_.find(QLatin1String(name));
    if (found == actions_.end())
        throw std::logic_error(std::string("no action ") + name);
    return found->second;
}

namespace {

template <class Bar> void fillBar(const ActionTable& table, Bar* bar, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (QLatin1String(name) == QLatin1String("-"))
            bar->addSeparator();
        else
            bar->addAction(table[name]);
    }
}

}  // namespace

void ActionTable::fill(QMenu* menu, std::initializer_list<const char*> names) const { fillBar(*this, menu, names); }

void ActionTable::fill(QToolBar* bar, std::initializer_list<const char*> names) const { fillBar(*this, bar, names); }

}  // namespace pendra
