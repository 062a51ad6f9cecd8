// A note opened in the editor and saved holds the bytes the note file format itself makes of it
// (reading it, then writing the text back), plus what the user typed: the edit box changes
// nothing the user did not touch, whatever odd line ends or bytes the note holds.
#include "EditBoxFixture.h"
#include "ProgramSetup.h"

#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OddNote {
    const char* name;
    std::string bytes;
    // Typed right after opening, with the caret at the start ("⌦" deletes the next character).
    std::u16string_view typed = u"";
    // What the typing puts before the note's own bytes.
    std::string typedBytes = "";
};

const OddNote kOddNotes[] = {
    {"a lone CR", "x\ry\n"},
    {"CR LF", "a\r\nb\r\n"},
    {"LF", "a\nb"},
    {"LF CR", "a\n\rb"},
    {"CR CR LF", "a\r\r\nb"},
    {"a CR at the end", "a\r"},
    {"only CRs", "\r\r\r"},
    {"bytes that are not UTF-8", "a\xff\xfe"
                                 "b\xc3"},
    {"zero bytes", std::string("a\0b\0", 4)},
    {"a byte order mark", "\xEF\xBB\xBF"
                          "abc"},
    {"a paragraph separator", "a\xE2\x80\xA9"
                              "b"},
    {"noncharacters the text document reserves", "a\xEF\xB7\x90\xEF\xB7\x91"
                                                 "b"},
    {"typed before a lone CR", "\rx", u"Z", "Z"},
    {"a lone CR deleted (the save drops it too)", "\rx\r", u"⌦"},
    {"typed before odd bytes", "\xff\r\n\r", u"ab", "ab"},
};

class OpenSaveTest : public testing::TestWithParam<OddNote>, public ProgramSetup {};

void PrintTo(const OddNote& row, std::ostream* out) {
    *out << row.name;
}

// What the note file format makes of the bytes: read, then written back.
std::string readThenWritten(TempDir& dir, const std::string& bytes) {
    dir.write("format/note.txt", bytes);
    NoteSlot slot;
    const std::u16string path = ProgramSetup::u16(dir / "format/note.txt");
    EXPECT_EQ(readNote(path, slot, u"", 0), NOTE_OK);
    EXPECT_EQ(writeNote(path, slot.text(), u""), NOTE_OK);
    return dir.read("format/note.txt");
}

TEST_P(OpenSaveTest, SavingKeepsWhatTheUserDidNotTouch) {
    const OddNote& row = GetParam();
    dir.write("memo/odd.txt", row.bytes);
    start();
    ASSERT_TRUE(open("odd.txt", true));
    for (char16_t key : row.typed) {
        if (key == u'⌦')
            QTest::keyClick(&box(), Qt::Key_Delete);
        else
            QTest::keyClicks(&box(), QString(QChar(key)));
    }
    window.onCommand(res::EDITOR_FILE_SAVE);
    EXPECT_EQ(dir.read("memo/odd.txt"), row.typedBytes + readThenWritten(dir, row.bytes));
}

INSTANTIATE_TEST_SUITE_P(Notes, OpenSaveTest, testing::ValuesIn(kOddNotes),
                         [](const testing::TestParamInfo<OddNote>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

} // namespace
