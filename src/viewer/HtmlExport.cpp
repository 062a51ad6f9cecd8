#include "viewer/HtmlExport.h"

#include "settings/Config.h"
#include "store/DocNode.h"
#include "viewer/FontSet.h"
#include "viewer/ListMarker.h"
#include "viewer/TextStyle.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <vector>

// A note's blocks, one a line, each element of the parse in the HTML that shows it:
//
//   == Title ==            <h2>Title</h2>                        (h1 .. h5 by level)
//   ----                   <hr>
//   a **b //c//** d        <p>a <b>b <i>c</i></b> d</p>          (b, i, u and s nest as the
//                                                                 styles do)
//   (empty line)           <p><br></p>
//   # one                  <ol>
//   ## sub                 <li><span class="marker">1.</span>one<ol>
//   * dot                  <li><span class="marker">A.</span>sub</li>
//                          </ol></li>
//                          </ol>
//                          <ul>
//                          <li><span class="marker">●</span>dot</li>
//                          </ul>
//   [[Note.txt|label]]     <a href="Note.txt.html">label</a>, or when the note has no page
//                          <span class="link" title="Note.txt">label</span>, or when the
//                          target names no note <span class="unresolved" title="...">
//
// List items nest by their level; a list that skips levels is indented by the levels it skips
// (style="margin-left:..."). The marks are the ones the viewer draws, taken from the parse, so
// numbering, letters past «Z» and all are the same. Lists are styled without marks of their own.
//
// Text: &, <, >, " and ' are written as character references everywhere, and characters that
// HTML does not allow in a page (controls other than tab, noncharacters, lone surrogates)
// become U+FFFD. Inside blocks nothing but the note's characters goes out, so blanks and line
// breaks show as the viewer shows them (white-space: pre-wrap).
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kHeadingLevels = 5;
constexpr int kEmPerListLevel = 2;

// The page's look, filled in from the settings.
constexpr char kStyleSheetBody[] =
    "p,li,h1,h2,h3,h4,h5{white-space:pre-wrap;overflow-wrap:anywhere}\n"
    "p{margin:0}\n"
    "ul,ol{list-style:none;margin:0;padding:0;white-space:normal}\n"
    "li>ul,li>ol{margin-left:2em}\n"
    ".marker{display:inline-block;min-width:1.5em;padding-right:.5em}\n"
    "a,.link,.unresolved{color:#0000ff;background:#ffffff}\n"
    ".unresolved{text-decoration:underline dotted}\n"
    ".left-out{color:#777777}\n"
    "nav{margin-bottom:1em}\n";

struct HeadingColours {
    uint32_t Config::*background;
    uint32_t Config::*text;
};

const HeadingColours kHeadingColours[kHeadingLevels] = {
    {&Config::H1BgColor, &Config::H1FgColor}, {&Config::H2BgColor, &Config::H2FgColor},
    {&Config::H3BgColor, &Config::H3FgColor}, {&Config::H4BgColor, &Config::H4FgColor},
    {&Config::H5BgColor, &Config::H5FgColor},
};

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// What may stand in an HTML page as a character: no controls but tab, no noncharacters.
bool allowedInPage(char32_t c) {
    if (c < 0x20)
        return c == u'\t';
    if (c >= 0x7F && c <= 0x9F)
        return false;
    if (c >= 0xFDD0 && c <= 0xFDEF)
        return false;
    return (c & 0xFFFE) != 0xFFFE;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// text as HTML text, fit for element content and for quoted attribute values alike.
void appendEscaped(std::string& out, std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        switch (c) {
        case u'&':
            out += "&amp;";
            break;
        case u'<':
            out += "&lt;";
            break;
        case u'>':
            out += "&gt;";
            break;
        case u'"':
            out += "&quot;";
            break;
        case u'\'':
            out += "&#39;";
            break;
        default:
            appendUtf8(out, allowedInPage(c) ? c : kReplacement);
        }
    }
}

std::string cssColour(uint32_t colorRef) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(colorRef & 0xFF),
                  unsigned((colorRef >> 8) & 0xFF), unsigned((colorRef >> 16) & 0xFF));
    return text;
}

std::string cssFont(const FontDescription& font) {
    int weight = font.weight > 0 ? std::min(font.weight, 1000) : 400;
    std::string css = "font-weight:" + std::to_string(weight) +
                      ";font-style:" + (font.italic ? "italic" : "normal");
    if (font.pixelHeight > 0)
        css += ";font-size:" + std::to_string(font.pixelHeight) + "px";
    return css;
}

std::string styleSheetFor(const FontSet& fonts) {
    assert(fonts.built() && fonts.config);
    std::string css = "body{margin:8px;font-family:sans-serif;color:#000000;background:#ffffff;" +
                      cssFont(fonts.normalStyle()->font) + "}\n";
    for (int level = 1; level <= kHeadingLevels; ++level) {
        const HeadingColours& colours = kHeadingColours[level - 1];
        css += "h" + std::to_string(level) + "{margin:0;padding:0 .25em;" +
               cssFont(fonts.headingStyle(level)->font) +
               ";color:" + cssColour(fonts.config->*colours.text) +
               ";background:" + cssColour(fonts.config->*colours.background) + "}\n";
    }
    return css + kStyleSheetBody;
}

// The inline styles, in the order their elements nest when several start together.
enum InlineTag : unsigned { Bold = 1, Italic = 2, Underline = 4, Strike = 8 };
constexpr InlineTag kInlineTags[] = {Bold, Italic, Underline, Strike};

const char* tagName(InlineTag tag) {
    switch (tag) {
    case Bold:
        return "b";
    case Italic:
        return "i";
    case Underline:
        return "u";
    default:
        return "s";
    }
}

// A style has an attribute when adding it leads back to the style itself.
unsigned inlineTagsOf(const TextStyle* style) {
    unsigned tags = 0;
    if (style) {
        const TextStyle* added[] = {style->withBold, style->withItalic, style->withUnderline,
                                    style->withStrike};
        for (size_t i = 0; i < std::size(kInlineTags); ++i) {
            if (added[i] == style)
                tags |= kInlineTags[i];
        }
    }
    return tags;
}

// Writes the blocks of one note.
class BodyWriter {
public:
    BodyWriter(std::string& out, const WikiDoc& doc, const HtmlExport::PageHref& pageHref)
        : out_(out), text_(doc.text()), pageHref_(pageHref) {}

    void write(const WikiDoc& doc) {
        for (const WikiNode* n = doc.root(); n; n = n->next) {
            if (n->isBlockHead()) {
                endBlock();
                beginBlock(*n);
            }
            if (inInlineBlock_)
                writeElement(*n);
        }
        endBlock();
        closeAllLists();
    }

private:
    struct OpenList {
        uint8_t level;
        uint8_t kind;
    };

    void beginBlock(const WikiNode& head) {
        switch (head.kind) {
        case WikiNode::Heading:
            closeAllLists();
            writeHeading(head);
            break;
        case WikiNode::Rule:
            closeAllLists();
            out_ += "<hr>\n";
            break;
        case WikiNode::OrderedItem:
        case WikiNode::BulletItem:
            beginListItem(head);
            inInlineBlock_ = true;
            break;
        default:
            closeAllLists();
            out_ += "<p>";
            inParagraph_ = inInlineBlock_ = true;
            blockShowsText_ = false;
            break;
        }
    }

    void endBlock() {
        if (!inInlineBlock_)
            return;
        setInlineTags(0);
        if (inParagraph_)
            out_ += blockShowsText_ ? "</p>\n" : "<br></p>\n";
        inParagraph_ = inInlineBlock_ = false;
    }

    void writeHeading(const WikiNode& head) {
        std::string tag = "h" + std::to_string(std::clamp(int(head.level), 1, kHeadingLevels));
        std::u16string_view shown = shownText(head, text_);
        out_ += "<" + tag + ">";
        if (shown.empty())
            out_ += "<br>";
        appendEscaped(out_, shown);
        out_ += "</" + tag + ">\n";
    }

    // An item goes into the open list of its level and kind, or into a new list nested in the
    // item before it; lists of deeper levels, and one of the other kind at its level, end.
    void beginListItem(const WikiNode& head) {
        closeListsDeeperThan(head.level);
        if (!lists_.empty() && lists_.back().level == head.level) {
            if (lists_.back().kind == head.kind) {
                out_ += "</li>\n";
                writeItemStart(head);
                return;
            }
            closeList();
        }
        openList(head);
        writeItemStart(head);
    }

    void openList(const WikiNode& head) {
        const bool nested = !lists_.empty();
        const int parentLevel = nested ? lists_.back().level : 0;
        // Where the viewer puts the level's marks: a nested list is one level in by itself. A
        // level of 0 (256 marks, which wrap) stays at the left.
        int levels = std::max(0, head.level - std::max(parentLevel, 1));
        int levelsByNesting = nested ? 1 : 0;
        out_ += head.kind == WikiNode::OrderedItem ? "<ol" : "<ul";
        if (levels != levelsByNesting)
            out_ += " style=\"margin-left:" + std::to_string(levels * kEmPerListLevel) + "em\"";
        out_ += ">\n";
        lists_.push_back({head.level, head.kind});
    }

    void writeItemStart(const WikiNode& head) {
        std::u16string marker = head.kind == WikiNode::OrderedItem
                                    ? numberMarker(head.level, head.ordinal)
                                    : std::u16string(1, bulletMarker(head.level));
        out_ += "<li><span class=\"marker\">";
        appendEscaped(out_, marker);
        out_ += "</span>";
    }

    void closeList() {
        out_ += lists_.back().kind == WikiNode::OrderedItem ? "</li></ol>" : "</li></ul>";
        lists_.pop_back();
        // Inside an item, a line break would show.
        if (lists_.empty())
            out_ += '\n';
    }

    void closeListsDeeperThan(uint8_t level) {
        while (!lists_.empty() && lists_.back().level > level)
            closeList();
    }

    void closeAllLists() {
        while (!lists_.empty())
            closeList();
    }

    void writeElement(const WikiNode& n) {
        std::u16string_view shown = shownText(n, text_);
        if (shown.empty())
            return;
        setInlineTags(inlineTagsOf(n.style));
        blockShowsText_ = true;
        if (n.runType() == WikiNode::kTextRun) {
            appendEscaped(out_, shown);
            return;
        }
        const auto& link = static_cast<const WikiLink&>(n);
        std::optional<std::string> href =
            link.targetNode ? pageHref_(*link.targetNode) : std::nullopt;
        if (href) {
            out_ += "<a href=\"" + *href + "\">";
            appendEscaped(out_, shown);
            out_ += "</a>";
            return;
        }
        out_ += link.targetNode ? "<span class=\"link\" title=\""
                                : "<span class=\"unresolved\" title=\"";
        appendEscaped(out_, link.target);
        out_ += "\">";
        appendEscaped(out_, shown);
        out_ += "</span>";
    }

    // Closes the open inline elements that the new set lacks (and those opened after them),
    // then opens what it adds, so that elements always nest.
    void setInlineTags(unsigned tags) {
        size_t keep = 0;
        while (keep < openTags_.size() && (tags & openTags_[keep]))
            ++keep;
        while (openTags_.size() > keep) {
            out_ += std::string("</") + tagName(openTags_.back()) + ">";
            openTags_.pop_back();
        }
        for (InlineTag tag : kInlineTags) {
            if ((tags & tag) &&
                std::find(openTags_.begin(), openTags_.end(), tag) == openTags_.end()) {
                out_ += std::string("<") + tagName(tag) + ">";
                openTags_.push_back(tag);
            }
        }
    }

    std::string& out_;
    std::u16string_view text_;
    const HtmlExport::PageHref& pageHref_;
    std::vector<OpenList> lists_;
    std::vector<InlineTag> openTags_;
    bool inInlineBlock_ = false;
    bool inParagraph_ = false;
    bool blockShowsText_ = false;
};

void writeTree(std::string& out, const DocNode& folder, const HtmlExport::PageHref& pageHref) {
    out += "<ul>\n";
    for (const DocNode* child = folder.firstChild; child; child = child->next) {
        std::optional<std::string> href = child->isDocument() ? pageHref(*child) : std::nullopt;
        if (!child->isDocument()) {
            out += "<li class=\"folder\">";
            appendEscaped(out, child->name());
            out += "/";
            if (child->firstChild)
                writeTree(out, *child, pageHref);
        } else if (href) {
            out += "<li><a href=\"" + *href + "\">";
            appendEscaped(out, child->name());
            out += "</a>";
        } else {
            out += "<li class=\"left-out\">";
            appendEscaped(out, child->name());
        }
        out += "</li>\n";
    }
    out += "</ul>";
}

} // namespace

HtmlExport::HtmlExport(const FontSet& fonts) : styleSheet_(styleSheetFor(fonts)) {}

std::string HtmlExport::notePage(std::u16string_view title, const WikiDoc& doc,
                                 const PageHref& pageHref, std::string_view indexHref) const {
    std::string body;
    if (!indexHref.empty())
        body = "<nav><a href=\"" + std::string(indexHref) + "\">Index</a></nav>\n";
    body += noteBody(doc, pageHref);
    return page(title, body);
}

std::string HtmlExport::noteBody(const WikiDoc& doc, const PageHref& pageHref) const {
    std::string body;
    BodyWriter(body, doc, pageHref).write(doc);
    return body;
}

std::string HtmlExport::indexPage(std::u16string_view title, const DocNode& root,
                                  const PageHref& pageHref) const {
    std::string body = "<h1>";
    appendEscaped(body, title);
    body += "</h1>\n";
    writeTree(body, root, pageHref);
    body += '\n';
    return page(title, body);
}

std::string HtmlExport::page(std::u16string_view title, std::string_view body) const {
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       // Nothing on the page may run or load: it is text and its links.
                       "<meta http-equiv=\"Content-Security-Policy\" "
                       "content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width\">\n<title>";
    appendEscaped(html, title);
    html += "</title>\n<style>\n" + styleSheet_ + "</style>\n</head>\n<body>\n";
    html += body;
    html += "</body>\n</html>\n";
    return html;
}
