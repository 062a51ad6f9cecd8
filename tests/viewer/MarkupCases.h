#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Markup test cases kept as data, read like the markup's manual. A file holds prose and cases:
//
//   %% heading, level two
//   == Title ==
//   .
//   Heading	2	0	0	10	3	7	h2	"Title"
//   (blank line)
//
// The note text runs from the line after "%%" to the line ".", its lines joined with CR LF (an
// empty last line gives the text a final CR LF); \r, \n, \0 and \\ stand for CR, LF, U+0000 and
// a backslash. The expected element dump (the one `qvnote elements` prints) runs to the next
// blank line. Everything outside cases is prose.
struct MarkupCase {
    std::string name;
    std::u16string text;
    std::string expected;
    int line = 0; // where the case starts in its file
};

inline void PrintTo(const MarkupCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<MarkupCase> readMarkupCases(const std::filesystem::path& file);

// The case's name as a test name: letters and digits, everything else "_".
std::string testNameOf(const MarkupCase& c);
