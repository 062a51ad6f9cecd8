#include "viewer/WikiLayout.h"

#include "platform/MulDiv.h"
#include "settings/Config.h"
#include "viewer/TextMeasure.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr int kPointsPerInch = 72;
constexpr char16_t kBlank = u' ';

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The units of run's first character.
int firstCharacterUnits(std::u16string_view run) {
    return run.size() > 1 && isHighSurrogate(run[0]) && isLowSurrogate(run[1]) ? 2 : 1;
}

// Each line's first element and the largest bottom up to the line's end, for walks over a band.
void indexLines(WikiDoc& doc) {
    std::vector<WikiDoc::Line>& lines = doc.lines();
    lines.clear();
    int maxBottom = 0;
    for (WikiNode* node = doc.root(); node; node = node->next) {
        if (!node->prev || node->top != node->prev->top)
            lines.push_back({node, maxBottom});
        maxBottom = std::max(maxBottom, node->bottom);
        lines.back().maxBottom = maxBottom;
    }
}

} // namespace

LayoutMetrics LayoutMetrics::fromSettings(const Config& settings, int dpiX) {
    auto pixels = [dpiX](int points) { return platform::mulDiv(points, dpiX, kPointsPerInch); };
    return {pixels(settings.IndentHead), pixels(settings.IndentGap),
            pixels(settings.IndentNumbreGap), pixels(kRightMarginPoints),
            settings.WrapAnywhere != 0};
}

WikiLayout::WikiLayout(const TextMeasure& measure, LineBreaks& breaks, const LayoutMetrics& metrics,
                       int viewerWidth)
    : measure_(measure), metrics_(metrics), width_(viewerWidth), breaks_(breaks) {}

int WikiLayout::lineStart(const WikiNode& node) const {
    int deeper = (int(node.level) - 1) * metrics_.indentStep;
    switch (node.kind) {
    case WikiNode::OrderedItem:
        return deeper + metrics_.numberGap;
    case WikiNode::BulletItem:
        return deeper + metrics_.bulletGap;
    default:
        return 0;
    }
}

WikiNode* WikiLayout::layoutElement(WikiDoc& doc, WikiNode& node) {
    const WikiNode* before = node.prev;
    int lineHeight = measure_.lineHeight(*node.style);
    for (;;) {
        bool startsLine = node.isBlockHead() || wrap_ || !before;
        if (startsLine) {
            node.top = before ? before->bottom + 1 : 0;
            node.left = lineStart(node);
            lineFirst_ = &node;
        } else {
            node.top = before->top;
            node.left = before->right + 1;
        }
        node.bottom = node.top + lineHeight;
        wrap_ = false;

        std::u16string_view shown = shownText(node, doc.text());
        if (shown.empty()) {
            node.right = node.left;
            return node.next;
        }
        int fit = measure_.fitCount(*node.style, shown, rightLimit() - node.left);
        if (size_t(fit) < shown.size() && !metrics_.wrapAnywhere) {
            if (std::optional<WikiNode*> next = breakBetweenWords(doc, node, shown, fit))
                return *next;
        }
        if (fit == 0 && !startsLine) {
            wrap_ = true; // try again at the start of the next line
            continue;
        }
        bool forced = fit == 0;
        if (forced)
            fit = firstCharacterUnits(shown);
        // Between words, blanks after a character placed alone hang after it too.
        const bool blanksAfter =
            !metrics_.wrapAnywhere &&
            shown.find_first_not_of(kBlank, size_t(fit)) == std::u16string_view::npos;
        if (size_t(fit) >= shown.size() || blanksAfter) {
            node.right = node.left + measure_.width(*node.style, shown);
            return node.next;
        }
        wrap_ = true;
        node.split(node.contentStart + fit, doc);
        node.right = forced ? node.left + measure_.width(*node.style, shown.substr(0, size_t(fit)))
                            : std::max(node.left, rightLimit()); // blanks alone may lie past it
        return node.next;
    }
}

// Blanks after the last character that fits hang past the right limit, and those of the
// elements after node too, so the line may break only after a character that is no blank. The
// line keeps the shown characters before the break's place: the element holding the last of
// them is split after it unless that ends the element's text, and the elements after it are
// laid out again on the next line.
std::optional<WikiNode*> WikiLayout::breakBetweenWords(WikiDoc& doc, WikiNode& node,
                                                       std::u16string_view shown, int& fit) {
    const int from = firstInkOfLine(doc, node);
    const int index = node.contentStart + fit;
    std::optional<int> place;
    if (from >= 0)
        place = breaks_.lastInElement(node, shown, from, index);
    if (!place) {
        const int reach = breaks_.pastBlanks(doc, *node.blockHead, index);
        if (reach < 0) {
            endLine(doc, node); // nothing but blanks is left of the block
            return node.next;
        }
        place = from < 0 ? -1 : breaks_.lastWithin(doc, *node.blockHead, from, reach);
    }
    const int at = *place;
    if (at < 0) {
        // No place between words: the word breaks where its characters stop fitting, the
        // blanks after them staying on this line.
        const size_t ink = shown.find_first_not_of(kBlank, size_t(fit));
        if (ink != std::u16string_view::npos) {
            fit = int(ink);
            return std::nullopt;
        }
        endLine(doc, node);
        return node.next;
    }
    if (at > node.contentEnd + 1) {
        // The place follows blanks of a later element: node keeps its text, and so do the
        // elements up to the one holding the place, which breaks there.
        endLine(doc, node);
        return node.next;
    }
    // The last element keeping text on this line: at lies after its first shown character.
    WikiNode* kept = &node;
    while (kept != lineFirst_ && (kept->contentStart >= at || shownText(*kept, doc.text()).empty()))
        kept = kept->prev;
    // An earlier element that keeps all its text keeps the rectangle it fit in.
    const bool splits = at <= kept->contentEnd;
    if (splits)
        kept->split(at, doc);
    if (splits || kept == &node)
        endLine(doc, *kept);
    wrap_ = true;
    return kept->next;
}

int WikiLayout::firstInkOfLine(const WikiDoc& doc, const WikiNode& node) const {
    for (const WikiNode* n = lineFirst_; n; n = n->next) {
        std::u16string_view shown = shownText(*n, doc.text());
        size_t ink = shown.find_first_not_of(kBlank);
        if (ink != std::u16string_view::npos)
            return n->contentStart + int(ink);
        if (n == &node)
            break;
    }
    return -1;
}

// As a split when breaking anywhere, the element reaches the right limit; a link ends at its
// text instead, so that its tap area and its colours cover its words only.
void WikiLayout::endLine(const WikiDoc& doc, WikiNode& node) const {
    int right = rightLimit();
    if (node.runType() != WikiNode::kTextRun)
        right =
            std::min(right, node.left + measure_.width(*node.style, shownText(node, doc.text())));
    node.right = std::max(node.left, right);
}

int WikiLayout::layoutDocument(WikiDoc& doc) {
    wrap_ = false;
    lineFirst_ = nullptr;
    breaks_.forget();
    for (WikiNode* node = doc.root(); node;)
        node = layoutElement(doc, *node);
    indexLines(doc);
    return doc.last() ? doc.last()->bottom : 0;
}
