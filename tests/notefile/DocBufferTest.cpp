/*
 * Pins down how a DocBuffer holds a note's path and text. Setting and clearing text act on the
 * current slot alone, and switchSlot goes back and forth between slot 0 and slot 1 without
 * touching what either holds. A fresh buffer has an empty path and a null text pointer.
 */
#include "notefile/DocBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocBuffer, StartsWithNoTextOnSlotZero) {
    DocBuffer buffer;
    EXPECT_EQ(buffer.slot(), 0);
    EXPECT_EQ(buffer.text(), nullptr);
    EXPECT_EQ(buffer.textView(), u"");
    EXPECT_EQ(buffer.path(), u"");
    EXPECT_EQ(buffer.history.current(), -1);
}

TEST(DocBuffer, KeepsPathsThatFitAndRefusesLongerOnesWhole) {
    DocBuffer buffer;
    EXPECT_TRUE(buffer.setPath(u"/memo/Diary.txt"));
    EXPECT_EQ(buffer.path(), u"/memo/Diary.txt");
    EXPECT_TRUE(buffer.setPath(u""));
    EXPECT_EQ(buffer.path(), u"");

    const std::u16string longest(kNoteMaxPathUnits, u'p');
    EXPECT_TRUE(buffer.setPath(longest));
    EXPECT_EQ(buffer.path(), longest);
    // One unit over the limit is refused, and the earlier path goes too: path() is empty
    // afterwards, not the last good one.
    EXPECT_FALSE(buffer.setPath(longest + u"p"));
    EXPECT_EQ(buffer.path(), u"") << "a cut path would name another file";
}

TEST(DocBuffer, ClearsAndSetsTheCurrentSlot) {
    DocBuffer buffer;
    buffer.setText(u"first");
    EXPECT_EQ(buffer.textView(), u"first");

    NoteSlot& cleared = buffer.clearText();
    EXPECT_EQ(cleared.data(), buffer.text());
    EXPECT_EQ(buffer.textView(), u"");

    // The explicit length keeps all three units; built from the literal alone, the string would
    // end at the zero.
    const std::u16string withZero(u"a\0b", 3);
    buffer.setText(withZero);
    EXPECT_EQ(buffer.textView(), withZero) << "a zero unit does not end the text";

    buffer.setText(std::u16string(kNoteSlotUnits + 10, u'x'));
    EXPECT_EQ(buffer.textView().size(), kNoteMaxTextUnits) << "cut so the terminator stays";
}

TEST(DocBuffer, SwitchingSlotsKeepsEachSlotsText) {
    DocBuffer buffer;
    buffer.setText(u"shown before");
    const char16_t* first = buffer.text();

    buffer.switchSlot();
    EXPECT_EQ(buffer.slot(), 1);
    EXPECT_NE(buffer.text(), first);
    buffer.setText(u"opened now");

    buffer.switchSlot();
    EXPECT_EQ(buffer.slot(), 0);
    // The same pointer as before shows that the first slot's storage stayed in place through both
    // switches.
    EXPECT_EQ(buffer.text(), first);
    EXPECT_EQ(buffer.textView(), u"shown before");
    buffer.switchSlot();
    EXPECT_EQ(buffer.textView(), u"opened now");
}

} // namespace
