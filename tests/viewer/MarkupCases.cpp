/*
 * Turns a file of markup test cases into records, one line at a time. A three-state loop moves
 * from prose to note text to expected dump and back, filling the newest case in place, and
 * testNameOf then makes its name usable for a test.
 */
#include "MarkupCases.h"

#include "platform/Text.h"

#include <fstream>

namespace {

std::u16string unescape(const std::string& line) {
    std::string raw;
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash at the end of a line escapes nothing and is kept. Before an unknown letter
        // it is dropped, so \q gives q.
        if (line[i] != '\\' || i + 1 == line.size()) {
            raw += line[i];
            continue;
        }
        char c = line[++i];
        raw += c == 'r' ? '\r' : c == 'n' ? '\n' : c == '0' ? '\0' : c;
    }
    return platform::fromUtf8(raw);
}

} // namespace

std::vector<MarkupCase> readMarkupCases(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<MarkupCase> cases;
    enum class Part { Prose, Text, Expected } part = Part::Prose;
    std::string line;
    bool firstTextLine = false;
    // A file that cannot be opened yields no lines and so an empty list. A last case without a
    // closing blank line is still kept.
    for (int number = 1; std::getline(in, line); ++number) {
        if (part == Part::Prose) {
            if (line.starts_with("%% ")) {
                cases.push_back({line.substr(3), u"", "", number});
                part = Part::Text;
                firstTextLine = true;
            }
        } else if (part == Part::Text) {
            if (line == ".") {
                part = Part::Expected;
                continue;
            }
            if (!firstTextLine)
                cases.back().text += u"\r\n";
            cases.back().text += unescape(line);
            firstTextLine = false;
        } else if (line.empty()) {
            part = Part::Prose;
        } else {
            cases.back().expected += line + "\n";
        }
    }
    return cases;
}

std::string testNameOf(const MarkupCase& c) {
    std::string name;
    for (char ch : c.name) {
        bool keep =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        name += keep ? ch : '_';
    }
    // The line number keeps "a b" and "a-b" apart, which both become "a_b".
    return name + "_line" + std::to_string(c.line);
}
