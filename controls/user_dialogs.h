#pragma once
// Every message box and standard dialog the windows ask goes through this
// interface, so that tests can answer them; the application uses `SystemDialogs`.
#include "platform/color.h"

#include <QString>

class QDialog;
class QWidget;

namespace pendra {

enum class Answer { Yes, No, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A question with Yes, No and Cancel.
    virtual Answer question(QWidget* parent, const QString& text) = 0;
    // A confirmation with Yes and Cancel: true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A notice with OK.
    virtual void notice(QWidget* parent, const QString& text) = 0;
    // The application's error box.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // File dialogs: an empty result means cancelled. `filter` is in the "Name|*.a;*.b|..." form.
    virtual QString openFileName(QWidget* parent, const QString& filter, const QString& current) = 0;
    // Asks before overwriting an existing file; the name gets `defaultSuffix` when it has none.
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                 const QString& current) = 0;
    // The colour dialog, starting at `color`; false when cancelled.
    virtual bool chooseColor(QWidget* parent, Color& color) = 0;
    // Shows one of the editor's own dialogs modally; returns QDialog::Accepted or Rejected.
    virtual int exec(QDialog& dialog) = 0;
};

class SystemDialogs : public UserDialogs {
public:
    Answer question(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void notice(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& filter, const QString& current) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                         const QString& current) override;
    bool chooseColor(QWidget* parent, Color& color) override;
    int exec(QDialog& dialog) override;
};

// "Name|*.a;*.b|Other|*.c" as Qt's "Name (*.a *.b);;Other (*.c)"; a name that already ends
// in "(*.a;*.b)" keeps it as "(*.a *.b)".
QString qtFileFilter(const QString& filter);

// Message texts use "\r\n" as line breaks; a message box shows them as one break.
QString messageText(const QString& text);

}  // namespace pendra
