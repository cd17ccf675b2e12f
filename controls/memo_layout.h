#pragma once
// Lays the text editor's paragraphs out in lines, written horizontally (rows read to the
// right and stacked downward) or vertically (columns read downward and following each
// other to the left). Both are laid out in flow coordinates, an offset along the line and
// a line number across the lines; the editor turns these into pixels. Only the paragraphs
// an edit touched are laid out again.
#include "controls/line_breaking.h"
#include "controls/memo_font_metrics.h"

#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace pendra {

// One grapheme cluster of a paragraph.
struct MemoCluster {
    int pos;  // offset in the paragraph's shown text
    int length;
    double along;  // from the start of its line
    double advance;
    bool fullWidth;
};

struct MemoLine {
    int first;  // cluster indexes [first, end)
    int end;
    double extent;
};

struct MemoBlock {
    QString text;  // as shown: the composition, when the paragraph holds it, inside
    std::vector<MemoCluster> clusters;
    std::vector<MemoLine> lines;  // at least one
    double extent = 0;            // of the longest line
};

class MemoLayout {
public:
    struct Settings {
        QFont font;
        bool vertical = false;
        double wrapWidth = 0;  // 0: lines do not wrap
        double hangRoom = 0;
        LineBreakRules rules;
    };
    // The lines whose contents changed; with `shifted`, the lines after them moved too.
    struct Change {
        int firstLine;
        int lastLine;
        bool shifted;
    };
    struct Place {
        int line;
        double along;
    };

    explicit MemoLayout(const QTextDocument& document);
    ~MemoLayout();

    void setSettings(const Settings& settings);
    const Settings& settings() const { return settings_; }
    MemoFontMetrics& metrics() { return *metrics_; }
    bool vertical() const { return settings_.vertical; }

    Change documentChanged(int position, int removed, int added);
    // The composition shown at a document position; an empty text shows none.
    Change setPreedit(int position, const QString& text);
    int preeditPosition() const { return preedit_.isEmpty() ? -1 : preeditPosition_; }
    int preeditLength() const { return static_cast<int>(preedit_.size()); }
    const QString& preedit() const { return preedit_; }

    double pitch() const { return metrics_->pitch(); }
    int lineCount() const { return firstLine_.back(); }
    double longestLine() const { return longest_; }
    int blockCount() const { return static_cast<int>(blocks_.size()); }
    const MemoBlock& block(int number) const { return blocks_[static_cast<size_t>(number)]; }
    int firstLine(int block) const { return firstLine_[static_cast<size_t>(block)]; }
    int blockOfLine(int line) const;
    const MemoLine& line(int line) const;

    // Where the caret stands at a document position; `lineEnd` places a position where a
    // wrapped line breaks at the end of the earlier line instead of the start of the next.
    Place place(int position, bool lineEnd = false) const;
    // Where the caret stands at an offset of a paragraph's shown text.
    Place placeShown(int block, int shownOffset) const;
    // The caret position nearest to an offset along a line.
    int positionAt(int line, double along) const;
    int lineStart(int line) const;
    int lineEnd(int line) const;
    int nextPosition(int position) const;
    int previousPosition(int position) const;

    // A document position in a paragraph's shown text and back; a shown offset inside the
    // composition stands for the position the composition is at.
    int shownOffset(int block, int position) const;
    int positionOf(int block, int shownOffset) const;

private:
    MemoBlock layOut(int number) const;
    Change relayOut(int first, int oldCount, int newCount);
    void countLines(int from);
    int preeditBlock() const;

    const QTextDocument& document_;
    Settings settings_;
    std::unique_ptr<MemoFontMetrics> metrics_;
    std::vector<MemoBlock> blocks_;
    std::vector<int> firstLine_{0};  // one more than blocks_: the last is the line count
    double longest_ = 0;
    int preeditPosition_ = -1;
    QString preedit_;
};

}  // namespace pendra
