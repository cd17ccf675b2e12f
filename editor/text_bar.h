#pragma once
// The text bar under the tool bar (ToolBar2): the font name and size boxes, the style
// buttons, the arrangement box and the character and line pitch fields. It holds what new
// texts take, shows a selected text's values without running their commands, and reports
// what the user chooses; typing into the font boxes changes only what new texts take.
#include "document/enums.h"

#include <QString>
#include <QToolBar>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QToolButton;

namespace pendra {

class TTextItem;
class TTextListItem;
struct NumberBox;

class TextBar : public QToolBar {
    Q_OBJECT
public:
    explicit TextBar(QWidget* parent = nullptr);
    ~TextBar() override;

    QString fontName() const;
    QString fontSize() const;  // the size box's text, read as a whole number where it is used
    void setFont(const QString& name, int points);
    // The bold, italic, underline, strike-out, gradient and hollow buttons that are down.
    TTextStyles textStyle() const;
    int textType() const;  // the arrangement box's index
    int charPitch() const;
    int linePitch() const;
    // The bar for single-line texts (four arrangements, gradient and hollow) or multi-line
    // ones (two arrangements and the line pitch); the first arrangement chosen.
    void showFor(bool multiLine);
    // A selected text's or multi-line text's values (its font's size in points at `ppi`).
    void showText(const TTextItem& text);
    void showTextList(const TTextListItem& list, int ppi);
    // Whether the focus is in one of its fields, which take the characters the window's
    // tool keys would.
    bool isTextEntry(const QWidget* focus) const;
    QComboBox* fontNameBox() const { return fontName_; }

signals:
    // An entry chosen from a box's list (the name box then shows its font).
    void fontNameChosen(const QString& name);
    void fontSizeChosen(const QString& size);
    void styleToggled(TTextStyle style, bool down);
    void textTypeChosen(int index);
    // A pitch entered in its field or stepped to by its up-down.
    void charPitchEntered(int32_t pitch);
    void linePitchEntered(int32_t pitch);
    // A pitch field that holds no whole number: the conversion's message.
    void entryRefused(const QString& message);

private:
    // Enter in a pitch field: the number as typed, reported by `entered`.
    void pitchEntered(const NumberBox& box, void (TextBar::*entered)(int32_t));
    std::array<std::pair<QToolButton*, TTextStyle>, 6> styleButtons() const;

    QComboBox* fontName_;
    QComboBox* fontSize_;
    QToolButton* bold_;
    QToolButton* italic_;
    QToolButton* underline_;
    QToolButton* strikeOut_;
    QToolButton* gradient_;
    QToolButton* hollow_;
    QComboBox* textType_;
    std::unique_ptr<NumberBox> charPitch_;
    std::unique_ptr<NumberBox> linePitch_;
    std::vector<QAction*> linePitchActions_;  // the line pitch's caption, field and up-down
};

}  // namespace pendra
