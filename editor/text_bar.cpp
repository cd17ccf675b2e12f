/*
 * Builds the text tool bar and carries values both ways between its controls and the rest of the
 * editor. User choices leave as signals; the getters read the controls' present state, which
 * serves as the settings for new texts. In the other direction, showText and showTextList load an
 * existing text into the controls, each calling showFor first to fit the bar to single-line or
 * multi-line text. The combo boxes and style buttons are connected through signals that Qt sends
 * only for user actions, so loading a text does not report it back as a choice.
 */
#include "editor/text_bar.h"

#include "controls/hint.h"
#include "controls/up_down.h"
#include "document/items.h"
#include "editor/number_field.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/sjis.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pendra {

namespace {

// The order matters: the index in this list is itself the text type, emitted by textTypeChosen and
// set from TTextItem::TextType.
const QStringList kArrangements = {QStringLiteral("横書き"), QStringLiteral("縦書き"), QStringLiteral("弧状配置(上)"),
                                   QStringLiteral("弧状配置(下)")};
// Multi-line texts take only the first entries, horizontal and vertical, so those two must stay in
// front.
constexpr int kMultiLineArrangements = 2;

}  // namespace

TextBar::TextBar(QWidget* parent) : QToolBar(QStringLiteral("ToolBar2"), parent)
{
    setObjectName(QStringLiteral("ToolBar2"));
    setMovable(false);
    fontName_ = new QComboBox(this);
    fontName_->setObjectName(QStringLiteral("FontNameBox"));
    fontName_->setEditable(true);
    fontName_->setMinimumWidth(170);
    fontName_->addItems(fontFamilyNames());
    SetHint(fontName_, QStringLiteral("ﾌｫﾝﾄの変更|ﾌｫﾝﾄを変更します"));
    addWidget(fontName_);
    fontSize_ = new QComboBox(this);
    fontSize_->setObjectName(QStringLiteral("FontSizeBox"));
    fontSize_->setEditable(true);
    // These sizes are only suggestions: the box is editable, so another size such as 13 can be
    // typed or shown.
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontSize_->addItem(QString::number(size));
    SetHint(fontSize_, QStringLiteral("ﾌｫﾝﾄｻｲｽﾞ|ﾌｫﾝﾄｻｲｽﾞを変更します"));
    fontSize_->setMinimumWidth(50);
    addWidget(fontSize_);
    addSeparator();
    // `apply` marks the button's own caption with the style it stands for, working on a copy of
    // the font that is then set back.
    auto styleButton = [this](const char* name, const QString& caption, const QString& hint, auto apply) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setCheckable(true);
        b->setAutoRaise(true);
        SetHint(b, hint);
        QFont f = b->font();
        apply(f);
        b->setFont(f);
        addWidget(b);
        return b;
    };
    bold_ = styleButton("bBold", QStringLiteral("B"), QStringLiteral("太字|"), [](QFont& f) { f.setBold(true); });
    italic_ = styleButton("bItalic", QStringLiteral("I"), QStringLiteral("斜体|"), [](QFont& f) { f.setItalic(true); });
    underline_ =
        styleButton("bUnderLine", QStringLiteral("U"), QStringLiteral("下線|"), [](QFont& f) { f.setUnderline(true); });
    strikeOut_ = styleButton("bStrikeOut", QStringLiteral("S"), QStringLiteral("取消線|"),
                             [](QFont& f) { f.setStrikeOut(true); });
    // Gradient and hollow have no QFont attribute to show, so their captions keep the plain font.
    gradient_ = styleButton("bGradText", QStringLiteral("G"), QStringLiteral("ｸﾞﾗﾃﾞｰｼｮﾝ|"), [](QFont&) {});
    hollow_ = styleButton("bScanText", QStringLiteral("O"), QStringLiteral("中抜き|"), [](QFont&) {});
    addSeparator();
    textType_ = new QComboBox(this);
    textType_->setObjectName(QStringLiteral("TextTypeBox"));
    textType_->addItems(kArrangements);
    SetHint(textType_, QStringLiteral("文字配置|文字配置を変更します"));
    addWidget(textType_);
    addSeparator();
    // Each with its caption; the tool bar shows and hides a widget through its action.
    auto pitchBox = [this](const QString& caption, const char* field, const char* upDown) {
        // The label's action is kept along with those of the field and the up-down, so that a
        // caption can be hidden together with its box.
        QAction* label = addWidget(new QLabel(caption, this));
        auto box = std::make_unique<NumberBox>(
            MakeNumberBox(this, 0, 100, QStringLiteral("文字間|文字間の距離(ﾋﾟｸｾﾙ)を決めます")));
        box->field->setObjectName(QLatin1String(field));
        box->upDown->setObjectName(QLatin1String(upDown));
        std::vector<QAction*> shown{label, addWidget(box->field), addWidget(box->upDown)};
        return std::pair(std::move(box), shown);
    };
    // The actions are dropped here because showFor hides only the line pitch; the character pitch
    // stays visible for both kinds of text.
    charPitch_ = pitchBox(QStringLiteral(" 文字間："), "Memo2", "PichBox").first;
    std::tie(linePitch_, linePitchActions_) = pitchBox(QStringLiteral(" 行間："), "Memo3", "LinePichBox");

    // Typing into the boxes changes only what new texts take; choosing an entry also
    // changes the selected text. A typed text joins no list, and leaving the box or
    // pressing Enter does not choose the entry it names.
    for (QComboBox* box : {fontName_, fontSize_}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        // This needs the line edit that setEditable(true) created above; a box that is not
        // editable has none.
        disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    }
    // The box shows its text in the chosen family; only the family changes, so the size stays as
    // it was.
    connect(fontName_, &QComboBox::activated, this, [this] {
        QFont shown = fontName_->font();
        shown.setFamily(fontName_->currentText());
        fontName_->setFont(shown);
        emit fontNameChosen(fontName_->currentText());
    });
    connect(fontSize_, &QComboBox::activated, this, [this] { emit fontSizeChosen(fontSize_->currentText()); });
    // The button's style is copied into the lambda by an init capture, since the loop's bindings
    // end with each pass.
    for (const auto& [button, style] : styleButtons())
        connect(button, &QToolButton::clicked, this,
                [this, style = style](bool down) { emit styleToggled(style, down); });
    connect(textType_, &QComboBox::activated, this, [this] { emit textTypeChosen(textType_->currentIndex()); });
    // A typed pitch is reported on Enter. Leaving the field without it emits nothing from here.
    connect(charPitch_->field, &QLineEdit::returnPressed, this,
            [this] { pitchEntered(*charPitch_, &TextBar::charPitchEntered); });
    connect(linePitch_->field, &QLineEdit::returnPressed, this,
            [this] { pitchEntered(*linePitch_, &TextBar::linePitchEntered); });
    // The up-down reports on its MouseUp signal, and the position is read at that moment, so the
    // value sent is the one reached by then.
    connect(charPitch_->upDown, &TUpDown::MouseUp, this, [this] { emit charPitchEntered(charPitch()); });
    connect(linePitch_->upDown, &TUpDown::MouseUp, this, [this] { emit linePitchEntered(linePitch()); });
}

TextBar::~TextBar() = default;

// Shared by both pitch fields: `entered` is the signal to emit with the number. An empty result
// emits nothing, and a PendraError becomes entryRefused with its message, because exceptions must
// not pass out of a slot into Qt's event handling.
void TextBar::pitchEntered(const NumberBox& box, void (TextBar::*entered)(int32_t))
{
    try {
        if (const std::optional<int32_t> pitch = EnteredNumber(box, std::nullopt))
            emit(this->*entered)(*pitch);
    } catch (const PendraError& e) {
        emit entryRefused(e.userMessage());
    }
}

// The one table that ties buttons to text styles: the click connections, textStyle and showText
// all go through it. It reads the button members, so the constructor may call it only after
// creating them.
std::array<std::pair<QToolButton*, TTextStyle>, 6> TextBar::styleButtons() const
{
    return {{{bold_, tsBold},
             {italic_, tsItalic},
             {underline_, tsUnderLine},
             {strikeOut_, tsStrikeOut},
             {gradient_, tsGrad},
             {hollow_, tsScan}}};
}

QString TextBar::fontName() const { return fontName_->currentText(); }
QString TextBar::fontSize() const { return fontSize_->currentText(); }

// setCurrentText on an editable box replaces the text without adding an entry, so a name or size
// outside the list is shown too.
void TextBar::setFont(const QString& name, int points)
{
    fontName_->setCurrentText(name);
    fontSize_->setCurrentText(QString::number(points));
}

TTextStyles TextBar::textStyle() const
{
    TTextStyles styles;
    for (const auto& [button, style] : styleButtons())
        styles.set(style, button->isChecked());
    return styles;
}

int TextBar::textType() const { return textType_->currentIndex(); }
// Both pitches come from the up-down's position, not from the field's text.
int TextBar::charPitch() const { return charPitch_->upDown->position(); }
int TextBar::linePitch() const { return linePitch_->upDown->position(); }

// Refills the arrangement list and resets it to the first entry, so callers set the arrangement
// afterwards. Disabling the gradient and hollow buttons leaves their checked state as it was.
void TextBar::showFor(bool multiLine)
{
    gradient_->setEnabled(!multiLine);
    hollow_->setEnabled(!multiLine);
    for (QAction* a : linePitchActions_)
        a->setVisible(multiLine);
    textType_->clear();
    textType_->addItems(multiLine ? kArrangements.mid(0, kMultiLineArrangements) : kArrangements);
    textType_->setCurrentIndex(0);
}

void TextBar::showText(const TTextItem& text)
{
    // Must come first: all four arrangements have to be in the list before the index is set, as a
    // type of 3 has no entry in the multi-line list.
    showFor(false);
    fontName_->setCurrentText(sjisToUnicode(text.FontName));
    fontSize_->setCurrentText(QString::number(text.FontSize));
    for (const auto& [button, style] : styleButtons())
        button->setChecked(text.TextStyle.contains(style));
    textType_->setCurrentIndex(text.TextType);
    charPitch_->upDown->setPosition(text.TextPich);
}

void TextBar::showTextList(const TTextListItem& list, int ppi)
{
    showFor(true);
    fontName_->setCurrentText(sjisToUnicode(list.Font.Name));
    // The size in points depends on the resolution, hence the ppi parameter.
    fontSize_->setCurrentText(QString::number(list.Font.Size(ppi)));
    // A list's style is a set of TFontStyle, so styleButtons() does not fit here; the gradient and
    // hollow buttons are left untouched.
    const std::pair<QToolButton*, TFontStyle> styles[] = {
        {bold_, fsBold}, {italic_, fsItalic}, {underline_, fsUnderline}, {strikeOut_, fsStrikeOut}};
    for (const auto& [button, style] : styles)
        button->setChecked(list.Font.Style.contains(style));
    textType_->setCurrentIndex(list.Vertical ? 1 : 0);
    charPitch_->upDown->setPosition(list.CharPich);
    linePitch_->upDown->setPosition(list.LinePich);
}

// Tells whether the focus is in a control that takes typing. Descendants count because an editable
// combo box contains a line edit; the arrangement box is left out, as nothing can be typed into
// it.
bool TextBar::isTextEntry(const QWidget* focus) const
{
    for (const QWidget* entry : std::initializer_list<const QWidget*>{fontName_, fontSize_, charPitch_->field,
                                                                        linePitch_->field})
        if (focus == entry || entry->isAncestorOf(focus))
            return true;
    return false;
}

}  // namespace pendra
