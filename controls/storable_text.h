#pragma once
// The files keep their texts in Shift-JIS. An entry whose text holds characters that
// Shift-JIS lacks names them to the user and stays open, rather than have them stored as
// "?".
#include <QString>

class QWidget;

namespace pendra {

class UserDialogs;

// The notice naming the characters that cannot be stored.
QString notStorableMessage(const QString& characters);
// True when `text` can be stored as it is; otherwise shows the notice and gives false.
bool checkStorable(UserDialogs& dialogs, QWidget* parent, const QString& text);

}  // namespace pendra
