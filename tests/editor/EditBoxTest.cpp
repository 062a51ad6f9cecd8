/*
 * Drives a shown box the way a user does, with keys, mouse, input method and clipboard, and checks
 * what it then holds, selects and signals. Positions and lengths are in the box's own units, where
 * a line end counts as two. The table tests run their rows on one box and name the row through
 * SCOPED_TRACE; where signals are counted, the spy is created after the setup, so that only the
 * row's action is seen. The open popup and the tick count outlive a single box, which is why the
 * tests that set the tick count withdraw it at their end.
 */
#include "EditBoxFixture.h"
#include "editor/FormattingCommands.h"
#include "notefile/NoteLimits.h"
#include "platform/Clock.h"
#include "platform/QtText.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <functional>

namespace {

using platform::toQString;
using platform::toU16String;

using EditBoxTest = EditBoxFixture;

// ---- The text model: CR LF line ends, every other unit as it is.

struct ModelCase {
    const char* name;
    std::u16string_view in;
    std::u16string_view out;
};

// The rows with U+0000 give their length, 6 units, because a view made from the bare literal would
// end at the first zero and test only "a".
const ModelCase kModelCases[] = {
    {"CR LF stays", u"a\r\nb", u"a\r\nb"},
    {"a lone LF becomes CR LF", u"a\nb", u"a\r\nb"},
    {"a note's lone CR stays one unit", u"a\rb", u"a\rb"},
    {"a note's paragraph separator stays one unit", u"a\u2029b", u"a\u2029b"},
    {"CR CR LF: the first CR is alone", u"a\r\r\nb", u"a\r\r\nb"},
    {"LF CR: a line end and a lone CR", u"a\n\rb", u"a\r\n\rb"},
    {"a closing line end stays", u"a\r\n", u"a\r\n"},
    {"empty", u"", u""},
    {"no-break space, line separator, surrogate pair", u"x\u00A0y\u2028z\U0001F600",
     u"x\u00A0y\u2028z\U0001F600"},
    {"U+0000 of a loaded note", std::u16string_view(u"a\0b\r\n\0", 6),
     std::u16string_view(u"a\0b\r\n\0", 6)},
};

TEST_F(EditBoxTest, TextComesBackWithCrLfLineEndsAndEveryOtherUnitKept) {
    for (const ModelCase& row : kModelCases) {
        SCOPED_TRACE(row.name);
        box.setText(row.in);
        EXPECT_EQ(box.text(), row.out);
        // The length has to agree with the text handed out, not with the text put in: "a\nb" goes
        // in as three units and counts as four.
        EXPECT_EQ(box.length(), row.out.size());
    }
}

// A note's lone CR is a stand-in character in the box: one unit like the CR, and the CR again
// wherever the text is taken out, also after edits around it and their undo. The stand-in's
// shape typed or pasted is a character like any other.
TEST_F(EditBoxTest, ALoneCrStandInKeepsItsUnitThroughEditsUndoAndCopies) {
    box.setText(u"a\rb");
    box.setSelection(2, 2);
    // The character travels as the event's text with no known key code, so it reaches the box as
    // typed text and not as a key with a meaning of its own.
    QKeyEvent shape(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u21B5"));
    QApplication::sendEvent(&box, &shape);
    EXPECT_EQ(box.text(), u"a\r\u21B5b");
    box.setSelection(0, box.length());
    box.copy();
    // Line ends are copied as LF, but a lone CR is no line end and must reach the clipboard as CR.
    EXPECT_EQ(toU16String(QApplication::clipboard()->text()), u"a\r\u21B5b");
    // Units 1 to 2 are the CR alone. The typed U+21B5 right after it has to survive, which shows
    // that the box tells the two apart, and undo has to bring back a CR and not a second U+21B5.
    box.setSelection(1, 2);
    ASSERT_TRUE(box.replaceSelection(u""));
    EXPECT_EQ(box.text(), u"a\u21B5b");
    box.undo();
    EXPECT_EQ(box.text(), u"a\r\u21B5b");
}

struct PositionCase {
    const char* name;
    size_t anchor;
    size_t caret;
    EditControl::Selection selection;
    std::u16string_view selected; // as the document holds it: U+2029 between lines
};

TEST_F(EditBoxTest, PositionsCountALineEndAsTwoUnits) {
    // In the text below, "ab" is at 0, its line end at 2 and 3, "cd" at 4, the second line end at
    // 6 and 7, "ef" at 8, and the end is 10. So 3 falls inside a line end and moves back to 2, and
    // 99 is brought down to 10. A selection made backwards is reported with its smaller end first.
    const PositionCase cases[] = {
        {"second line", 4, 6, {4, 6}, u"cd"},
        {"across two line ends", 1, 9, {1, 9}, u"b\u2029cd\u2029e"},
        {"backwards", 6, 4, {4, 6}, u"cd"},
        {"between CR and LF is before the CR", 3, 3, {2, 2}, u""},
        {"past the end is the end", 2, 99, {2, 10}, u"\u2029cd\u2029ef"},
    };
    box.setText(u"ab\r\ncd\r\nef");
    for (const PositionCase& row : cases) {
        SCOPED_TRACE(row.name);
        box.setSelection(row.anchor, row.caret);
        EXPECT_EQ(box.selection(), row.selection);
        // Checks the document's own cursor as well, since Qt counts a line end as one character:
        // the box's 1 to 9 covers eight units but only six characters here.
        EXPECT_EQ(toU16String(box.textCursor().selectedText()), row.selected);
    }
}

TEST_F(EditBoxTest, ShiftEnterStartsALineAsEnterDoes) {
    box.setText(u"a");
    box.setSelection(1, 1);
    // Qt's text widgets use Shift+Enter for a line separator, U+2028, which the box would give
    // back as that single unit and not as CR LF.
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.text(), u"a\r\n");
}

TEST_F(EditBoxTest, FirstVisibleLineStartFollowsTheScrolling) {
    std::u16string text;
    // 200 lines are far more than the 240-pixel box can show, so the scroll bar can really reach
    // 50.
    for (int line = 0; line < 200; ++line)
        text += u"line\r\n";
    box.setText(text);
    EXPECT_EQ(box.firstVisibleLineStart(), 0u);
    box.verticalScrollBar()->setValue(50);
    EXPECT_EQ(box.firstVisibleLineStart(), 50u * 6);
}

// ---- The change notification.

struct EditedCase {
    const char* name;
    std::function<void(EditBoxFixture&)> action;
    bool edited;
};

TEST_F(EditBoxTest, EditedIsSentForEveryChangeButNotForPuttingANoteIn) {
    // A preedit is text still being composed: it is drawn at the caret but is not yet part of the
    // document, so it must not count as an edit.
    auto preedit = [](EditBoxFixture& f) {
        QInputMethodEvent event(QStringLiteral("가"), {});
        QApplication::sendEvent(&f.box, &event);
    };
    const EditedCase cases[] = {
        {"a note put in", [](EditBoxFixture& f) { f.box.setText(u"other"); }, false},
        {"typing", [](EditBoxFixture& f) { f.type(u"x"); }, true},
        {"Backspace", [](EditBoxFixture& f) { QTest::keyClick(&f.box, Qt::Key_Backspace); }, true},
        {"replaceSelection", [](EditBoxFixture& f) { f.box.replaceSelection(u"x"); }, true},
        {"moving the caret", [](EditBoxFixture& f) { QTest::keyClick(&f.box, Qt::Key_Left); },
         false},
        {"an input method's preedit", preedit, false},
        {"an input method's commit", [](EditBoxFixture& f) { f.commit(u"한"); }, true},
    };
    for (const EditedCase& row : cases) {
        SCOPED_TRACE(row.name);
        box.setText(u"note");
        box.setSelection(4, 4);
        // Created after setText and setSelection, so that the row's setup cannot be taken for its
        // action.
        QSignalSpy edited(&box, &EditBox::edited);
        row.action(*this);
        // Only whether the signal came is checked, not how often, so one action may send it more
        // than once.
        EXPECT_EQ(!edited.isEmpty(), row.edited);
    }
    // Undo needs an edit to take back, and that edit must be made before the spy exists; this does
    // not fit the rows above, where the spy sees everything after the setup.
    box.setText(u"note");
    box.setSelection(4, 4);
    type(u"x");
    QSignalSpy edited(&box, &EditBox::edited);
    box.undo();
    EXPECT_FALSE(edited.isEmpty()) << "undo";
}

// ---- Nothing is cut at the limit.

// A text of exactly `units` units in short lines, with `tail` as its last line.
std::u16string textOfLength(size_t units, std::u16string_view tail) {
    // A full line is 42 units. What does not divide evenly goes in front as extra dots on the
    // first line: for 100 units and the tail "a*", 98 units are left, which makes 14 dots, two
    // full lines and the tail. The units must be at least the tail's size, as the subtraction is
    // unsigned and would wrap. With an empty tail the text ends in a line end, so the caret at its
    // end is on an empty line.
    const std::u16string line = std::u16string(40, u'.') + u"\r\n";
    size_t lineCount = (units - tail.size()) / line.size();
    std::u16string text(units - tail.size() - lineCount * line.size(), u'.');
    for (size_t i = 0; i < lineCount; ++i)
        text += line;
    return text + std::u16string(tail);
}

void setClipboard(std::u16string_view text) {
    QApplication::clipboard()->setText(toQString(text));
}

struct LimitCase {
    const char* name;
    size_t units; // the text's length before; the caret at its end
    std::u16string_view tail;
    std::function<void(EditBoxFixture&)> action;
    std::u16string_view added; // what the text gains; nothing when refused
    bool reported;
};

TEST_F(EditBoxTest, AChangePastTheLimitIsRefusedWholeAndReported) {
    constexpr size_t kLimit = kNoteMaxTextUnits;
    // Rows are built from the room left, one to three units. A refused change leaves nothing
    // behind: "xy" with one unit free adds neither letter. The typing aids are separate changes
    // after the key: with two units free, Enter takes both for its CR LF and stays, while the list
    // marker that should follow is refused and reported. In the same way the typed "*" takes the
    // last unit and only the completion of its pair is refused.
    const LimitCase cases[] = {
        {"typing the last unit", kLimit - 1, u"", [](EditBoxFixture& f) { f.type(u"x"); }, u"x",
         false},
        {"Enter needs two units", kLimit - 1, u"", [](EditBoxFixture& f) { f.type(u"\n"); }, u"",
         true},
        {"pasting two units", kLimit - 1, u"",
         [](EditBoxFixture& f) {
             setClipboard(u"xy");
             f.box.paste();
         },
         u"", true},
        {"pasting one unit", kLimit - 1, u"",
         [](EditBoxFixture& f) {
             setClipboard(u"x");
             f.box.paste();
         },
         u"x", false},
        {"an input method's commit", kLimit - 1, u"",
         [](EditBoxFixture& f) {
             // Both syllables come in one event. The fixture's commit sends one event per
             // character, so the first syllable would fit and the row would no longer test a
             // refusal as a whole.
             QInputMethodEvent event;
             event.setCommitString(QStringLiteral("가나"));
             QApplication::sendEvent(&f.box, &event);
         },
         u"", true},
        {"replaceSelection", kLimit - 1, u"",
         [](EditBoxFixture& f) { EXPECT_FALSE(f.box.replaceSelection(u"xy")); }, u"", true},
        {"Enter fits, its list marker does not", kLimit - 2, u"* a",
         [](EditBoxFixture& f) { f.type(u"\n"); }, u"\r\n", true},
        {"a tag pair that does not fit", kLimit - 1, u"a*", [](EditBoxFixture& f) { f.type(u"*"); },
         u"*", true},
        {"a formatting command", kLimit - 3, u"",
         [](EditBoxFixture& f) { FormattingCommands(f.box).doMenuFont(u'*'); }, u"", true},
    };
    for (const LimitCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The list and tag rows depend on the tail: it is the last line, and the caret stands
        // right after it.
        std::u16string before = textOfLength(row.units, row.tail);
        box.setText(before);
        box.setSelection(before.size(), before.size());
        QSignalSpy reports(&box, &EditBox::limitReached);
        row.action(*this);
        EXPECT_EQ(box.text(), before + std::u16string(row.added));
        // One refused action gives exactly one report, and an action that fits gives none.
        EXPECT_EQ(reports.size(), row.reported ? 1 : 0);
        EXPECT_LE(box.length(), kLimit);
    }
}

// ---- The clipboard.

TEST_F(EditBoxTest, PasteDropsZeroUnitsAndTakesAnyLineEnd) {
    box.setText(u"[]");
    box.setSelection(1, 1);
    // The length of 5 carries the text past its zero unit. Pasting drops that unit, whereas a note
    // put in with setText keeps its zeros.
    setClipboard(std::u16string_view(u"a\0b\nc", 5));
    box.paste();
    EXPECT_EQ(box.text(), u"[ab\r\nc]");
}

TEST_F(EditBoxTest, CopyAndCutGiveTheUnitsWithLfLineEnds) {
    // Seven units: CR LF counts as two and the zero is in the middle, so the length must be given.
    // The copy has six, as only the line end gets shorter. The no-break space has to be checked
    // because Qt's plain text turns it into an ordinary space.
    const std::u16string note(u"x\u00A0y\r\n\0z", 7);
    box.setText(note);
    box.setSelection(0, box.length());
    box.copy();
    EXPECT_EQ(toU16String(QApplication::clipboard()->text()), std::u16string(u"x\u00A0y\n\0z", 6));
    // Emptied so that the check after the cut cannot pass on what the copy left there.
    QApplication::clipboard()->clear();
    box.cut();
    EXPECT_EQ(toU16String(QApplication::clipboard()->text()), std::u16string(u"x\u00A0y\n\0z", 6));
    EXPECT_EQ(box.text(), u"");
    box.undo();
    EXPECT_EQ(box.text(), note);
}

TEST_F(EditBoxTest, ReplaceSelectionIsOneUndoStep) {
    box.setText(u"ab\r\ncd");
    // The caret is at the start after setText, so this makes "xab\r\ncd". It also gives the undo
    // history an earlier step, which the single undo below must leave alone.
    type(u"x");
    // Units 1 to 5 are "ab" and its line end, so the replacement removes a line end and brings a
    // new one.
    box.setSelection(1, 5);
    ASSERT_TRUE(box.replaceSelection(u"1\n2"));
    EXPECT_EQ(marked(), u"x1\n2^cd");
    box.undo();
    EXPECT_EQ(box.text(), u"xab\r\ncd");
}

// ---- The Edit menu's keys ask the editor, which runs the command as the menu does.

TEST_F(EditBoxTest, TheEditMenusKeysAskForTheirCommandsAndLeaveTheTextAlone) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    } rows[] = {
        {Qt::Key_Z, Qt::ControlModifier, res::EDITOR_EDIT_UNDO},
        {Qt::Key_X, Qt::ControlModifier, res::EDITOR_EDIT_CUT},
        {Qt::Key_C, Qt::ControlModifier, res::EDITOR_EDIT_COPY},
        {Qt::Key_V, Qt::ControlModifier, res::EDITOR_EDIT_PASTE},
        {Qt::Key_A, Qt::ControlModifier, res::EDITOR_EDIT_SELECTALL},
        {Qt::Key_A, Qt::NoModifier, 0}, // types
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        setMarked(u"a\nb‹c›");
        QSignalSpy asked(&box, &EditBox::editCommand);
        QTest::keyClick(&box, row.key, row.modifiers);
        // The plain letter must still type, here over the selected "c", and must ask for no
        // command. It guards against a key match that ignores the modifiers.
        if (row.command == 0) {
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_EQ(marked(), u"a\nba^");
            continue;
        }
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0][0].toInt(), row.command);
        // The box only asks: cut, paste and select all would each show here if the box also ran
        // them itself.
        EXPECT_EQ(marked(), u"a\nb‹c›");
    }
}

// ---- The edit popup: the right click, the Menu key, Shift+F10 and the long press.

QMenu* shownPopup() {
    // Null when no popup is open, and also when the open popup is not a menu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void closePopup() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

struct PopupCase {
    const char* name;
    std::function<QPoint(EditBox&)> open; // opens the popup, returns where (viewport)
};

TEST_F(EditBoxTest, EveryWayToThePopupOpensTheEditMenuAndSendsTheChoice) {
    const PopupCase cases[] = {
        {"right click",
         [](EditBox& edit) {
             // The click goes to the window and not to the viewport, since Qt makes the context
             // menu event while handling the window's mouse input; a click sent straight to a
             // widget brings none. The point is therefore mapped from the viewport to the box,
             // which is the window.
             QPoint at(30, 20);
             QTest::mouseClick(edit.windowHandle(), Qt::RightButton, {},
                               edit.viewport()->mapTo(&edit, at));
             return at;
         }},
        {"Menu key",
         [](EditBox& edit) {
             QTest::keyClick(&edit, Qt::Key_Menu);
             return edit.cursorRect().bottomLeft();
         }},
        {"Shift+F10",
         [](EditBox& edit) {
             QTest::keyClick(&edit, Qt::Key_F10, Qt::ShiftModifier);
             return edit.cursorRect().bottomLeft();
         }},
        {"long press",
         [](EditBox& edit) {
             QPoint at(25, 15);
             // The clock is set by hand and the timer's tick is called directly, so the test
             // passes a full second without waiting. The press must come between the two settings,
             // as it is held from 5000 to 6000.
             platform::Clock::setTickCount(5000);
             QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, at);
             platform::Clock::setTickCount(6000);
             edit.onTimer(res::IDT_LONGPRESS);
             QApplication::processEvents();
             return at;
         }},
    };
    box.setText(u"some text\r\nand more");
    box.setSelection(2, 7);
    for (const PopupCase& row : cases) {
        SCOPED_TRACE(row.name);
        QSignalSpy chosen(&box, &EditBox::editCommand);
        QPoint at = row.open(box);
        QMenu* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->pos(), box.viewport()->mapToGlobal(at));
        QList<QAction*> items = popup->actions();
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.first()->text(), "Undo");
        // Found by the command it carries, so neither its wording nor its place in the menu
        // matters.
        auto paste = std::find_if(items.begin(), items.end(), [](QAction* item) {
            return item->data().toInt() == res::EDITOR_EDIT_PASTE;
        });
        ASSERT_NE(paste, items.end());
        (*paste)->trigger();
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.first().first().toInt(), res::EDITOR_EDIT_PASTE);
        // Triggering an action does not close its menu, and a menu left open would be taken for
        // the next row's popup.
        closePopup();
        // Ends the press that the long-press row leaves held. The other rows get the release too,
        // without a press before it.
        QTest::mouseRelease(box.viewport(), Qt::LeftButton);
    }
    platform::Clock::setTickCount(std::nullopt);
}

TEST_F(EditBoxTest, RightClickKeepsTheSelectionForThePopup) {
    box.setText(u"some text");
    box.setSelection(2, 7);
    QTest::mouseClick(box.windowHandle(), Qt::RightButton, {},
                      box.viewport()->mapTo(&box, QPoint(60, 10)));
    EXPECT_NE(shownPopup(), nullptr);
    // The extra parentheses keep the preprocessor from splitting the braces at their comma into
    // two macro arguments.
    EXPECT_EQ(box.selection(), (EditControl::Selection{2, 7}));
}

struct HoldCase {
    const char* name;
    QPoint moveBy;   // while held
    uint32_t heldMs; // when the timer ticks
    bool popup;
};

TEST_F(EditBoxTest, LongPressNeedsOneSecondWithinFourPixels) {
    // Both limits are inclusive: 1000 ms is enough and 999 is not, four pixels are allowed and
    // five are not. The distance is taken for each axis by itself, as {4, -4} is more than five
    // pixels along the diagonal and still opens the popup.
    const HoldCase cases[] = {
        {"held one second", {0, 0}, 1000, true},
        {"held not quite one second", {0, 0}, 999, false},
        {"moved four pixels both ways", {4, -4}, 1000, true},
        {"moved five pixels across", {5, 0}, 1000, false},
        {"moved five pixels down", {0, 5}, 1000, false},
        {"the tick count wraps meanwhile", {0, 0}, 1000, true},
    };
    box.setText(u"text");
    const QPoint press(40, 30);
    for (const HoldCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The word "wraps" in the row's name selects the high start, so renaming that row would
        // lose the case. From 0xFFFFFF00 there are 256 ticks to zero, so after 1000 the count
        // reads 744; only an unsigned difference still gives 1000.
        uint32_t start = std::string_view(row.name).find("wraps") != std::string_view::npos
                             ? 0xFFFFFF00u
                             : 1000u;
        platform::Clock::setTickCount(start);
        QTest::mousePress(box.viewport(), Qt::LeftButton, {}, press);
        // Sent in every row, even with no distance, with the left button held as in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(press + row.moveBy),
                         box.viewport()->mapToGlobal(QPointF(press + row.moveBy)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &move);
        platform::Clock::setTickCount(start + row.heldMs);
        box.onTimer(res::IDT_LONGPRESS);
        QApplication::processEvents();
        EXPECT_EQ(shownPopup() != nullptr, row.popup);
        closePopup();
        // Released where the pointer was moved to, after the popup is closed, so that the next row
        // starts with no button held.
        QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, press + row.moveBy);
    }
    // A press released before the second is up asks for nothing.
    platform::Clock::setTickCount(1000);
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, press);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, press);
    platform::Clock::setTickCount(3000);
    // The tick comes 2000 ms after the press, long past the limit, so only the release can be what
    // keeps the popup away.
    box.onTimer(res::IDT_LONGPRESS);
    QApplication::processEvents();
    EXPECT_EQ(shownPopup(), nullptr);
    platform::Clock::setTickCount(std::nullopt);
}

// The long press watches the press but never takes it: a drag from it still selects, also when
// there is a selection already.
TEST_F(EditBoxTest, APressOnTheBoxStillStartsADragSelection) {
    box.setText(u"hello world");
    box.setSelection(0, 5);
    // Gives the pixel at which a press lands on a position. The cursor made here is separate from
    // the box's own and does not move it. The text is one line, so document positions and box
    // units are the same.
    auto pointOf = [this](int position) {
        QTextCursor at(box.document());
        at.setPosition(position);
        return box.cursorRect(at).center();
    };
    // Position 6 lies outside the selected 0 to 5; a press on selected text would let Qt start
    // dragging that text instead of a new selection.
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, pointOf(6));
    QMouseEvent drag(QEvent::MouseMove, QPointF(pointOf(11)),
                     box.viewport()->mapToGlobal(QPointF(pointOf(11))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &drag);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, pointOf(11));
    EXPECT_EQ(box.selection(), (EditControl::Selection{6, 11}));
}

} // namespace
