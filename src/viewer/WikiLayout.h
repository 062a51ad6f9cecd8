#pragma once

#include "viewer/BlockBreaks.h"

#include <optional>
#include <string_view>

class Config;
class LineBreaks;
class TextMeasure;
class WikiDoc;
class WikiNode;

// The layout's distances in pixels and its rule for breaking lines, taken from the settings
// (points) once per pass.
struct LayoutMetrics {
    int indentStep = 0;        // per list level beyond the first (IndentHead)
    int bulletGap = 0;         // from a bullet item's indent to its text (IndentGap)
    int numberGap = 0;         // from an ordered item's indent to its text (IndentNumbreGap)
    int rightMargin = 0;       // kept free at the right of the viewer
    bool wrapAnywhere = false; // break at any character, not between words (WrapAnywhere)

    static constexpr int kRightMarginPoints = 20;
    static LayoutMetrics fromSettings(const Config& settings, int dpiX);
};

// Gives elements their rectangles in document pixels for a viewer of one width, line by line:
// elements of a line sit 1 pixel apart, a line starts 1 pixel below the last element of the line
// before, list items at their indent. An element too wide for the rest of its line is split (the
// part after the split follows it in the chain and starts the next line) or moves to the next
// line whole. Lines break between words: at the last place the line breaking rules allow that
// still fits, which may lie in an earlier element of the line, so a word never splits across
// elements when it could go whole to the next line. Only a word longer than the line breaks
// where its characters stop fitting, and with wrapAnywhere every line does. When not even one
// character fits at the start of a line, one character is placed anyway, so every line makes
// progress. Blanks at a break stay at the end of the first line.
class WikiLayout {
public:
    WikiLayout(const TextMeasure& measure, LineBreaks& breaks, const LayoutMetrics& metrics,
               int viewerWidth);

    // Lays out every element in chain order and rebuilds the document's line index. Returns the
    // bottom of the last element, 0 for a document without elements.
    int layoutDocument(WikiDoc& doc);

    int rightLimit() const { return width_ - metrics_.rightMargin; }
    // Where a line of this element's block starts.
    int lineStart(const WikiNode& node) const;

private:
    // Lays out one element after the ones before it in the chain; returns the element to lay
    // out next, which is an earlier one when the line's break moved back.
    WikiNode* layoutElement(WikiDoc& doc, WikiNode& node);
    // Ends node's line at the last place between words that fits, fit being the units of its
    // shown text that do, or keeps node on the line when only blanks are left of it; returns
    // the element to lay out next. Nothing when no place fits: node's word then breaks where
    // its characters stop fitting, and fit grows by the blanks after them.
    std::optional<WikiNode*> breakBetweenWords(WikiDoc& doc, WikiNode& node,
                                               std::u16string_view shown, int& fit);
    // The first character of the line up to node that is not a blank, or -1.
    int firstInkOfLine(const WikiDoc& doc, const WikiNode& node) const;
    // The right edge of an element that ends its line before its text or the line ran out.
    void endLine(const WikiDoc& doc, WikiNode& node) const;

    const TextMeasure& measure_;
    LayoutMetrics metrics_;
    int width_;
    bool wrap_ = false;             // the element laid out last ended its line early
    WikiNode* lineFirst_ = nullptr; // the first element of the line being laid out
    BlockBreaks breaks_;
};
