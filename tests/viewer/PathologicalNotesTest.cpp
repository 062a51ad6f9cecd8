// Notes built to make a parser or a layout slow or deep: each must be parsed and laid out, and
// each runs in a child process that is killed when it takes too long (the benchmarks show the
// times; this only makes sure the work finishes).
#include "ViewerFixture.h"

#include "viewer/FixedAdvanceMeasure.h"
#include "viewer/LinkScope.h"
#include "viewer/QtLineBreaks.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The length in UTF-16 units that every text below is built to; the test asserts that none is
// longer.
constexpr size_t kSlotUnits = 131071;
constexpr auto kLimit = std::chrono::seconds(60);

// Whole pieces are added until the length is reached and the surplus is cut, so the last piece may
// be incomplete: "[[x" ends in a lone "[". The piece must not be empty, or the loop would not end.
std::u16string repeated(std::u16string_view piece, size_t units = kSlotUnits) {
    std::u16string text;
    text.reserve(units + piece.size());
    while (text.size() < units)
        text += piece;
    text.resize(units);
    return text;
}

// Lines whose list levels climb to 250 and fall back, again and again.
std::u16string stairs() {
    std::u16string text;
    // The level runs from 1 to 500 and starts over.
    for (int level = 1; text.size() < kSlotUnits; level = level % 500 + 1) {
        // The second half mirrors the first: 251 gives 250 and 500 gives 1, so the depth stays
        // within 1 to 250 and changes by at most one from line to line.
        int depth = level <= 250 ? level : 501 - level;
        text += std::u16string(size_t(depth), u'#') + u" x\r\n";
    }
    text.resize(kSlotUnits);
    return text;
}

// The text is a function so that the long string is built when its test runs and not while the
// table is initialized.
struct Case {
    const char* name;
    std::function<std::u16string()> text;
    int viewerWidth;
};

// Cases that add a prefix or suffix shorten the repeated part by as much. The text with NUL
// characters gives its length outright, since a string built from the pointer alone would stop at
// the first of them.
const Case kCases[] = {
    {"stars", [] { return repeated(u"*"); }, 480},
    {"brackets", [] { return repeated(u"["); }, 480},
    {"dashes", [] { return repeated(u"-"); }, 480},
    {"equals", [] { return repeated(u"="); }, 480},
    {"unclosed_links", [] { return repeated(u"[[x"); }, 480},
    {"unclosed_labels", [] { return repeated(u"[[a|"); }, 480},
    {"nested_opening_tags", [] { return repeated(u"**//__--"); }, 480},
    {"opening_tags_with_text", [] { return u"x " + repeated(u"**a//b__c--d", kSlotUnits - 2); },
     480},
    {"closed_spans_then_tags", [] { return u"x " + repeated(u"//a// ", kSlotUnits - 4) + u"**"; },
     480},
    {"list_stairs", stairs, 480},
    {"nul_inside", [] { return repeated(std::u16string(u"ab **c\0d** [[e\0]]\r\n", 20)); }, 480},
    {"one_character_per_line",
     [] { return std::u16string(200, u'#') + u" " + repeated(u"x", kSlotUnits - 201); }, 480},
    {"narrow_viewer", [] { return repeated(u"abc **def** [[g|hij]] "); }, 30},
    {"links_without_labels_between_words", [] { return repeated(u"a [[x|]]"); }, 480},
    {"a_word_of_many_elements", [] { return repeated(u"**a**//b//"); }, 480},
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Failed covers a fork that did not succeed, an exit code other than 0 and a child ended by a
// signal of its own, such as a crash.
enum class Outcome { Finished, Failed, Killed };

// Runs work in a child process and kills it when it has not ended within the limit.
Outcome runWithWatchdog(const std::function<void()>& work,
                        std::chrono::milliseconds limit = kLimit) {
    pid_t child = fork();
    if (child == 0) {
        work();
        // Leaves at once, without exit handlers or a second flush of output buffers copied from
        // the parent. Returning instead would let the child go on running the remaining tests.
        _exit(0);
    }
    if (child < 0)
        return Outcome::Failed;
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG the call returns 0 as long as the child runs, so the loop can look at the clock
    // between calls.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie process.
            waitpid(child, &status, 0);
            return Outcome::Killed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Failed;
}

TEST(WatchdogTest, KillsAChildThatDoesNotFinish) {
    EXPECT_EQ(runWithWatchdog(
                  [] {
                      // Reading a volatile variable counts as a side effect, so the compiler may
                      // not remove the loop or assume that it ends.
                      for (volatile bool forever = true; forever;) {
                      }
                  },
                  std::chrono::milliseconds(200)),
              Outcome::Killed);
    EXPECT_EQ(runWithWatchdog([] { _exit(3); }), Outcome::Failed);
}

class PathologicalNote : public ::testing::TestWithParam<Case> {};

TEST_P(PathologicalNote, ParsesAndLaysOutInTime) {
    const Case& c = GetParam();
    // Built in the parent, so the time this takes does not count towards the limit and a failed
    // length check is reported as usual.
    std::u16string text = c.text();
    ASSERT_LE(text.size(), kSlotUnits);
    // The child works on its own copy of the memory; nothing but its exit status comes back, so
    // the layout's result cannot be checked here.
    Outcome outcome = runWithWatchdog([&] {
        DefaultFonts defaults;
        FixedAdvanceMeasure measure(6, 12);
        QtLineBreaks breaks;
        WikiDoc doc;
        parseDocument(doc, text, defaults.fonts, LinkScope{});
        WikiLayout layout(measure, breaks, LayoutMetrics::fromSettings(defaults.settings, 96),
                          c.viewerWidth);
        layout.layoutDocument(doc);
    });
    EXPECT_EQ(outcome, Outcome::Finished) << c.name;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which is why the cases are named with underscores.
std::string nameOf(const ::testing::TestParamInfo<Case>& c) {
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Notes, PathologicalNote, ::testing::ValuesIn(kCases), nameOf);

} // namespace
