/*
 * Guards the entry of a text that is to be stored: what charactersOutsideSjis() returns decides
 * the result, and only when it is not empty is the notice built and shown.
 */
#include "controls/storable_text.h"

#include "controls/user_dialogs.h"
#include "platform/sjis.h"

#include <QStringList>

namespace pendra {

QString notStorableMessage(const QString& characters)
{
    // With its code, for a character that no face here shows.
    QStringList quoted;
    // toUcs4() joins surrogate pairs, so 😀 is one entry reading U+1F600, and é is padded to
    // U+00E9.
    for (const uint ch : characters.toUcs4())
        quoted << QStringLiteral("「%1」(U+%2)")
                      .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1),
                           QString::number(ch, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return QStringLiteral("%1はシフトJISにない文字のため保存できません。\r\n別の文字に置き換えてください。")
        .arg(quoted.join(QString()));
}

bool checkStorable(UserDialogs& dialogs, QWidget* parent, const QString& text)
{
    const QString outside = charactersOutsideSjis(text);
    if (outside.isEmpty())
        return true;
    dialogs.notice(parent, notStorableMessage(outside));
    return false;
}

}  // namespace pendra
