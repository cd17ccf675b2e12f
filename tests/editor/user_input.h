#pragma once
// A user's input to the editor's dialogs: showing one active, typing into its fields.
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace pendra::test {

// Shows the window as the active one, as a modal dialog or the program opens.
inline void showActive(QWidget& dlg)
{
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isActiveWindow(); }));
}

// Replaces the field's text by typing.
inline void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Japanese text arrives as the input method commits it.
inline void commitText(QWidget* field, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(field, &e);
}

}  // namespace pendra::test
