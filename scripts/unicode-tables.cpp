// Prints src/platform/UnicodeTables.cpp from the Unicode data Qt carries: the simple case
// folding and the word characters. scripts/make-unicode-tables builds and runs it; the tables'
// test compares every code point with Qt again.
#include <QChar>

#include <cstdio>
#include <vector>

namespace {

constexpr char32_t kEnd = 0x110000;

bool isWordCharacter(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Punctuation_Connector:
        return true;
    default:
        return c == 0x200C || c == 0x200D; // the joiners hold a word together
    }
}

// Runs of code points whose folding adds the same delta, every `stride`th one.
struct Run {
    char32_t first, last, stride;
    long delta;
};

std::vector<Run> foldingRuns() {
    std::vector<Run> runs;
    for (char32_t c = 0; c < kEnd; ++c) {
        long delta = long(QChar::toCaseFolded(c)) - long(c);
        if (delta == 0)
            continue;
        if (!runs.empty()) {
            Run& r = runs.back();
            bool single = r.first == r.last;
            char32_t stride = single ? c - r.last : r.stride;
            if (r.delta == delta && c - r.last == stride && stride <= 2) {
                r.stride = stride;
                r.last = c;
                continue;
            }
        }
        runs.push_back({c, c, 1, delta});
    }
    return runs;
}

} // namespace

int main() {
    std::printf("// Made by scripts/make-unicode-tables from the Unicode data of Qt %s; do not "
                "edit.\n",
                QT_VERSION_STR);
    std::printf("#include \"platform/UnicodeTables.h\"\n\n// clang-format off\n"
                "namespace platform::unicode {\n\n");
    std::printf("const FoldRun kFoldRuns[] = {\n");
    std::vector<Run> runs = foldingRuns();
    for (const Run& r : runs)
        std::printf("    {0x%04X, 0x%04X, %u, %ld},\n", unsigned(r.first), unsigned(r.last),
                    unsigned(r.stride), r.delta);
    std::printf("};\nconst size_t kFoldRunCount = %zu;\n\n", runs.size());
    std::printf("const CodeRange kWordRanges[] = {\n");
    size_t ranges = 0;
    for (char32_t c = 0; c < kEnd; ++c) {
        if (!isWordCharacter(c))
            continue;
        char32_t first = c;
        while (c + 1 < kEnd && isWordCharacter(c + 1))
            ++c;
        std::printf("    {0x%04X, 0x%04X},\n", unsigned(first), unsigned(c));
        ++ranges;
    }
    std::printf("};\nconst size_t kWordRangeCount = %zu;\n\n} // namespace platform::unicode\n"
                "// clang-format on\n",
                ranges);
}
