#include "editor/text_box.h"

#include "platform/sjis.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace pendra {

namespace {

constexpr std::size_t kMaxTextBytes = 255;

// Refuses an edit that makes the text longer than a short string holds in CP932.
class ShortStringValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return unicodeToSjis(input).size() <= kMaxTextBytes ? Acceptable : Invalid;
    }
};

}  // namespace

TTextBox::TTextBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The owner adds the texts to the list, once each.
    setInsertPolicy(QComboBox::NoInsert);
    setFixedWidth(240);
    lineEdit()->setValidator(new ShortStringValidator(this));
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);
    hide();
}

void TTextBox::OpenAt(QPoint p, const QString& text)
{
    setEditText(text);
    move(p);
    show();
    raise();
    setFocus();
}

void TTextBox::Remember(const QString& text)
{
    if (findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        addItem(text);
}

void TTextBox::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit OnKeyDown(Qt::Key_Return); break;
    case Qt::Key_Escape: emit OnKeyDown(Qt::Key_Escape); break;
    default: QComboBox::keyPressEvent(e); break;
    }
}

}  // namespace pendra
