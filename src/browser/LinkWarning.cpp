/*
 * Builds the message from a heading with the count, a bounded list of paths, one to a line, and a
 * closing sentence after a blank line.
 */
#include "browser/LinkWarning.h"

#include "platform/UserText.h"
#include "store/DocNode.h"

#include <algorithm>

namespace {

std::u16string number(size_t n) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string linksWarningText(const DocNode& target, const std::vector<DocNode*>& linking) {
    const int count = int(linking.size());
    // The count goes in as a number because it picks the plural form as well as filling %n.
    std::u16string text =
        target.isDocument()
            ? platform::translated(QV_TRANSLATE_N_NOOP("LinkWarning", "%n note(s) link to “%1”:"),
                                   count, {target.name()})
            : platform::translated(
                  QV_TRANSLATE_N_NOOP("LinkWarning", "%n note(s) link to notes in “%1”:"), count,
                  {target.name()});
    for (size_t i = 0; i < std::min(linking.size(), kLinkingNotesNamed); ++i) {
        text += u'\n';
        text += linking[i]->treePath();
    }
    // With 7 linking notes, 5 are named and this line says 2 more; with exactly 5 it is left out.
    if (linking.size() > kLinkingNotesNamed) {
        text += u'\n';
        text += platform::translated(QV_TRANSLATE_NOOP("LinkWarning", "... (%1 more)"),
                                     {number(linking.size() - kLinkingNotesNamed)});
    }
    text += u"\n\n";
    text += platform::translated(
        QV_TRANSLATE_NOOP("LinkWarning", "Their links will lead nowhere once it is deleted."));
    return text;
}
