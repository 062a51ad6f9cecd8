#pragma once

class Config;
class TextMeasure;
class WikiDoc;
class WikiNode;

// The layout's distances in pixels, taken from the settings (points) once per pass.
struct LayoutMetrics {
    int indentStep = 0;  // per list level beyond the first (IndentHead)
    int bulletGap = 0;   // from a bullet item's indent to its text (IndentGap)
    int numberGap = 0;   // from an ordered item's indent to its text (IndentNumbreGap)
    int rightMargin = 0; // kept free at the right of the viewer

    static constexpr int kRightMarginPoints = 20;
    static LayoutMetrics fromSettings(const Config& settings, int dpiX);
};

// Gives elements their rectangles in document pixels for a viewer of one width, line by line:
// elements of a line sit 1 pixel apart, a line starts 1 pixel below the last element of the line
// before, list items at their indent. An element too wide for the rest of its line moves to the
// next line, or is split where its characters stop fitting (the part after the split follows
// it in the chain and is laid out next). When not even one character fits at the start of a
// line, one character is placed anyway, so every line makes progress.
class WikiLayout {
public:
    WikiLayout(const TextMeasure& measure, const LayoutMetrics& metrics, int viewerWidth);

    // Lays out one element after the ones before it in the chain.
    void layoutElement(WikiDoc& doc, WikiNode& node);
    // Lays out every element in chain order and rebuilds the document's line index. Returns the
    // bottom of the last element, 0 for a document without elements.
    int layoutDocument(WikiDoc& doc);

    int rightLimit() const { return width_ - metrics_.rightMargin; }
    // Where a line of this element's block starts.
    int lineStart(const WikiNode& node) const;

private:
    const TextMeasure& measure_;
    LayoutMetrics metrics_;
    int width_;
    bool wrap_ = false; // the element laid out last was split: the next one starts a line
};
