#pragma once
// The menus of a window whose entries share an accelerator letter: Alt and the letter (or
// the letter in an open menu) then only moves between them, and none of them runs.
#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QStringList>
#include <QWidget>

namespace pendra::test {

// One line per clash: the menu's title, the letter and the entries that share it.
inline QStringList sharedAccelerators(const QWidget& window)
{
    QStringList clashes;
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        QMap<QString, QStringList> entries;
        for (const QAction* a : menu->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (!a->isSeparator() && !a->text().isEmpty() && !mnemonic.isEmpty())
                entries[mnemonic.toString()] << a->text();
        }
        for (auto e = entries.cbegin(); e != entries.cend(); ++e)
            if (e.value().size() > 1)
                clashes << menu->title() + QLatin1String(": ") + e.key() + QLatin1String(": ") +
                               e.value().join(QLatin1String(", "));
    }
    return clashes;
}

}  // namespace pendra::test
