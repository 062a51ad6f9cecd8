// The editor's plain parts: cutting a text on a character boundary, the title, inserted macro
// texts, what a failed save says, where the children and the toolbar's buttons go, and what a
// change another program made to the note's file calls for.
#include "editor/EditorLayout.h"
#include "editor/MacroText.h"
#include "editor/NoteOnDisk.h"
#include "editor/NoteTitle.h"
#include "editor/SaveFailure.h"
#include "editor/TextCut.h"
#include "notefile/NoteFile.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/PatternExpander.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace {

// Two units and the closing zero. The rows wrap it in a std::u16string where it would otherwise be
// added to a literal, as two arrays cannot be joined with "+".
constexpr char16_t kFace[] = u"\U0001F600"; // a surrogate pair

// Used on both sides of a comparison so that a failure prints readable text.
std::string utf8(std::u16string_view text) {
    return platform::toUtf8(text);
}

TEST(TextCut, NeverPartsAPairOrALineEnd) {
    struct Row {
        const char* name;
        std::u16string text;
        size_t max;
        std::u16string expected;
    } rows[] = {
        {"short enough", u"abc", 3, u"abc"},
        {"cut", u"abcdef", 4, u"abcd"},
        {"pair whole before the cut", u"ab" + std::u16string(kFace) + u"cd", 4,
         u"ab" + std::u16string(kFace)},
        {"pair across the cut", u"abc" + std::u16string(kFace), 4, u"abc"},
        {"line end across the cut", u"abc\r\nd", 4, u"abc"},
        {"line end before the cut", u"ab\r\nd", 4, u"ab\r\n"},
        {"lone CR at the cut", u"abc\rd", 4, u"abc\r"},
        {"nothing kept", u"abc", 0, u""},
    };
    // The result may be shorter than the maximum by one unit, but it is never longer.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cutAtCharacter(row.text, row.max), row.expected);
    }
}

TEST(NoteTitle, NamesTheNoteAndItsEditsWithinTheTitlesRoom) {
    // Long enough to be cut in both forms of the title. The part before the name takes 9 units, or
    // 11 with the mark for edits, which leaves 50 or 48 of the 59 for the name. In the last row 9
    // and 49 make 58, so a pair would have only one unit left and is dropped whole.
    const std::u16string longName(80, u'n');
    struct Row {
        const char* name;
        std::u16string note;
        bool modified;
        std::u16string expected;
    } rows[] = {
        {"saved", u"메모.txt", false, u"Quorvane-메모.txt"},
        {"modified", u"메모.txt", true, u"Quorvane-* 메모.txt"},
        {"no note", u"", false, u"Quorvane"},
        {"no note, modified", u"", true, u"Quorvane-*"},
        {"long name cut to 59 units", longName, false, u"Quorvane-" + std::u16string(50, u'n')},
        {"long name, modified", longName, true, u"Quorvane-* " + std::u16string(48, u'n')},
        {"pair at the cut left out", std::u16string(49, u'n') + kFace, false,
         u"Quorvane-" + std::u16string(49, u'n')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string title = noteTitle(row.note, row.modified);
        EXPECT_EQ(utf8(title), utf8(row.expected));
        // Checked for every row, short names too: the title stays at least one unit below
        // kTitleUnits.
        EXPECT_LE(title.size(), kTitleUnits - 1);
    }
}

TEST(MacroText, ExpandsWithTheFolderAndCutsOnACharacterBoundary) {
    // The weekday comes third, before the day: 1 is Monday and the 5 after it the day of the
    // month, followed by hour 9 and minute 5. With the clock fixed, the expected dates hold on any
    // day.
    platform::Clock::setLocalTime(platform::LocalTime{2007, 3, 1, 5, 9, 5, 7, 0});
    PatternExpander expander;
    const std::u16string sixtyTwo(62, u'x');
    struct Row {
        const char* name;
        std::u16string pattern;
        // No value stands for no note, and the folder macro then expands to nothing.
        std::optional<std::u16string_view> folder;
        std::u16string expected;
    } rows[] = {
        {"date", u"[YYYY]-[MM]-[DD] [WEEKDAY]", u"Work", u"2007-03-05 Monday"},
        {"folder", u"[FOLDER]: [hh]:[mm]", u"ROOT", u"ROOT: 09:05"},
        {"no note", u"in [FOLDER].", std::nullopt, u"in ."},
        {"63 units kept", std::u16string(70, u'y'), std::nullopt, std::u16string(63, u'y')},
        {"a pair across the 63rd unit", sixtyTwo + kFace, std::nullopt, sixtyTwo},
        {"a line end across the 63rd unit", sixtyTwo + u"\r\nz", std::nullopt, sixtyTwo},
        {"a macro running past the end", sixtyTwo + u"[YYYY]", std::nullopt, sixtyTwo + u"2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf8(macroInsertText(expander, row.pattern, row.folder)), utf8(row.expected));
    }
    // Withdraws the fixed time, which would otherwise stay in force for tests run later in the
    // same process.
    platform::Clock::setLocalTime(std::nullopt);
}

TEST(SaveFailure, SaysWhyAndWhatToDo) {
    // Handed over in every row, but it shows only in the message for a failed write, where the
    // failed step gives the sentence and EACCES the reason.
    platform::FileWriteResult readOnly{platform::FileWriteResult::Step::CreateTemp, EACCES};
    // 43,700 Hangul syllables: 131,100 bytes of UTF-8 in a note of 43,700 units.
    const std::u16string hangul(43700, u'가');
    struct Row {
        const char* name;
        int result;
        std::u16string text;
        std::u16string password;
        const char* expected;
        // Last and with a default, so the rows that leave it out are checked as NoteFormat::Seed.
        NoteFormat format = NoteFormat::Seed;
    } rows[] = {
        {"write failed", NOTE_WRITE_FAILED, u"x", u"",
         "The note was not saved.\nNo temporary file can be made in the folder: Permission "
         "denied."},
        {"too large plain", NOTE_TOO_LARGE, hangul, u"",
         "The note was not saved: its file would take 131100 bytes, 28 more than the 131072 "
         "bytes a note file can hold. Shorten the note by that much and save again."},
        {"too large encrypted", NOTE_TOO_LARGE, std::u16string(65530, u'a'), u"pw",
         "The note was not saved: its encrypted file would take 131077 bytes, 5 more than the "
         "131072 bytes a note file can hold. Shorten the note by that much and save again."},
        {"ends in U+0000", NOTE_ENCRYPT_FAILED, std::u16string(u"end\0", 4), u"pw",
         "The note was not saved: an encrypted note cannot end in a zero character (U+0000). "
         "Delete the last character and save again."},
        {"encryption did not check out", NOTE_ENCRYPT_FAILED, u"text", u"pw",
         "The note was not saved: it could not be encrypted with its password."},
        {"too large in the strong format", NOTE_TOO_LARGE, std::u16string(65492, u'a'), u"pw",
         "The note was not saved: its encrypted file would take 131073 bytes, 1 more than the "
         "131072 bytes a note file can hold. Shorten the note by that much and save again.",
         NoteFormat::Strong},
        {"the strong format holds a last U+0000", NOTE_ENCRYPT_FAILED, std::u16string(u"end\0", 4),
         u"pw", "The note was not saved: it could not be encrypted with its password.",
         NoteFormat::Strong},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf8(saveFailureText(row.result, readOnly, row.text, row.password, row.format)),
                  row.expected);
    }
}

// Each row opens the note with the file as `read`, then goes through steps: a save's check
// ('s') or a look after an outside change ('c') with the file as it is then, or the user taking
// the file as it is ('r', keeping the text here over it); and what each check says.
TEST(NoteOnDisk, RaisesEachChangeOnceAndNeverLetsASaveLoseOne) {
    // Every present file has the same size, so a change has to be told by the hash. The time is
    // set apart to make a file that was touched but holds the same bytes.
    auto state = [](DiskState::Presence presence, uint64_t hash, int64_t time = 1) {
        DiskState s;
        s.presence = presence;
        s.size = presence == DiskState::Presence::Present ? 10 : 0;
        s.hash = hash;
        s.modified = time;
        return s;
    };
    using P = DiskState::Presence;
    const DiskState a = state(P::Present, 1), aTouched = state(P::Present, 1, 2),
                    b = state(P::Present, 2), c = state(P::Present, 3), gone = state(P::Missing, 0),
                    unreadable = state(P::Unreadable, 0);
    using C = NoteOnDisk::Conflict;
    using X = NoteOnDisk::Change;
    struct Step {
        char what;
        DiskState file;
        // Two enums share this field as int; for 'r' it is not looked at.
        int says; // a Conflict for 's', a Change for 'c'
    };
    struct Row {
        const char* name;
        DiskState read;
        std::vector<Step> steps;
    } rows[] = {
        {"saving over what was read", a, {{'s', a, int(C::None)}}},
        {"a touch changes no byte",
         a,
         {{'s', aTouched, int(C::None)}, {'c', aTouched, int(X::None)}}},
        {"another program's change, saved over twice after Cancel",
         a,
         {{'s', b, int(C::Changed)}, {'s', b, int(C::Changed)}}},
        {"the look after a save's question raises nothing",
         a,
         {{'s', b, int(C::Changed)}, {'c', b, int(X::None)}}},
        {"gone, and there again", a, {{'s', gone, int(C::Vanished)}}},
        {"a file where the note was gone", gone, {{'s', a, int(C::Appeared)}}},
        {"unreadable now is a change for a save", a, {{'s', unreadable, int(C::Changed)}}},
        {"a change raised once, the next one again",
         a,
         {{'c', b, int(X::Changed)}, {'c', b, int(X::None)}, {'c', c, int(X::Changed)}}},
        {"edits kept over a change: a save then replaces it",
         a,
         {{'c', b, int(X::Changed)}, {'r', b, 0}, {'s', b, int(C::None)}}},
        {"back to what was read is nothing to raise",
         a,
         {{'c', b, int(X::Changed)}, {'c', a, int(X::None)}}},
        {"told it was gone: a save writes it again unasked",
         a,
         {{'c', gone, int(X::Vanished)}, {'r', gone, 0}, {'s', gone, int(C::None)}}},
        {"unreadable told once, and a save still asks",
         a,
         {{'c', unreadable, int(X::Unreadable)},
          {'c', unreadable, int(X::None)},
          {'s', unreadable, int(C::Changed)}}},
    };
    for (const Row& row : rows) {
        // A fresh object for each row, but one for all its steps, because what a step says depends
        // on those before it.
        NoteOnDisk disk;
        // Stands for opening the note: the same call that later takes a changed file as it is.
        disk.remember(row.read);
        int step = 0;
        for (const Step& s : row.steps) {
            // Steps are numbered from 0 in the failure message.
            SCOPED_TRACE(std::string(row.name) + ", step " + std::to_string(step++));
            if (s.what == 's')
                EXPECT_EQ(int(disk.conflictWith(s.file)), s.says);
            else if (s.what == 'c')
                EXPECT_EQ(int(disk.changeTo(s.file)), s.says);
            else
                disk.remember(s.file);
        }
    }
}

TEST(EditorLayout, TheEditBoxAndTheViewerShareTheRectangleBelowTheToolbar) {
    Config settings;
    settings.ViewerBorderLeft = 2;
    settings.ViewerBorderTop = 3;
    settings.ViewerBorderRight = 4;
    settings.ViewerBorderBottom = 5;
    struct Row {
        const char* name;
        uint32_t useTopMenu;
        int width, height, toolbarHeight;
        PaneRect toolbar, edit;
    } rows[] = {
        {"no toolbar: the border alone", 0, 480, 586, 26, {}, {2, 3, 476, 581}},
        {"toolbar: its height first", 1, 480, 586, 26, {0, 0, 480, 26}, {2, 29, 476, 581}},
        {"window smaller than the borders", 1, 5, 20, 26, {0, 0, 5, 20}, {2, 20, 2, 20}},
        {"no window", 0, 0, 0, 26, {}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The borders stay the same for all rows; only the toolbar is switched on or off.
        settings.UseTopMenu = row.useTopMenu;
        EditorLayout l = EditorLayout::compute(row.width, row.height, row.toolbarHeight, settings);
        EXPECT_EQ(l.toolbar, row.toolbar);
        EXPECT_EQ(l.edit, row.edit);
        EXPECT_EQ(l.viewer, row.edit);
    }
}

TEST(EditorLayout, TheFindBarTakesItsHeightOffTheEditBoxAndTheViewer) {
    struct Row {
        const char* name;
        PaneRect edit;
        int barHeight;
        PaneRect above;
    } rows[] = {
        {"room enough", {2, 29, 476, 581}, 40, {2, 29, 476, 541}},
        {"bar taller than the room", {2, 29, 476, 55}, 40, {2, 29, 476, 29}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorLayout l{{0, 0, 480, 26}, row.edit, row.edit};
        EditorLayout above = l.withFindBar(row.barHeight);
        // The toolbar lies above both panes and must not move when the bar opens.
        EXPECT_EQ(above.toolbar, l.toolbar);
        EXPECT_EQ(above.edit, row.above);
        EXPECT_EQ(above.viewer, row.above);
    }
}

TEST(ToolbarLayout, PlacesTheButtonsAroundHomeInTheMiddle) {
    struct Row {
        const char* name;
        int width, height, bw, bh;
        int close, tags, home, prev, next, top;
    } rows[] = {
        {"handheld width", 240, 26, 42, 20, 5, 191, 99, 51, 143, 3},
        {"desktop width, odd sizes", 481, 27, 43, 19, 5, 431, 219, 170, 264, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ToolbarLayout l = ToolbarLayout::compute(row.width, row.height, row.bw, row.bh);
        EXPECT_EQ(l.close.left, row.close);
        EXPECT_EQ(l.tags.left, row.tags);
        EXPECT_EQ(l.home.left, row.home);
        EXPECT_EQ(l.prev.left, row.prev);
        EXPECT_EQ(l.next.left, row.next);
        // All five buttons share one top and one size; only their left edges differ.
        for (const PaneRect& b : {l.close, l.tags, l.home, l.prev, l.next}) {
            EXPECT_EQ(b.top, row.top);
            EXPECT_EQ(b.width(), row.bw);
            EXPECT_EQ(b.height(), row.bh);
        }
    }
}

} // namespace
