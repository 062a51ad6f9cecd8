#pragma once

#include "viewer/FontSet.h"
#include "viewer/WikiDoc.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <string>
#include <vector>

class Config;
class WikiNode;

// The markup in colour in the edit box: each line is parsed by the viewer's own parser, and what
// the viewer will render is marked in the line: a heading bold (as its style is) in its band's
// colour, the list markers, a rule, the four inline styles in their style, links in the link
// colour, and the marks themselves grey. Only the lines that change are parsed again. A line
// ends as the viewer sees it: at the box's line ends and at a note's lone CR (a stand-in
// character in the box, greyed too).
//
// The heading colours are read from the settings at each line; the styles need the fonts to be
// built, and nothing is marked before.
class MarkupHighlighter : public QSyntaxHighlighter {
public:
    // The document's stand-ins carry their unit in this character property.
    MarkupHighlighter(QTextDocument* document, const Config& config, const FontSet& fonts,
                      int standInProperty);

    static constexpr uint32_t kMarkColour = 0x808080;
    static constexpr uint32_t kListMarkerColour = 0x0060C0;

protected:
    void highlightBlock(const QString& text) override;

private:
    void markElement(const WikiNode& node);
    void findStandIns();
    // Sets the format over the units from..to (inclusive) that the block holds.
    void markRange(int from, int to, const QTextCharFormat& format);
    QTextCharFormat styleFormat(const TextStyle& style) const;

    const Config& config_;
    const FontSet& fonts_;
    int standInProperty_;
    std::u16string line_; // the block as the parser reads it
    struct StandIns {
        int from;
        int length;
    };
    std::vector<StandIns> standIns_; // runs of them in the block
    int blockLength_ = 0;
    WikiDoc doc_;
};
