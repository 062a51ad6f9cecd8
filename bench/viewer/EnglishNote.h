#pragma once

#include <cstddef>
#include <string>

// A note of English prose as people write it, exactly the units asked for (a whole slot by
// default): paragraphs of a few sentences that wrap over several lines, with a heading now and
// then, bullet and ordered items, bold and italic phrases and links inside the sentences. The
// same text every time.
std::u16string englishNote(size_t units = 131071);
