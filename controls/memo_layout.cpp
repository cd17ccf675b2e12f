/*
 * Splits paragraphs into grapheme clusters, measures them, breaks them into lines and caches the
 * result for caret and line queries. layOut builds one paragraph without touching the cache;
 * relayOut swaps a run of cached paragraphs and renumbers the lines after it, and setSettings,
 * documentChanged and setPreedit all end there. Queries convert between document positions,
 * offsets in the shown text and cluster indexes. Construction lays nothing out, so setSettings
 * comes first, and documentChanged has to follow an edit before the next query, since queries
 * combine live document positions with cached lines.
 */
#include "controls/memo_layout.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace pendra {

namespace {

// Needs at least one code unit. A surrogate without its partner is returned as it stands.
char32_t lastCharacter(QStringView cluster)
{
    const qsizetype n = cluster.size();
    if (n >= 2 && cluster[n - 1].isLowSurrogate() && cluster[n - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(cluster[n - 2], cluster[n - 1]);
    return cluster[n - 1].unicode();
}

// Cluster boundaries: every character stands alone unless the text holds surrogates,
// combining marks or other characters that join their neighbours.
bool simpleText(const QString& text)
{
    // A false answer only costs the slower path, but a true one lets layOut cut between any two
    // code units. The gaps in the ranges therefore leave out joining characters such as the
    // combining marks at 0x3099 and 0x309A.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x0300 || (u >= 0x3000 && u < 0x3099) || (u > 0x309A && u < 0xA000) || (u >= 0xAC00 && u < 0xD7A4) ||
               (u >= 0xF900 && u < 0xFE00) || (u >= 0xFF00 && u < 0xFF9E) || (u >= 0xFFA0 && u < 0xFFF0);
    });
}

}  // namespace

// settings_ is declared before metrics_, so its default font already exists when the metrics are
// built from it.
MemoLayout::MemoLayout(const QTextDocument& document)
    : document_(document), metrics_(std::make_unique<MemoFontMetrics>(settings_.font))
{
}

MemoLayout::~MemoLayout() = default;

void MemoLayout::setSettings(const Settings& settings)
{
    // The metrics are replaced before relayOut below, because layOut measures with them; an
    // unchanged font keeps the present ones.
    if (settings.font != settings_.font)
        metrics_ = std::make_unique<MemoFontMetrics>(settings.font);
    settings_ = settings;
    blocks_.clear();
    // One zero entry is the valid state for no paragraphs, and relayOut reads it as the old line
    // count.
    firstLine_.assign(1, 0);
    relayOut(0, 0, document_.blockCount());
}

int MemoLayout::preeditBlock() const
{
    // The paragraph is looked up afresh on each call, so its number follows edits made before it.
    return preedit_.isEmpty() ? -1 : document_.findBlock(preeditPosition_).blockNumber();
}

// Reads the document, the settings and the composition but not blocks_, so relayOut can call it
// while the cache still holds the old paragraphs.
MemoBlock MemoLayout::layOut(int number) const
{
    const QTextBlock source = document_.findBlockByNumber(number);
    MemoBlock block;
    block.text = source.text();
    if (number == preeditBlock())
        block.text.insert(preeditPosition_ - source.position(), preedit_);
    const QString& text = block.text;
    MemoFontMetrics& metrics = *metrics_;
    const bool vertical = settings_.vertical;

    std::vector<BreakUnit> units;
    // Clusters and units grow in step, one of each per call, so an index returned by BreakLines is
    // also a cluster index.
    auto add = [&](int pos, int end) {
        const QStringView cluster = QStringView(text).mid(pos, end - pos);
        const char32_t first = firstCharacter(cluster);
        const bool fullWidth = metrics.isFullWidth(first);
        double advance = metrics.advance(cluster);
        if (vertical && fullWidth)
            advance = metrics.uprightAdvance();
        block.clusters.push_back({pos, end - pos, 0, advance, fullWidth});
        units.push_back({first, lastCharacter(cluster), advance});
    };
    const int size = static_cast<int>(text.size());
    block.clusters.reserve(static_cast<size_t>(size));
    units.reserve(static_cast<size_t>(size));
    if (simpleText(text)) {
        for (int pos = 0; pos < size; ++pos)
            add(pos, pos + 1);
    } else {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (int pos = 0; pos < size;) {
            const int next = static_cast<int>(finder.toNextBoundary());
            // The finder returns -1 when it has no further boundary; the rest of the text then
            // becomes one cluster, and the loop still moves forward.
            const int end = next > pos ? next : size;
            add(pos, end);
            pos = end;
        }
    }

    std::vector<int> starts;
    if (settings_.wrapWidth > 0)
        starts = BreakLines(units, settings_.wrapWidth, settings_.hangRoom, settings_.rules);
    // Each entry ends one line and starts the next, so the cluster count closes the last line.
    // Without wrapping it is the only entry, which gives even an empty paragraph its one line.
    starts.push_back(static_cast<int>(block.clusters.size()));
    int first = 0;
    const double tabStop = metrics.tabStop();
    for (int end : starts) {
        double along = 0;
        for (int i = first; i < end; ++i) {
            MemoCluster& c = block.clusters[static_cast<size_t>(i)];
            // With stops every 32 and the tab at 40, the next stop is 64 and the advance 24. The
            // small addend counts an offset that rounding left just under a stop as being on it,
            // which avoids a tab of almost no width.
            if (text[c.pos] == u'\t')  // to the next tab stop, measured from the line's start
                c.advance = tabStop * (std::floor(along / tabStop + 1e-9) + 1) - along;
            c.along = along;
            along += c.advance;
        }
        block.lines.push_back({first, end, along});
        block.extent = std::max(block.extent, along);
        first = end;
    }
    return block;
}

MemoLayout::Change MemoLayout::relayOut(int first, int oldCount, int newCount)
{
    // Has to be read before the entries are erased below.
    const int oldLines = firstLine_[static_cast<size_t>(first + oldCount)] - firstLine_[static_cast<size_t>(first)];
    std::vector<MemoBlock> fresh;
    fresh.reserve(static_cast<size_t>(newCount));
    for (int i = 0; i < newCount; ++i)
        fresh.push_back(layOut(first + i));
    blocks_.erase(blocks_.begin() + first, blocks_.begin() + first + oldCount);
    blocks_.insert(blocks_.begin() + first, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    // The entry at first stays, since lines before the change do not move; the entries after it
    // are replaced and then filled by countLines.
    firstLine_.erase(firstLine_.begin() + first + 1, firstLine_.begin() + first + 1 + oldCount);
    firstLine_.insert(firstLine_.begin() + first + 1, static_cast<size_t>(newCount), 0);
    countLines(first);
    // Taken over all paragraphs again, because the longest line may have been in one just
    // replaced.
    longest_ = 0;
    for (const MemoBlock& b : blocks_)
        longest_ = std::max(longest_, b.extent);
    const int newLines = firstLine_[static_cast<size_t>(first + newCount)] - firstLine_[static_cast<size_t>(first)];
    return {firstLine(first), firstLine(first) + std::max(newLines, 1) - 1,
            newLines != oldLines || oldCount != newCount};
}

// Needs a correct entry at from; each later entry is the one before it plus that paragraph's
// lines.
void MemoLayout::countLines(int from)
{
    for (size_t i = static_cast<size_t>(from); i < blocks_.size(); ++i)
        firstLine_[i + 1] = firstLine_[i] + static_cast<int>(blocks_[i].lines.size());
}

MemoLayout::Change MemoLayout::documentChanged(int position, int removed, int added)
{
    const int oldCount = blockCount(), newCount = document_.blockCount();
    // The character count includes the final paragraph separator, so one less is the last caret
    // position. Clamping to it keeps both lookups inside the document.
    const int last = document_.characterCount() - 1;
    const int first = document_.findBlock(std::clamp(position, 0, last)).blockNumber();
    const int lastNew = document_.findBlock(std::clamp(position + added, 0, last)).blockNumber();
    // Paragraphs after the edit are the same in number before and after it, which gives the count
    // of old ones to replace. Splitting paragraph 2 of 5 gives 5 - 6 + 3 + 1 - 2 = 1: one old
    // paragraph makes way for two.
    const int replaced = oldCount - newCount + lastNew + 1 - first;
    // Numbers that do not fit the cached paragraphs cannot be applied piecemeal, so everything is
    // laid out again.
    if (first < 0 || replaced < 0 || first + replaced > oldCount) {
        setSettings(settings_);
        return {0, lineCount() - 1, true};
    }
    return relayOut(first, replaced, lastNew - first + 1);
}

MemoLayout::Change MemoLayout::setPreedit(int position, const QString& text)
{
    // Taken before the members change, as preeditBlock answers from them.
    const int oldBlock = preeditBlock();
    preeditPosition_ = position;
    preedit_ = text;
    const int newBlock = preeditBlock();
    // The paragraph the composition leaves is laid out again without it, or its cached text would
    // still contain it.
    if (oldBlock >= 0 && oldBlock != newBlock)
        relayOut(oldBlock, 1, 1);
    const int number = newBlock >= 0 ? newBlock : oldBlock;
    // No composition before or after: the range 0 to -1 is empty.
    if (number < 0)
        return {0, -1, false};
    Change change = relayOut(number, 1, 1);
    // Starting or ending a composition counts as shifted too, since one of the two numbers is then
    // -1.
    change.shifted = change.shifted || oldBlock != newBlock;
    return change;
}

int MemoLayout::blockOfLine(int line) const
{
    const auto it = std::upper_bound(firstLine_.begin(), firstLine_.end() - 1, line);
    return std::max(0, static_cast<int>(it - firstLine_.begin()) - 1);
}

const MemoLine& MemoLayout::line(int number) const
{
    const int b = blockOfLine(number);
    const MemoBlock& block = blocks_[static_cast<size_t>(b)];
    // A line number out of range gives the nearest line that exists.
    return block.lines[static_cast<size_t>(std::clamp(number - firstLine(b), 0, int(block.lines.size()) - 1))];
}

int MemoLayout::shownOffset(int block, int position) const
{
    const int offset = position - document_.findBlockByNumber(block).position();
    // The position where the composition stands maps to its front; only later ones move past it.
    // With the paragraph at 10 and two characters composed at 13, position 13 gives 3 and 14 gives
    // 6.
    return block == preeditBlock() && position > preeditPosition_ ? offset + preeditLength() : offset;
}

int MemoLayout::positionOf(int block, int shown) const
{
    const int start = document_.findBlockByNumber(block).position();
    if (block == preeditBlock()) {
        const int at = preeditPosition_ - start;
        // In the same example, shown offsets 3 to 5 all return 13, and 6 returns 14.
        if (shown > at)
            shown = shown < at + preeditLength() ? at : shown - preeditLength();
    }
    return start + shown;
}

MemoLayout::Place MemoLayout::placeShown(int number, int shown) const
{
    const MemoBlock& block = blocks_[static_cast<size_t>(number)];
    // An offset inside a cluster finds the next cluster, so the caret does not stand within one.
    const auto it = std::lower_bound(block.clusters.begin(), block.clusters.end(), shown,
                                     [](const MemoCluster& c, int offset) { return c.pos < offset; });
    const int index = static_cast<int>(it - block.clusters.begin());
    if (it == block.clusters.end())
        return {firstLine(number) + static_cast<int>(block.lines.size()) - 1, block.lines.back().extent};
    // The last line starting at or before the cluster holds it, so an offset at a wrap lands on
    // the later line.
    const auto line = std::upper_bound(block.lines.begin(), block.lines.end(), index,
                                       [](int i, const MemoLine& l) { return i < l.first; }) -
                      1;
    return {firstLine(number) + static_cast<int>(line - block.lines.begin()), it->along};
}

MemoLayout::Place MemoLayout::place(int position, bool lineEnd) const
{
    const QTextBlock source = document_.findBlock(position);
    const int number = std::max(0, source.blockNumber());
    Place p = placeShown(number, shownOffset(number, position));
    // Only a line that continues a paragraph has an earlier line to go back to; a paragraph's
    // first line stays where it is.
    if (lineEnd && p.line > firstLine(number) && p.along == 0 && lineStart(p.line) == position)
        return {p.line - 1, line(p.line - 1).extent};
    return p;
}

int MemoLayout::positionAt(int number, double along) const
{
    const int b = blockOfLine(number);
    const MemoBlock& block = blocks_[static_cast<size_t>(b)];
    const MemoLine& l = line(number);
    for (int i = l.first; i < l.end; ++i) {
        const MemoCluster& c = block.clusters[static_cast<size_t>(i)];
        // A cluster from 20 with advance 10 takes offsets below 25 at its front; from 25 on, the
        // following cluster is tried.
        if (along < c.along + c.advance / 2)
            return positionOf(b, c.pos);
    }
    // On a wrapped line this is also the start of the next one, so place needs its lineEnd
    // argument to show the caret here.
    return lineEnd(number);
}

int MemoLayout::lineStart(int number) const
{
    const int b = blockOfLine(number);
    const MemoBlock& block = blocks_[static_cast<size_t>(b)];
    const MemoLine& l = line(number);
    // An empty paragraph has no cluster to ask, and its text length is used.
    return positionOf(b, l.first < static_cast<int>(block.clusters.size())
                             ? block.clusters[static_cast<size_t>(l.first)].pos
                             : static_cast<int>(block.text.size()));
}

int MemoLayout::lineEnd(int number) const
{
    const int b = blockOfLine(number);
    const MemoBlock& block = blocks_[static_cast<size_t>(b)];
    const MemoLine& l = line(number);
    // The cluster at end belongs to the next line, so a wrapped line ends at the position where
    // the next starts.
    return positionOf(b, l.end < static_cast<int>(block.clusters.size())
                             ? block.clusters[static_cast<size_t>(l.end)].pos
                             : static_cast<int>(block.text.size()));
}

int MemoLayout::nextPosition(int position) const
{
    const QTextBlock source = document_.findBlock(position);
    const int number = source.blockNumber();
    if (number < 0)
        return position;
    const MemoBlock& block = blocks_[static_cast<size_t>(number)];
    const int shown = shownOffset(number, position);
    // Finds the first cluster that ends after the offset, so a step from inside a cluster goes to
    // its end.
    const auto it = std::upper_bound(block.clusters.begin(), block.clusters.end(), shown,
                                     [](int offset, const MemoCluster& c) { return offset < c.pos + c.length; });
    // At the paragraph's end one step crosses the separator into the next paragraph, but not past
    // the last caret position.
    if (it == block.clusters.end())
        return std::min(position + 1, document_.characterCount() - 1);
    return positionOf(number, it->pos + it->length);
}

int MemoLayout::previousPosition(int position) const
{
    const QTextBlock source = document_.findBlock(position);
    const int number = source.blockNumber();
    if (number < 0 || position == 0)
        return 0;
    const MemoBlock& block = blocks_[static_cast<size_t>(number)];
    const int shown = shownOffset(number, position);
    const auto it = std::lower_bound(block.clusters.begin(), block.clusters.end(), shown,
                                     [](const MemoCluster& c, int offset) { return c.pos < offset; });
    // Nothing precedes the caret in this paragraph, so the step crosses the separator to the end
    // of the one before.
    if (it == block.clusters.begin())
        return position - 1;
    return positionOf(number, std::prev(it)->pos);
}

}  // namespace pendra
