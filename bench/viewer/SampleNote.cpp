/*
 * Builds the sample note from a repeating cycle of six block kinds, each written in both markups
 * by block(). SampleNote::make() numbers the blocks from 0, gives the wiki half CR LF line ends
 * and appends both halves until the next wiki block would not fit. The same run of x then ends
 * both texts, so only the wiki one has a set length.
 */
#include "SampleNote.h"

#include "platform/Text.h"

#include <vector>

namespace {

struct Block {
    std::string wiki;
    std::string markdown;
};

// The n-th block, cycling through the kinds a note has.
Block block(int n) {
    std::string i = std::to_string(n);
    // Link names wrap at 100 while headings and labels keep the full number: n = 104 is a bullet
    // list (104 % 6 = 2) linking to Note4.txt.
    std::string note = "Note" + std::to_string(n % 100) + ".txt";
    switch (n % 6) {
    case 0:
        return {"== Heading " + i + " ==\n", "## Heading " + i + "\n\n"};
    case 1:
        return {"Plain words and **bold words** with 한글 단어 //italic text// and a link to "
                "[[/Folder/" +
                    note + "|노트 " + i +
                    "]] then __underlined__ and --struck-- "
                    "words, ending here.\n",
                "Plain words and **bold words** with 한글 단어 *italic text* and a link to "
                "[노트 " +
                    i + "](/Folder/" + note +
                    ") then _underlined_ and ~~struck~~ "
                    "words, ending here.\n\n"};
    case 2:
        return {"* first item with **bold**\n** nested item [[" + note +
                    "]]\n*** deeper "
                    "item 세 번째 수준\n* back at one //italic//\n",
                "- first item with **bold**\n  - nested item [" + note + "](" + note +
                    ")\n    - deeper item 세 번째 수준\n- back at one *italic*\n\n"};
    case 3:
        return {"# step one\n## step one a with --strike--\n## step one b\n# step two "
                "**important**\n",
                "1. step one\n   1. step one a with ~~strike~~\n   2. step one b\n2. step "
                "two **important**\n\n"};
    case 4:
        return {"오늘은 노트를 정리했다. **중요한 내용**은 [[/Folder/" + note +
                    "]]에 있다. ASCII mixed in, //기울임// too.\n",
                "오늘은 노트를 정리했다. **중요한 내용**은 [/Folder/" + note + "](/Folder/" + note +
                    ")에 있다. ASCII mixed in, *기울임* too.\n\n"};
    default:
        return {"=== Section " + i + " ===\n", "### Section " + i + "\n\n"};
    }
}

// Line ends as a note in a slot has them.
std::u16string withCrLf(const std::string& text) {
    std::u16string units = platform::fromUtf8(text);
    std::u16string out;
    // The extra sixteenth is only a guess at the number of line ends; with more, the string just
    // grows.
    out.reserve(units.size() + units.size() / 16);
    for (char16_t c : units) {
        if (c == u'\n')
            out += u'\r';
        out += c;
    }
    return out;
}

} // namespace

SampleNote SampleNote::make(size_t wikiUnits) {
    SampleNote note;
    for (int n = 0;; ++n) {
        Block b = block(n);
        std::u16string wiki = withCrLf(b.wiki);
        // Measured with the CRs in, since they count as units. Checking before appending also
        // keeps the subtraction below from wrapping.
        if (note.wiki.size() + wiki.size() > wikiUnits)
            break;
        note.wiki += wiki;
        note.markdown += b.markdown;
    }
    // With wikiUnits 20, the first heading takes 17 units and the next block does not fit, so
    // three x fill the rest.
    std::string filler(wikiUnits - note.wiki.size(), 'x');
    note.wiki += platform::fromUtf8(filler);
    note.markdown += filler;
    return note;
}
