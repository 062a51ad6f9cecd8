/*
 * Checks that a living MessageBoxRecorder receives the boxes messageBox is asked for, keeps their
 * text, caption and flags, and supplies the answers.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(MessageBoxRecorderTest, RecordsEveryBoxAndAnswersFromTheQueueThenTheFirstButton) {
    MessageBoxRecorder recorder;
    recorder.answer(IDNO);
    recorder.answer(IDCANCEL);

    EXPECT_EQ(messageBox(nullptr, u"저장할까요?", u"확인", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(messageBox(nullptr, u"b", u"Warning", MB_OKCANCEL), IDCANCEL);
    // Both queued answers are used up by now, so the first button of the set answers: Yes here, OK
    // for the next box.
    EXPECT_EQ(messageBox(nullptr, u"c", u"Error", MB_YESNO), IDYES);
    EXPECT_EQ(messageBox(nullptr, u"d", u"Information", MB_OK | MB_ICONINFORMATION), IDOK);

    ASSERT_EQ(recorder.shown().size(), 4u);
    EXPECT_EQ(recorder.shown()[0].text, u"저장할까요?");
    EXPECT_EQ(recorder.shown()[0].caption, u"확인");
    EXPECT_EQ(recorder.shown()[0].flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(recorder.shown()[3].caption, u"Information");
}

TEST(MessageBoxRecorderTest, NestedRecorderHandsBackToTheOuterOne) {
    MessageBoxRecorder outer;
    {
        // Takes over from the outer recorder until the block ends. Its end must put the outer one
        // back, or the box after it would go unrecorded there.
        MessageBoxRecorder inner;
        messageBox(nullptr, u"inner", u"c", MB_OK);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    messageBox(nullptr, u"outer", u"c", MB_OK);
    ASSERT_EQ(outer.shown().size(), 1u);
    EXPECT_EQ(outer.shown()[0].text, u"outer");
}

} // namespace
