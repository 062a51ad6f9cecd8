/*
 * Places each element from the rectangle of its predecessor, so elements must be laid out in chain
 * order. layoutDocument walks the chain, calls layoutElement on each node and opens a line entry
 * when top changes. A split inserts the remainder as the next node, where the same walk reaches
 * it, and wrap_ tells that node to start a line.
 */
#include "viewer/WikiLayout.h"

#include "platform/MulDiv.h"
#include "settings/Config.h"
#include "viewer/TextMeasure.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr int kPointsPerInch = 72;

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

} // namespace

LayoutMetrics LayoutMetrics::fromSettings(const Config& settings, int dpiX) {
    // At 96 dpi, 18 points become 18 * 96 / 72 = 24 pixels.
    auto pixels = [dpiX](int points) { return platform::mulDiv(points, dpiX, kPointsPerInch); };
    return {pixels(settings.IndentHead), pixels(settings.IndentGap),
            pixels(settings.IndentNumbreGap), pixels(kRightMarginPoints)};
}

WikiLayout::WikiLayout(const TextMeasure& measure, const LayoutMetrics& metrics, int viewerWidth)
    : measure_(measure), metrics_(metrics), width_(viewerWidth) {}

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

void WikiLayout::layoutElement(WikiDoc& doc, WikiNode& node) {
    const WikiNode* before = node.prev;
    int lineHeight = measure_.lineHeight(*node.style);
    // A second round runs only when nothing fits beside the element before; wrap_ then makes
    // startsLine true, so there is no third.
    for (;;) {
        bool startsLine = node.isBlockHead() || wrap_ || !before;
        if (startsLine) {
            node.top = before ? before->bottom + 1 : 0;
            node.left = lineStart(node);
        } else {
            node.top = before->top;
            node.left = before->right + 1;
        }
        node.bottom = node.top + lineHeight;
        wrap_ = false;

        std::u16string_view shown = shownText(node, doc.text());
        if (shown.empty()) {
            node.right = node.left;
            return;
        }
        int fit = measure_.fitCount(*node.style, shown, rightLimit() - node.left);
        if (fit == 0 && !startsLine) {
            wrap_ = true; // try again at the start of the next line
            continue;
        }
        bool forced = fit == 0;
        // A surrogate pair counts as one character and must not be cut between its two units.
        if (forced)
            fit = firstCharacterUnits(shown);
        if (size_t(fit) >= shown.size()) {
            node.right = node.left + measure_.width(*node.style, shown);
            return;
        }
        wrap_ = true;
        node.split(node.contentStart + fit, doc);
        // shown still covers the whole run after the split, as it views the document's text. A
        // forced character may pass the right limit, so its measured width is used.
        node.right = forced ? node.left + measure_.width(*node.style, shown.substr(0, size_t(fit)))
                            : rightLimit();
        return;
    }
}

int WikiLayout::layoutDocument(WikiDoc& doc) {
    wrap_ = false;
    std::vector<WikiDoc::Line>& lines = doc.lines();
    lines.clear();
    int bottom = 0;
    int maxBottom = 0;
    for (WikiNode* node = doc.root(); node; node = node->next) {
        layoutElement(doc, *node);
        if (!node->prev || node->top != node->prev->top)
            lines.push_back({node, maxBottom});
        // Bottoms can fall: after elements 30 and 12 high on a line at top 0, the next line starts
        // at 13. The running maximum stays 30, which keeps the index ordered for firstReaching.
        maxBottom = std::max(maxBottom, node->bottom);
        lines.back().maxBottom = maxBottom;
        bottom = node->bottom;
    }
    return bottom;
}
