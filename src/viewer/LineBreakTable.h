#pragma once

#include <optional>
#include <string_view>

// The toolkit's line breaking rules for text of printable ASCII characters (U+0020 to U+007E)
// and Hangul syllables (U+AC00 to U+D7A3), read from a table: most lines of English and Korean
// notes are such, and the table answers them far faster than the toolkit does. Between two
// characters of that range the rules look no further than the character before a place (or,
// after blanks, the last character before them) and the one after it, except around numbers,
// where the table cannot tell and says so. The table is the toolkit's behaviour read off
// QTextBoundaryFinder for every such pair, in every context of one character each side; the
// tests hold it to the finder.
namespace lineBreakTable {

// The last offset after from and at most reach before which a line of text may break (as
// LineBreaks::lastBreak), -1 for none, or nothing when the table cannot tell: a character it
// reads on the way back from reach, or one just before such a character, is outside the range,
// or a place to judge lies at a number. It reads no character before from - 1 nor past reach.
std::optional<int> lastBreak(std::u16string_view text, int from, int reach);

} // namespace lineBreakTable
