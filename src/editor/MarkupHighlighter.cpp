#include "editor/MarkupHighlighter.h"

#include "viewer/ColorRef.h"
#include "viewer/LinkScope.h"
#include "viewer/WikiNode.h"
#include "viewer/WikiPainter.h"
#include "viewer/WikiParser.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr char16_t kCR = u'\r';
constexpr int kNormalWeight = 400;

} // namespace

MarkupHighlighter::MarkupHighlighter(QTextDocument* document, const Config& config,
                                     const FontSet& fonts, int standInProperty)
    : QSyntaxHighlighter(document), config_(config), fonts_(fonts),
      standInProperty_(standInProperty) {}

void MarkupHighlighter::highlightBlock(const QString& text) {
    if (!fonts_.built())
        return;
    // Taken before the line end is added: markRange cuts at this length, so a node reaching into
    // the CR LF sets no format on units the block lacks.
    blockLength_ = int(text.size());
    line_.assign(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    findStandIns();
    // A rule is four dashes before a CR: the box's line end, which only the last line lacks.
    if (currentBlock().next().isValid())
        line_ += u"\r\n";
    parseDocument(doc_, line_, fonts_, LinkScope{});
    for (const WikiNode* node = doc_.root(); node; node = node->next)
        markElement(*node);
    doc_.clear();
    QTextCharFormat grey;
    grey.setForeground(colorFromColorRef(kMarkColour));
    for (const StandIns& run : standIns_)
        setFormat(run.from, run.length, grey);
}

// The stand-in of a lone CR ends a line for the parser, as the CR does in the viewer.
void MarkupHighlighter::findStandIns() {
    standIns_.clear();
    const int blockStart = currentBlock().position();
    for (QTextBlock::iterator it = currentBlock().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QVariant unit = fragment.charFormat().property(standInProperty_);
        if (!unit.isValid())
            continue;
        // A fragment's position counts from the start of the document, while setFormat counts from
        // the start of the block: a fragment at 103 in a block at 100 gives 3.
        const int from = fragment.position() - blockStart;
        standIns_.push_back({from, fragment.length()});
        if (unit.toInt() == kCR)
            std::fill_n(line_.begin() + from, fragment.length(), kCR);
    }
}

void MarkupHighlighter::markElement(const WikiNode& node) {
    QTextCharFormat format = styleFormat(*node.style);
    if (node.kind == WikiNode::Heading) {
        format.setForeground(WikiPainter::headingBandColour(config_, node.level));
        markRange(node.start, node.end, format);
        return;
    }
    if (node.kind == WikiNode::Rule) {
        format.setForeground(colorFromColorRef(kMarkColour));
        markRange(node.start, node.end, format);
        return;
    }
    if (node.runType() != WikiNode::kTextRun) {
        format.setForeground(colorFromColorRef(WikiPainter::kLinkText));
        markRange(node.start, node.end, format);
        return;
    }
    if (node.isBlockHead() && node.kind != WikiNode::Paragraph) {
        QTextCharFormat marker;
        marker.setForeground(colorFromColorRef(kListMarkerColour));
        marker.setFontWeight(QFont::Bold);
        markRange(node.start, node.start + node.level - 1, marker);
        return; // a list item's text starts in the block's own style
    }
    if (node.style == fonts_.normalStyle())
        return;
    markRange(node.contentStart, node.contentEnd, format);
    // The tag's marks around what it shows.
    format.setForeground(colorFromColorRef(kMarkColour));
    // Ranges are inclusive: with start 0, contentStart 2, contentEnd 3 and end 5, as in "**ab**",
    // the text is 2..3 and the marks are 0..1 and 4..5. Where a tag has no marks on one side the
    // range is empty, and markRange skips it.
    markRange(node.start, node.contentStart - 1, format);
    markRange(node.contentEnd + 1, node.end, format);
}

void MarkupHighlighter::markRange(int from, int to, const QTextCharFormat& format) {
    from = std::max(from, 0);
    to = std::min(to, blockLength_ - 1);
    if (from <= to)
        setFormat(from, to - from + 1, format);
}

QTextCharFormat MarkupHighlighter::styleFormat(const TextStyle& style) const {
    QTextCharFormat format;
    // A normal or lighter weight is left unset, so the box's own weight stays in force.
    if (style.font.weight > kNormalWeight)
        format.setFontWeight(std::min(style.font.weight, int(QFont::Black)));
    format.setFontItalic(style.font.italic);
    format.setFontUnderline(style.font.underline);
    format.setFontStrikeOut(style.font.strike);
    return format;
}
