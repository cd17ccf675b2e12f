#include "controls/action_table.h"

#include "controls/hint.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <map>

namespace pendra {

ActionTable::ActionTable(QWidget* owner, std::vector<WindowCommand> commands) : owner_(owner), commands_(std::move(commands))
{
    std::map<int, QActionGroup*> groups;
    for (const WindowCommand& c : commands_) {
        auto* a = new QAction(QString::fromUtf8(c.caption), owner_);
        a->setObjectName(QLatin1String(c.name));
        a->setShortcuts(c.shortcuts);
        a->setIcon(c.icon);
        a->setIconVisibleInMenu(c.iconInMenu);
        if (*c.buttonCaption)
            a->setIconText(QString::fromUtf8(c.buttonCaption));
        if (*c.hint)
            SetHint(a, QString::fromUtf8(c.hint));
        a->setCheckable(c.check != WindowCommand::Check::None);
        a->setChecked(c.check == WindowCommand::Check::On);
        if (c.group > 0) {
            QActionGroup*& group = groups[c.group];
            if (!group)
                group = new QActionGroup(owner_);
            group->addAction(a);
        }
        a->setEnabled(c.enabled);
        if (c.run)
            QObject::connect(a, &QAction::triggered, owner_, c.run);
        actions_.push_back(a);
    }
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].submenu.empty())
            continue;
        auto* menu = new QMenu(owner_);
        std::vector<MenuEntry> entries;
        for (const char* name : commands_[i].submenu)
            entries.push_back({name});
        fillMenu(menu, entries);
        actions_[i]->setMenu(menu);
    }
}

const WindowCommand& ActionTable::command(const QString& name) const
{
    for (const WindowCommand& c : commands_)
        if (name == QLatin1String(c.name))
            return c;
    qFatal("the window has no command %s", qPrintable(name));
}

QAction* ActionTable::operator[](const QString& name) const
{
    const WindowCommand& c = command(name);
    return actions_[static_cast<std::size_t>(&c - commands_.data())];
}

void ActionTable::fillMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& menus) const
{
    for (const MenuEntry& m : menus)
        fillMenu(bar->addMenu(QString::fromUtf8(m.caption)), m.entries);
}

void ActionTable::fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries) const
{
    for (const MenuEntry& e : entries) {
        if (e.command)
            menu->addAction((*this)[QLatin1String(e.command)]);
        else if (e.caption)
            fillMenu(menu->addMenu(QString::fromUtf8(e.caption)), e.entries);
        else
            menu->addSeparator();
    }
}

void ActionTable::fillToolBar(QToolBar* bar, const std::vector<const char*>& names) const
{
    for (const char* name : names) {
        if (!name) {
            bar->addSeparator();
            continue;
        }
        QAction* a = (*this)[QLatin1String(name)];
        bar->addAction(a);
        bar->widgetForAction(a)->setObjectName(QLatin1String(command(QLatin1String(name)).button));
    }
}

QToolButton* ActionTable::button(QWidget* parent, const QString& name) const
{
    auto* b = new QToolButton(parent);
    b->setDefaultAction((*this)[name]);
    b->setObjectName(QLatin1String(command(name).button));
    return b;
}

}  // namespace pendra
