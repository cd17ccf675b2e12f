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
    lineEdit()->installEventFilter(this);
    hide();
}

void TTextBox::OpenAt(QPoint p, const QString& text)
{
    setEditText(text);
    move(p);
    show();
    raise();
    lineEdit()->setFocus();
}

void TTextBox::Remember(const QString& text)
{
    if (findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        addItem(text);
}

bool TTextBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
        switch (const int key = static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: emit OnKeyDown(Qt::Key_Return); return true;
        case Qt::Key_Escape: emit OnKeyDown(key); return true;
        default: break;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

}  // namespace pendra
