#pragma once

#include <string>

// One note's content written twice: in the wiki markup (exactly the units asked for, a whole
// slot by default) and the same blocks in Markdown (UTF-8), for parsing side by side. Headings,
// nested bullet and ordered lists, bold, italic, underline and strike-through, links, Hangul and
// ASCII words, in a fixed mix.
struct SampleNote {
    std::u16string wiki;
    std::string markdown;

    static SampleNote make(size_t wikiUnits = 131071);
};
