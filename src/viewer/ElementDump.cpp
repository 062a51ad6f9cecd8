/*
 * Turns a note into plain text by walking its element chain and appending one record per element,
 * or one per laid-out line. The element and layout dumps pass the shown characters through
 * jsonString, whose escapes keep a tab or line end in the text from splitting a record. The line
 * dump writes its text unescaped, with the list marker put back in front.
 */
#include "viewer/ElementDump.h"

#include "platform/Text.h"
#include "viewer/ListMarker.h"
#include "viewer/TextStyle.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"

#include <cstdio>

namespace {

const char* kindName(uint8_t kind) {
    switch (kind) {
    case WikiNode::Paragraph:
        return "Paragraph";
    case WikiNode::Heading:
        return "Heading";
    case WikiNode::OrderedItem:
        return "OrderedItem";
    case WikiNode::BulletItem:
        return "BulletItem";
    case WikiNode::Rule:
        return "Rule";
    default:
        return "Unknown";
    }
}

bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void appendEscape(std::string& out, char16_t c) {
    // Backslash, u, four digits and the closing zero take 7 bytes, so 8 are enough for any 16-bit
    // unit.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
    out += escape;
}

std::string fields(std::initializer_list<std::string> values) {
    std::string line;
    for (const std::string& v : values) {
        // An empty line means no value has been written yet, so the first value must not be empty;
        // callers pass a kind name or a quoted string there.
        if (!line.empty())
            line += '\t';
        line += v;
    }
    return line;
}

// The marker a list item's first line is drawn with; nothing for other lines.
std::u16string markerOf(const WikiNode& lineFirst) {
    // An item's wrapped lines begin with an element that is no block head, so only its first line
    // gets the marker.
    if (!lineFirst.isBlockHead())
        return {};
    if (lineFirst.kind == WikiNode::OrderedItem)
        return numberMarker(lineFirst.level, lineFirst.ordinal) + u' ';
    if (lineFirst.kind == WikiNode::BulletItem)
        return {bulletMarker(lineFirst.level), u' '};
    return {};
}

} // namespace

std::string jsonString(std::u16string_view text) {
    // Unescaped stretches are converted in one go, from plainFrom up to the next escaped
    // character. For a"b the quote at index 1 flushes a, writes the escape and sets plainFrom to
    // 2; the last flush adds b.
    std::string out = "\"";
    size_t plainFrom = 0;
    auto flushPlain = [&](size_t upTo) {
        out += platform::toUtf8(text.substr(plainFrom, upTo - plainFrom));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // Both halves of a valid pair are stepped over and stay in the plain stretch, so the
        // conversion sees them together; a surrogate that reaches the test below is a lone one.
        bool pair = isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]);
        if (pair) {
            ++i;
            continue;
        }
        const char* named = c == u'"'    ? "\\\""
                            : c == u'\\' ? "\\\\"
                            : c == u'\n' ? "\\n"
                            : c == u'\r' ? "\\r"
                            : c == u'\t' ? "\\t"
                                         : nullptr;
        bool escaped = named || c < 0x20 || c == 0x7F || isSurrogate(c);
        if (!escaped)
            continue;
        flushPlain(i);
        if (named)
            out += named;
        else
            appendEscape(out, c);
        plainFrom = i + 1;
    }
    flushPlain(text.size());
    out += '"';
    return out;
}

std::string dumpElements(const WikiDoc& doc) {
    std::string dump;
    for (const WikiNode* n = doc.root(); n; n = n->next) {
        dump += fields({kindName(n->kind), std::to_string(n->level), std::to_string(n->ordinal),
                        std::to_string(n->start), std::to_string(n->end),
                        std::to_string(n->contentStart), std::to_string(n->contentEnd),
                        n->style ? n->style->name : "-", jsonString(shownText(*n, doc.text()))});
        // Every run that is not a text run is cast to WikiLink unchecked, so a new run type needs
        // its own branch here.
        if (n->runType() != WikiNode::kTextRun) {
            const auto* link = static_cast<const WikiLink*>(n);
            dump += '\t' + jsonString(link->target);
            dump += link->targetNode ? "\tresolved" : "\tunresolved";
        }
        dump += '\n';
    }
    return dump;
}

std::string dumpLayout(const WikiDoc& doc) {
    std::string dump;
    for (const WikiNode* n = doc.root(); n; n = n->next) {
        dump +=
            fields({jsonString(shownText(*n, doc.text())), std::to_string(n->left),
                    std::to_string(n->top), std::to_string(n->right), std::to_string(n->bottom)});
        dump += '\n';
    }
    return dump;
}

std::string dumpLines(const WikiDoc& doc) {
    std::string dump;
    const std::vector<WikiDoc::Line>& lines = doc.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line stores only its first element and runs up to the next line's first; the last line
        // runs to the chain's end.
        const WikiNode* end = i + 1 < lines.size() ? lines[i + 1].first : nullptr;
        std::u16string line = markerOf(*lines[i].first);
        for (const WikiNode* n = lines[i].first; n != end; n = n->next)
            line += shownText(*n, doc.text());
        platform::appendUtf8(dump, line);
        dump += '\n';
    }
    return dump;
}
