// Closers the typing aids insert, typed over: keys typed into a new note in the whole program,
// then Save, and the bytes the note's file holds.
#include "EditBoxFixture.h"
#include "ProgramSetup.h"

#include "resources/ResourceIds.h"

#include <QInputMethodEvent>
#include <gtest/gtest.h>

#include <string>

namespace {

enum class Input { Keys, InputMethod };

struct TypingCase {
    const char* name;
    // "\n" Enter, "←" and "→" the arrows, "⇐" Shift+Left, "⌫" Backspace, "⌦" Delete, "↶" Ctrl+Z;
    // anything else typed as it is.
    std::u16string_view keys;
    std::string saved;
    Input input = Input::Keys;
};

void PrintTo(const TypingCase& row, std::ostream* out) {
    *out << row.name;
}

const TypingCase kTypingCases[] = {
    // Typed over once something else was typed inside.
    {"bold", u"a **b**", "a **b**"},
    {"italic, underline, strike", u"a //b// __c__ --d--", "a //b// __c__ --d--"},
    {"link: the empty label's bar goes with the first bracket", u"see [[Home]]", "see [[Home]]"},
    {"link with a label", u"see [[Home|start]] now", "see [[Home|start]] now"},
    {"heading", u"== T ==", "== T =="},
    {"nested tags close in turn", u"a **b //c//** d", "a **b //c//** d"},
    {"Korean typed through the input method", u"가 **나**", "가 **나**", Input::InputMethod},
    // Enter right before the closer leaves it on its line; the list aid comes after it.
    {"the first note a new user types", u"= Someday =\n* first **bold\nlink [[Welc",
     "= Someday =\n* first **bold**\n* link [[Welc|]]"},
    {"Enter after a heading's title", u"= Someday\nnext", "= Someday=\nnext"},
    {"Enter after a link's target", u"see [[Home\nx", "see [[Home|]]\nx"},
    // Until something else is typed inside, the keys do what the aids alone do.
    {"a third star", u"ab***", "ab*****"},
    {"three equals signs at a line start", u"===", "======"},
    {"a bracket right after the opening pair", u"x [[]", "x [[]|]]"},
    {"Enter right after the opening pair", u"* a **\nb", "* a **\n* b**"},
    {"dashes at a line start", u"----\nx", "----\nx"},
    // The state follows the caret and the text.
    {"Backspace inside the span keeps it", u"a **bc⌫**", "a **b**"},
    {"a selection inside the span typed over keeps it", u"a **bc⇐X**", "a **bX**"},
    {"the caret leaving the span ends it", u"a **b→←*", "a **b***"},
    {"deleting the closer's first mark ends it", u"a **b⌦*", "a **b**"},
    {"a closer used up is gone", u"a **b***", "a **b***"},
    {"Undo after typing over takes back the text before it", u"a **b**↶", "a ****"},
};

class TypingOverTest : public testing::TestWithParam<TypingCase>, public ProgramSetup {};

void press(EditBox& box, char16_t key) {
    switch (key) {
    case u'\n':
        return QTest::keyClick(&box, Qt::Key_Return);
    case u'←':
        return QTest::keyClick(&box, Qt::Key_Left);
    case u'→':
        return QTest::keyClick(&box, Qt::Key_Right);
    case u'⇐':
        return QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    case u'⌫':
        return QTest::keyClick(&box, Qt::Key_Backspace);
    case u'⌦':
        return QTest::keyClick(&box, Qt::Key_Delete);
    case u'↶':
        return QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    default:
        return QTest::keyClicks(&box, QString(QChar(key)));
    }
}

// As Hangul typing does: the character composed first, then committed.
void compose(EditBox& box, char16_t c) {
    QInputMethodEvent composing(QString(QChar(c)), {});
    QApplication::sendEvent(&box, &composing);
    QInputMethodEvent committing;
    committing.setCommitString(QString(QChar(c)));
    QApplication::sendEvent(&box, &committing);
}

TEST_P(TypingOverTest, TypedKeysSaveAsWritten) {
    const TypingCase& row = GetParam();
    dir.write("memo/new.txt", "");
    start();
    ASSERT_TRUE(open("new.txt", true));
    for (char16_t key : row.keys) {
        if (row.input == Input::InputMethod && key != u'\n')
            compose(box(), key);
        else
            press(box(), key);
    }
    window.onCommand(res::EDITOR_FILE_SAVE);
    EXPECT_EQ(dir.read("memo/new.txt"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypingOverTest, testing::ValuesIn(kTypingCases),
                         [](const testing::TestParamInfo<TypingCase>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

} // namespace
