#pragma once
// A plain-text editor for Japanese text entry: horizontal or vertical writing (columns read
// downward, following each other to the left, full-width characters upright in their
// vertical forms and half-width ones turned), the input method's composition drawn in
// colours of its own, Japanese line breaking when lines wrap, a fixed editing area, marks
// for characters that show nothing, and marker lines for the caret's line and the
// wrapping edge.
#include "controls/edit_area.h"
#include "controls/edit_marks.h"
#include "controls/ime_colors.h"
#include "controls/memo_layout.h"
#include "controls/word_wrap_option.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

namespace pendra {

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TExtMemo : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(TEditArea* EditArea READ editArea)
    Q_PROPERTY(TEditMarks* EditMarks READ editMarks)
    Q_PROPERTY(TImeColors* ImeColors READ imeColors)
    Q_PROPERTY(bool LineSelect READ lineSelect WRITE setLineSelect)
    Q_PROPERTY(bool Vertical READ vertical WRITE setVertical)
    Q_PROPERTY(TMarker* CaretMarker READ caretMarker)
    Q_PROPERTY(TMarker* WordWrapMarker READ wordWrapMarker)
    Q_PROPERTY(TWordWrapOption* WordWrapOption READ wordWrapOption)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(int ScrollBars READ scrollBars WRITE setScrollBars)
    Q_PROPERTY(bool ReadOnly READ readOnly WRITE setReadOnly)
    Q_PROPERTY(bool WantTabs READ wantTabs WRITE setWantTabs)
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(bool Modified READ modified WRITE setModified)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)

public:
    explicit TExtMemo(QWidget* parent = nullptr);
    ~TExtMemo() override;

    TEditArea* editArea() const { return editArea_; }
    TEditMarks* editMarks() const { return editMarks_; }
    TImeColors* imeColors() const { return imeColors_; }
    TMarker* caretMarker() const { return caretMarker_; }
    TMarker* wordWrapMarker() const { return wordWrapMarker_; }
    TWordWrapOption* wordWrapOption() const { return wordWrapOption_; }
    bool lineSelect() const { return lineSelect_; }
    bool vertical() const { return vertical_; }
    // Both lay the text out anew; while the editing area is not enabled, its values become
    // those of the default one. The text, the selection and the undo history stay.
    void setLineSelect(bool value);
    void setVertical(bool value);

    // The text, its lines joined by CR LF, and its lines.
    QString text() const;
    void setText(const QString& text);
    QStringList lines() const;
    void setLines(const QStringList& lines);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool value);
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int style);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool value);
    bool wantTabs() const { return wantTabs_; }
    void setWantTabs(bool value) { wantTabs_ = value; }
    pendra::Color color() const { return color_; }
    void setColor(pendra::Color value);
    bool modified() const { return document_.isModified(); }
    void setModified(bool value) { document_.setModified(value); }
    // The font by face name (a vertical variant "@face" in its face) and size in points.
    void setFontName(const QString& name);
    void setFontSize(int points);
    QFont textFont() const { return font_; }

    int selStart() const { return cursor_.selectionStart(); }
    int selLength() const { return cursor_.selectionEnd() - cursor_.selectionStart(); }
    QString selText() const;
    void setSelStart(int position);
    void setSelLength(int length);
    void setSelText(const QString& text);
    // The caret's position (the moving end of the selection).
    int caretPosition() const { return cursor_.position(); }

    bool CanUndo() const { return document_.isUndoAvailable(); }
    bool CanRedo() const { return document_.isRedoAvailable(); }
    void Undo();
    void Redo();
    void ClearUndo() { document_.clearUndoRedoStacks(); }
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void Clear();

    // The editing area as laid out now, in viewport pixels.
    QRect formattingRect() const;
    // The caret, in viewport pixels: a bar across the line, upright in rows and lying in
    // columns; while composing, at the composition's own caret.
    QRect caretRect() const;
    // While composing, the cells the composition covers in viewport pixels, as far as they
    // are shown; null otherwise.
    QRect compositionRect() const;
    // The cell of the character at a position, in viewport pixels.
    QRect characterRect(int position) const;
    // The caret position nearest a viewport point.
    int positionAt(QPoint point) const;
    const MemoLayout& layout() const { return layout_; }

    QSize sizeHint() const override { return {320, 160}; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void OnChange();
    void OnSelectionChange();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct PreeditPart {
        int start;
        int length;
        ImeClauseState state;
    };
    enum class Move {
        Forward,
        Backward,
        WordForward,
        WordBackward,
        NextLine,
        PreviousLine,
        LineStart,
        LineEnd,
        PageForward,
        PageBackward,
        Start,
        End
    };

    // Layout and geometry (ext_memo.cpp).
    void createWindow();
    void relayOut();
    void contentsChanged(int position, int removed, int added);
    void updateLines(const MemoLayout::Change& change);
    void updateScrollBars();
    QTransform flowToViewport() const;
    QRectF flowCell(int line, double along, double length) const;
    bool editAreaActive() const;
    void ensureCaretVisible();
    void caretMoved(bool keepAlong = false);
    // What an edit is to the undo history: a run of typing or of deleting that goes on where
    // the last edit of its kind left the caret joins that edit's undo step; any other edit
    // (an input method's commit, a paste, a cut) is a step of its own.
    enum class EditRun : uint8_t { None, Typing, Deleting };
    // Replaces the selection by `text` (removes it when `text` is empty).
    void insertText(const QString& text, EditRun run = EditRun::None);
    // Removes the character (with `word`, the word) after or before the caret, or the
    // selection.
    void removeAtCaret(bool forward, bool word);

    // Keys and mouse (ext_memo_input.cpp).
    void moveCaret(Move move, bool extend);
    std::optional<Move> moveOfKey(int key, Qt::KeyboardModifiers modifiers) const;
    bool handleShortcut(QKeyEvent* event);
    void selectLines(int fromLine, int toLine);
    void selectWordAt(int position);
    // Word moves as Ctrl with an arrow makes them: to the start of the next word (past the
    // blanks after this one), or of this or the previous one; across a line's end.
    int wordForward(int position) const;
    int wordBackward(int position) const;
    int kindAt(int position) const;  // -1 at a line's end
    int lineAtSelectionBar(QPoint point) const;
    void restartCaretBlink();
    void commitComposition();

    // Painting (ext_memo_paint.cpp).
    void paintText(QPainter& painter, const QRect& area);
    void paintMarks(QPainter& painter, const QRect& area);
    void paintMarkers(QPainter& painter);
    ImeClauseState preeditStateAt(int offset) const;

    QTextDocument document_;
    QTextCursor cursor_;
    MemoLayout layout_;
    TEditArea* editArea_;
    TEditMarks* editMarks_;
    TImeColors* imeColors_;
    TMarker* caretMarker_;
    TMarker* wordWrapMarker_;
    TWordWrapOption* wordWrapOption_;
    bool lineSelect_ = true;
    bool vertical_ = false;
    bool wordWrap_ = true;
    int scrollBars_ = ssNone;
    bool readOnly_ = false;
    bool wantTabs_ = false;
    bool overwrite_ = false;  // Insert switches typing between inserting and overwriting
    pendra::Color color_ = clWindow;
    QFont font_;

    EditRun editRun_ = EditRun::None;  // of the last edit, until the caret moves otherwise
    double wantedAlong_ = -1;  // kept while the caret moves across lines
    bool caretAtLineEnd_ = false;
    bool caretShown_ = true;
    QRect shownCaret_;  // what the last paint of the caret and the selection covered
    bool shownSelection_ = false;
    QBasicTimer caretBlink_;
    int dragAnchorLine_ = -1;  // a drag in the selection bar selects whole lines
    bool dragging_ = false;
    int preeditCursor_ = 0;
    bool preeditCursorShown_ = true;
    bool preeditConverting_ = false;
    std::vector<PreeditPart> preeditParts_;
};

}  // namespace pendra
