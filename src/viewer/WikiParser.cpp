#include "viewer/WikiParser.h"

#include "notefile/DocBuffer.h"
#include "store/DocTree.h"
#include "viewer/FontSet.h"
#include "viewer/LinkScope.h"
#include "viewer/TagIndex.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The wiki markup of a note, decided line by line (a line ends at CR, LF, CR LF or LF CR):
//
//   == Title ==          heading; the level is the smaller count of "=" at either end (at most
//                        5); a line that does not end in "=" is a paragraph
//   * item  ** deeper    bullet item; the level is the number of marks, no blank needed
//   # one  ## sub  # two ordered item, numbered per level; deeper items of either list kind do
//                        not break the numbering, anything else (an empty line too) ends it
//   ----                 rule: exactly four dashes followed by a CR
//   anything else        paragraph
//
// Inside paragraphs and list items (never inside headings) the tags **bold**, //italic//,
// __underline__ and --strike-- nest through the styles' transitions, and [[target]] or
// [[target|label]] makes a link that keeps the style around it. A tag is exactly two marks; a
// closing tag of an outer span while an inner one is open closes both, showing the inner marks
// as text. A link needs its "]]" on the same line.
//
// Recovery: nothing is an error. A tag still open at the end of its line is undone: the rest of
// the line is shown from the opening mark on in the style in force before it, marks included,
// and links made inside it leave the link list again. Marks that form no markup are text.
namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kBlank = u' ';
constexpr int kMaxHeadingLevel = 5;
constexpr int kRuleDashes = 4;

// The characters at which the inline parse does more than step over a character.
bool isInlineStop(char16_t c) {
    switch (c) {
    case u'\r':
    case u'\n':
    case u'*':
    case u'/':
    case u'_':
    case u'-':
    case u'[':
        return true;
    default:
        return false;
    }
}

const TextStyle* withTag(const TextStyle* style, uint8_t tag) {
    const TextStyle* next = nullptr;
    switch (tag) {
    case WikiNode::Bold:
        next = style->withBold;
        break;
    case WikiNode::Italic:
        next = style->withItalic;
        break;
    case WikiNode::Underline:
        next = style->withUnderline;
        break;
    default:
        next = style->withStrike;
        break;
    }
    return next ? next : style;
}

// The flags the text after a closed span continues with: the one tag the span's surroundings
// are inside, or their flags as they are when they are inside none.
uint8_t continuingFlags(uint8_t before) {
    for (uint8_t tag : {WikiNode::Bold, WikiNode::Italic, WikiNode::Strike, WikiNode::Underline})
        if (before & tag)
            return tag;
    return before;
}

// The flags the text after a link continues with: those before it less 0x20, which drops Open
// from an opened element and turns a closed one (Closed is 0x40) into an opened one again.
uint8_t flagsAfterLink(uint8_t before) {
    return before > WikiNode::Open ? uint8_t(before - WikiNode::Open) : before;
}

class WikiParser {
public:
    WikiParser(WikiDoc& doc, const FontSet& fonts, const LinkScope& scope)
        : doc_(doc), fonts_(fonts), scope_(scope), text_(doc.text()), data_(text_.data()),
          len_(int(text_.size())) {}

    void run();

private:
    struct ListEntry {
        uint8_t level;
        uint8_t ordinal;
    };

    int parseLine(int lineStart, WikiNode* head);
    int headingLine(int lineStart, WikiNode* head);
    int listLine(int lineStart, WikiNode* head, uint8_t kind);
    int ruleLine(int lineStart, WikiNode* head);
    int paragraphLine(int lineStart, WikiNode* head);
    void startBlock(WikiNode* head, uint8_t kind, int lineStart, int contentStart);

    int parseInline(int from, WikiNode* head);
    int tagStep(int c, uint8_t tag, WikiNode*& cur);
    int openSpan(int c, uint8_t tag, WikiNode*& cur);
    int closeSpan(int c, uint8_t tag, WikiNode*& cur);
    int closeOuterSpan(int c, uint8_t tag, WikiNode*& cur, TagIndex::Entry found);
    WikiNode* absorb(WikiNode* open, int closedEnd);
    int linkStep(int c, WikiNode*& cur);
    void undoOpenSpan(WikiNode*& cur);

    uint8_t nextOrdinal(uint8_t level, uint8_t kind);
    WikiNode* follow(WikiNode* at);
    void reindex(WikiNode* from, WikiNode* to);
    int runLength(int from, char16_t c) const;
    int runLengthBack(int from, char16_t c) const;
    int lineEndFrom(int pos) const;
    int nextLine(int lineEnd) const;

    WikiDoc& doc_;
    const FontSet& fonts_;
    const LinkScope& scope_;
    std::u16string_view text_;
    const char16_t* data_;
    int len_;
    // Set once a "[[" found no "]]" before its line end: no later "[[" of the line can either.
    bool noLinkCloseOnLine_ = false;
    TagIndex tags_;
    // The list items of the current run of list lines that later items can continue numbering
    // from: strictly deeper toward the end, each the latest item of its level.
    std::vector<ListEntry> lists_;
};

void WikiParser::run() {
    if (len_ == 0)
        return;
    WikiNode* head = doc_.newNode();
    head->text = data_;
    doc_.append(head);
    int pos = 0;
    for (;;) {
        pos = parseLine(pos, head);
        if (head->kind != WikiNode::OrderedItem && head->kind != WikiNode::BulletItem)
            lists_.clear();
        if (pos >= len_)
            return;
        WikiNode* next = doc_.newNode();
        next->text = data_;
        next->prevBlock = head;
        for (WikiNode* n = head; n; n = n->next)
            n->nextBlock = next;
        doc_.append(next);
        head = next;
    }
}

int WikiParser::parseLine(int lineStart, WikiNode* head) {
    noLinkCloseOnLine_ = false;
    tags_.clear();
    switch (lineStart < len_ ? data_[lineStart] : u'\0') {
    case u'=':
        return headingLine(lineStart, head);
    case u'*':
        return listLine(lineStart, head, WikiNode::BulletItem);
    case u'#':
        return listLine(lineStart, head, WikiNode::OrderedItem);
    case u'-':
        return ruleLine(lineStart, head);
    default:
        return paragraphLine(lineStart, head);
    }
}

void WikiParser::startBlock(WikiNode* head, uint8_t kind, int lineStart, int contentStart) {
    head->kind = kind;
    head->flags = WikiNode::Base;
    head->start = lineStart;
    head->contentStart = contentStart;
    head->blockHead = head;
    head->style = fonts_.normalStyle();
}

int WikiParser::headingLine(int lineStart, WikiNode* head) {
    int open = runLength(lineStart, u'=');
    int spaces = runLength(lineStart + open, kBlank);
    int i = lineEndFrom(lineStart + open + spaces);
    int close = runLengthBack(i - 1, u'=');
    int trail = runLengthBack(i - 1 - close, kBlank);
    if (close == 0)
        return paragraphLine(lineStart, head);
    int level = std::min({open, close, kMaxHeadingLevel});
    if (level < open)
        spaces = 0;
    if (level < close)
        trail = 0;
    startBlock(head, WikiNode::Heading, lineStart, lineStart + level + spaces);
    head->end = i - 1;
    head->contentEnd = i - trail - level - 1;
    head->level = uint8_t(level);
    head->style = fonts_.headingStyle(level);
    return nextLine(i);
}

int WikiParser::listLine(int lineStart, WikiNode* head, uint8_t kind) {
    int marks = runLength(lineStart, data_[lineStart]);
    int spaces = runLength(lineStart + marks, kBlank);
    startBlock(head, kind, lineStart, lineStart + marks + spaces);
    head->level = uint8_t(marks);
    head->ordinal = nextOrdinal(head->level, kind);
    return parseInline(head->contentStart, head);
}

int WikiParser::ruleLine(int lineStart, WikiNode* head) {
    int dashes = runLength(lineStart, u'-');
    int after = lineStart + dashes;
    if (dashes != kRuleDashes || after >= len_ || data_[after] != kCR)
        return paragraphLine(lineStart, head);
    startBlock(head, WikiNode::Rule, lineStart, lineStart);
    head->end = after - 1;
    head->contentEnd = lineStart - 1;
    return nextLine(after);
}

int WikiParser::paragraphLine(int lineStart, WikiNode* head) {
    startBlock(head, WikiNode::Paragraph, lineStart, lineStart);
    return parseInline(lineStart, head);
}

uint8_t WikiParser::nextOrdinal(uint8_t level, uint8_t kind) {
    while (!lists_.empty() && lists_.back().level > level)
        lists_.pop_back();
    bool sameLevel = !lists_.empty() && lists_.back().level == level;
    uint8_t ordinal = 0;
    if (kind == WikiNode::OrderedItem)
        ordinal = sameLevel ? uint8_t(lists_.back().ordinal + 1) : 1;
    if (sameLevel)
        lists_.back() = {level, ordinal};
    else
        lists_.push_back({level, ordinal});
    return ordinal;
}

int WikiParser::parseInline(int from, WikiNode* head) {
    WikiNode* cur = head;
    int pos = from;
    while (pos < len_) {
        while (pos < len_ && !isInlineStop(data_[pos]))
            ++pos;
        if (pos == len_ || isLineEnd(data_[pos]))
            break;
        switch (data_[pos]) {
        case u'*':
            pos = tagStep(pos, WikiNode::Bold, cur);
            break;
        case u'/':
            pos = tagStep(pos, WikiNode::Italic, cur);
            break;
        case u'_':
            pos = tagStep(pos, WikiNode::Underline, cur);
            break;
        case u'-':
            pos = tagStep(pos, WikiNode::Strike, cur);
            break;
        default:
            pos = linkStep(pos, cur);
            break;
        }
    }
    if (!(cur->flags & WikiNode::Base))
        undoOpenSpan(cur);
    cur->end = cur->contentEnd = cur->start == pos ? pos : pos - 1;
    return nextLine(pos);
}

// The line ended inside a span: the elements from the last one in the block's own style on are
// merged back into it.
void WikiParser::undoOpenSpan(WikiNode*& cur) {
    WikiNode* base = cur;
    while (!(base->flags & WikiNode::Base))
        base = base->prev;
    while (doc_.last() != base)
        doc_.destroy(doc_.last());
    cur = base;
}

int WikiParser::tagStep(int c, uint8_t tag, WikiNode*& cur) {
    char16_t mark = data_[c];
    bool isTag = c + 1 < len_ && data_[c + 1] == mark && (c + 2 >= len_ || data_[c + 2] != mark);
    if (!isTag)
        return c + 1;
    if (cur->flags & tag)
        return closeSpan(c, tag, cur);
    // The nearest earlier element of the line with the tag; without one the search ends at the
    // block head, and the tag opens.
    std::optional<TagIndex::Entry> found = tags_.lastWith(tag);
    if (found && !(found->node->flags & WikiNode::Closed))
        return closeOuterSpan(c, tag, cur, *found);
    return openSpan(c, tag, cur);
}

int WikiParser::openSpan(int c, uint8_t tag, WikiNode*& cur) {
    cur->end = cur->contentEnd = c - 1;
    WikiNode* n = follow(cur);
    n->style = withTag(cur->style, tag);
    n->flags = tag | WikiNode::Open;
    n->copyBlock(*cur);
    n->start = c;
    n->contentStart = c + 2;
    tags_.add(n);
    cur = n;
    return c + 2;
}

int WikiParser::closeSpan(int c, uint8_t tag, WikiNode*& cur) {
    // The span's opening: the nearest element at or before cur that an opening tag started.
    std::optional<TagIndex::Entry> open = tags_.openingAtOrBefore(tag, UINT32_MAX);
    if (!open) // nothing to close: the marks are text
        return c + 2;
    WikiNode* before = open->node->prev;
    cur->contentEnd = c - 1;
    cur->end = c + 1;
    WikiNode* n = follow(cur);
    n->style = before->style;
    n->copyBlock(*before);
    n->flags = continuingFlags(before->flags);
    n->start = n->contentStart = c + 2;
    cur->flags = tag | WikiNode::Closed;
    tags_.closed(cur, tag);
    tags_.add(n);
    cur = n;
    return c + 2;
}

int WikiParser::closeOuterSpan(int c, uint8_t tag, WikiNode*& cur, TagIndex::Entry found) {
    std::optional<TagIndex::Entry> open = tags_.openingAtOrBefore(tag, found.number);
    if (!open)
        return c + 2;
    WikiNode* before = open->node->prev;
    cur->contentEnd = c - 1;
    cur->end = c + 1;
    tags_.forgetFrom(open->number);
    WikiNode* merged = absorb(open->node, cur->end);
    WikiNode* n = follow(merged);
    n->style = before->style;
    n->copyBlock(*before);
    n->flags = before->flags;
    n->start = n->contentStart = c + 2;
    merged->flags = tag | WikiNode::Closed;
    reindex(open->node, n);
    cur = n;
    return c + 2;
}

// Merges the text runs from the opening element up to the closing one into one element in the
// outer style. Links inside stay links, restyled, and the run after each link starts the merging
// anew. Returns the element that now ends the span.
WikiNode* WikiParser::absorb(WikiNode* open, int closedEnd) {
    WikiNode* m = open;
    while (m->end <= closedEnd && m->next) {
        WikiNode* x = m->next;
        if (x->runType() == WikiNode::kTextRun) {
            m->end = x->end;
            m->contentEnd = x->contentEnd;
            doc_.destroy(x);
            if (m->end == closedEnd)
                break;
            continue;
        }
        uint8_t flags = m->flags & uint8_t(~WikiNode::Open);
        WikiNode* after = x->next;
        x->style = m->style;
        x->flags = flags;
        if (!after)
            return x;
        after->style = m->style;
        after->flags = flags;
        m = after;
    }
    return m;
}

int WikiParser::linkStep(int c, WikiNode*& cur) {
    bool opens = c + 1 < len_ && data_[c + 1] == u'[' && (c + 2 >= len_ || data_[c + 2] != u'[');
    if (!opens)
        return c + 1;
    if (noLinkCloseOnLine_)
        return c + 2;
    int bar = -1;
    int e = -1;
    for (int j = c + 2; j < len_ && !isLineEnd(data_[j]); ++j) {
        if (data_[j] == u'|') {
            bar = j;
        } else if (data_[j] == u']' && j + 1 < len_ && data_[j + 1] == u']') {
            e = j + 1;
            break;
        }
    }
    if (e < 0) {
        noLinkCloseOnLine_ = true;
        return c + 2;
    }
    cur->end = cur->contentEnd = c - 1;
    WikiLink* link = doc_.newLink();
    link->text = data_;
    link->style = cur->style;
    link->copyBlock(*cur);
    link->flags = cur->flags & uint8_t(~WikiNode::Open);
    link->start = c;
    link->end = e;
    link->contentStart = bar >= 0 ? bar + 1 : c + 2;
    link->contentEnd = e - 2;
    int targetEnd = bar >= 0 ? bar : e - 1;
    link->target = text_.substr(size_t(c + 2), size_t(targetEnd - (c + 2)));
    link->targetNode = scope_.bind(link->target);
    doc_.insertAfter(cur, link);

    WikiNode* after = follow(link);
    after->style = cur->style;
    after->copyBlock(*cur);
    after->flags = flagsAfterLink(cur->flags);
    after->start = after->contentStart = e + 1;
    tags_.add(link);
    tags_.add(after);
    doc_.appendLink(link);
    cur = after;
    return e + 1;
}

void WikiParser::reindex(WikiNode* from, WikiNode* to) {
    for (WikiNode* n = from;; n = n->next) {
        tags_.add(n);
        if (n == to)
            return;
    }
}

WikiNode* WikiParser::follow(WikiNode* at) {
    WikiNode* n = doc_.newNode();
    n->text = data_;
    doc_.insertAfter(at, n);
    return n;
}

int WikiParser::runLength(int from, char16_t c) const {
    int i = from;
    while (i < len_ && data_[i] == c)
        ++i;
    return i - from;
}

int WikiParser::runLengthBack(int from, char16_t c) const {
    int i = from;
    while (i >= 0 && data_[i] == c)
        --i;
    return from - i;
}

int WikiParser::lineEndFrom(int pos) const {
    while (pos < len_ && !isLineEnd(data_[pos]))
        ++pos;
    return pos;
}

int WikiParser::nextLine(int lineEnd) const {
    if (lineEnd >= len_)
        return len_ + 1;
    char16_t c = data_[lineEnd];
    bool pair = lineEnd + 1 < len_ && isLineEnd(data_[lineEnd + 1]) && data_[lineEnd + 1] != c;
    return lineEnd + (pair ? 2 : 1);
}

} // namespace

void parseDocument(WikiDoc& doc, std::u16string_view text, const FontSet& fonts,
                   const LinkScope& scope) {
    assert(fonts.built());
    doc.reset(text);
    WikiParser(doc, fonts, scope).run();
}

void parseDocument(DocBuffer& buffer, const FontSet& fonts) {
    LinkScope scope;
    if (buffer.tree) {
        scope.treeRoot = buffer.tree->root();
        scope.selected = buffer.tree->selected;
    }
    scope.notePath = buffer.path();
    parseDocument(buffer.wikiDoc(), buffer.textView(), fonts, scope);
}

void freeDocument(DocBuffer& buffer) {
    buffer.wikiDoc().clear();
}
