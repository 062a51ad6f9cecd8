/*
 * Composes the warning as one string: a counted heading, the tree paths in the order given, a
 * count of those left out, and the consequence.
 */
#include "browser/LinkWarning.h"

#include "store/DocNode.h"

#include <algorithm>

namespace {

// Decimal digits are ASCII, so each char widens to the same char16_t.
std::u16string number(size_t n) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string linksWarningText(const DocNode& target, const std::vector<DocNode*>& linking) {
    std::u16string text = number(linking.size());
    text += linking.size() == 1 ? u" note links to " : u" notes link to ";
    if (!target.isDocument())
        text += u"notes in ";
    text += u"\u201C";
    text += target.name();
    text += u"\u201D:";
    for (size_t i = 0; i < std::min(linking.size(), kLinkingNotesNamed); ++i) {
        text += u'\n';
        text += linking[i]->treePath();
    }
    // With 7 linking notes, five paths are listed and 2 more are counted; with exactly 5 this line
    // is left out.
    if (linking.size() > kLinkingNotesNamed) {
        text += u"\n... (";
        text += number(linking.size() - kLinkingNotesNamed);
        text += u" more)";
    }
    text += u"\n\nTheir links will lead nowhere once it is deleted.";
    return text;
}
