/*
 * Drives a MemoViewer with Qt events and timers fired by hand, and checks scrolling, taps, holds,
 * swipes, page slides, painting and what happens when notes are destroyed. The base fixture uses
 * the viewer as a preview, whose taps reach the recording shell; the derived one hands it a fake
 * editor, so that taps and swipes move through the document's history. Tests first call show(),
 * because a paint lays the text out and gives links and scroll range their values. Time stands
 * still unless a test advances platform::Clock, and a timer acts only when onTimer is called, so
 * nothing depends on real delays.
 */
#include "AnswerAfter.h"
#include "RecordingShell.h"
#include "TempDir.h"
#include "ViewerFixture.h"

#include "notefile/DocBuffer.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "resources/ResourceIds.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/MemoViewer.h"
#include "viewer/MemoViewerOwner.h"
#include "viewer/ViewerScroll.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Expected values below are worked out from these sizes: a page step is kHeight, and the slide
// distances come from kWidth.
constexpr int kWidth = 240;
constexpr int kHeight = 200;

// The editor as its viewer sees it: records the moves and what it was asked to create.
class FakeEditor : public MemoViewerOwner {
public:
    // Counts the request even when canMove is false, so a refused move still shows as one attempt.
    // The history is left alone; the animating flag that the slide tests read comes from the base
    // class.
    bool moveNextDocument() override {
        ++nexts;
        return canMove;
    }
    bool movePrevDocument() override {
        ++prevs;
        return canMove;
    }
    // Records the call as "base|target", for example "/Folder|Ideas/Monday", and returns whatever
    // the test put in made. Null, the default, plays a creation that failed.
    DocNode* createFileByPath(std::u16string_view base, std::u16string_view target) override {
        created.push_back(std::u16string(base) + u"|" + std::u16string(target));
        return made;
    }

    int nexts = 0;
    int prevs = 0;
    bool canMove = true;
    std::vector<std::u16string> created;
    DocNode* made = nullptr;
};

// Catches the context menu requests the viewer posts to itself.
class ContextMenuCatcher : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu)
            at.push_back(static_cast<QContextMenuEvent*>(event)->pos());
        // False lets the event go on to the viewer, so catching it changes nothing in how it is
        // handled.
        return false;
    }
    std::vector<QPoint> at;
};

std::u16string u16(const fs::path& p) {
    return platform::fromUtf8(p.string());
}

// Paints the viewer as the screen would, whether or not the platform has shown it yet.
void paint(QWidget* w) {
    // The picture is thrown away; what counts is that the viewer's paint code runs, as it also
    // lays the text out and ends a finished slide.
    w->grab();
}

// A mouse move with the left button down (QTest's moves only move the cursor).
void movePen(QWidget* w, QPoint pos) {
    // A Qt move event names no button as its cause and reports the held ones separately, hence
    // NoButton followed by LeftButton.
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
}

// One viewer of 240 x 200 in a shown client area, over a real memo folder and its tree:
//   Folder/Linked.txt  Folder/Note.txt  Other.txt
class MemoViewerTest : public ::testing::Test {
protected:
    // The notes exist on disk before the tree is built, and the document knows its settings and
    // tree before a viewer is initialised with it. From the last line on, the clock moves only
    // through advance().
    MemoViewerTest() {
        for (const char* note : {"Folder/Linked.txt", "Folder/Note.txt", "Other.txt"})
            memo.write(note, "x\n");
        defaults.settings.DefaultDir = u16(memo.path());
        tree.init(nullptr, defaults.settings);
        document.config = &defaults.settings;
        document.tree = &tree;
        viewer = makeViewer();
        shell.client.show();
        platform::Clock::setTickCount(100000);
    }
    // The tick count is shared by the whole process, so it is cleared here to keep it out of later
    // tests.
    ~MemoViewerTest() override { platform::Clock::setTickCount(std::nullopt); }

    // Each call makes another viewer in the same place, over the same tree, document and settings.
    // The double click test uses this to put an editor's viewer where the preview is.
    MemoViewer* makeViewer() {
        auto* v = new MemoViewer(shell, &shell.client, defaults.fonts);
        v->moveTo({0, 0, kWidth, kHeight});
        v->init(defaults.settings, tree, document);
        return v;
    }

    // Null when the tree has no such note. A rescan makes every node anew, so a pointer from
    // before it must not be used afterwards.
    DocNode* note(const char* relative) { return tree.findDocument(u16(memo / relative)); }

    // The note's text as the current slot, parsed with the note selected, and painted once.
    void show(const std::u16string& text, DocNode* shown, MemoViewer* v = nullptr) {
        v = v ? v : viewer;
        // Selection and path are set before the parse, which binds relative links from the shown
        // note's folder: in Folder/Note.txt, [[Linked.txt]] means Folder/Linked.txt. The paint
        // comes last, because positions are known only once the text is laid out.
        tree.selected = shown;
        document.setPath(shown ? std::u16string_view(shown->fullPath()) : std::u16string_view());
        document.setText(text);
        parseDocument(document, defaults.fonts);
        v->setCurrentNote(shown);
        v->refresh();
        paint(v);
    }

    static std::u16string lines(int count) {
        std::u16string text;
        for (int i = 0; i < count; ++i)
            text += u"line " + platform::fromUtf8(std::to_string(i)) + u"\r\n";
        return text;
    }

    // Where to put the pen on a link: its middle, in the viewer's widget coordinates.
    QPoint onLink(const WikiLink& link, MemoViewer* v = nullptr) const {
        // Link rectangles are in the text's own coordinates, so the scroll position is taken off
        // and the text area's corner added. A link from 300 to 312 at position 150 has its middle
        // at 156 below the top of the text area.
        v = v ? v : viewer;
        QPoint middle((link.left + link.right) / 2,
                      (link.top + link.bottom) / 2 - v->scrollState().position);
        return middle + v->textArea().topLeft();
    }

    // Counts from zero, so link(7) is the eighth link; null when the note has fewer.
    WikiLink* link(int n) const {
        WikiLink* l = document.firstLink();
        while (l && n-- > 0)
            l = l->nextLink;
        return l;
    }

    // Only moves the clock. A timer that would be due by then still has to be fired with onTimer.
    void advance(uint32_t ms) { platform::Clock::setTickCount(platform::Clock::tickCount() + ms); }

    // A press and a release at these points, ms apart.
    void press(QPoint down, QPoint up, uint32_t ms, MemoViewer* v = nullptr) {
        // The time passes before the move, and a press that ends where it began sends no move at
        // all, so it stays a pure tap.
        v = v ? v : viewer;
        QTest::mousePress(v, Qt::LeftButton, {}, down);
        advance(ms);
        if (up != down)
            movePen(v, up);
        QTest::mouseRelease(v, Qt::LeftButton, {}, up);
    }

    platform::MessageBoxRecorder boxes;
    // Members are destroyed from last to first: the shell with its client area goes before the
    // editor, document and tree, and the memo folder goes after the tree that was read from it.
    TempDir memo;
    DefaultFonts defaults;
    DocTree tree;
    DocBuffer document;
    FakeEditor editor; // outlives the viewers, which tell it when they are hidden
    RecordingShell shell;
    MemoViewer* viewer;
};

TEST_F(MemoViewerTest, KeysTheWheelAndTheScrollBarMoveTheTextOneWay) {
    show(lines(200), note("Other.txt"));
    // A reference, so that it shows the current position after each step.
    const ScrollState& scroll = viewer->scrollState();
    // The range has to be longer than the furthest middle step, 123 + 200 = 323, or the end of the
    // text would cut that step short.
    ASSERT_GT(scroll.maximum, 1000);
    // The steps build on one another, so their order matters: 0, 200, 210, 200, 0, 0, the end, the
    // end, 0, 30, 123, 323. Adding or removing one shifts the expected values after it.
    struct Step {
        const char* name;
        std::function<void()> act;
        int expected;
    } script[] = {
        {"Page Down: the viewer's height", [&] { QTest::keyClick(viewer, Qt::Key_PageDown); },
         kHeight},
        {"Down: a line", [&] { QTest::keyClick(viewer, Qt::Key_Down); }, kHeight + 10},
        {"Up: a line", [&] { QTest::keyClick(viewer, Qt::Key_Up); }, kHeight},
        {"Page Up", [&] { QTest::keyClick(viewer, Qt::Key_PageUp); }, 0},
        {"Page Up at the top", [&] { QTest::keyClick(viewer, Qt::Key_PageUp); }, 0},
        {"End", [&] { QTest::keyClick(viewer, Qt::Key_End); }, scroll.maximum},
        {"Down at the end", [&] { QTest::keyClick(viewer, Qt::Key_Down); }, scroll.maximum},
        {"Home", [&] { QTest::keyClick(viewer, Qt::Key_Home); }, 0},
        {"a wheel notch down: three lines",
         [&] {
             // An angle delta of 120 is one wheel notch in Qt, negative for turning toward the
             // user. Three lines of 10 pixels give 30.
             QWheelEvent wheel(QPointF(50, 50), viewer->mapToGlobal(QPointF(50, 50)), {},
                               QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QApplication::sendEvent(viewer, &wheel);
         },
         30},
        {"the scroll bar's thumb", [&] { viewer->scrollBar()->setValue(123); }, 123},
        {"the scroll bar's page step",
         [&] { viewer->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
         123 + kHeight},
    };
    // The viewer's state and the scroll bar must agree after every step, whichever of the two the
    // step acted on.
    for (const Step& step : script) {
        step.act();
        EXPECT_EQ(scroll.position, step.expected) << step.name;
        EXPECT_EQ(viewer->scrollBar()->value(), step.expected) << step.name;
    }
    EXPECT_EQ(viewer->scrollBar()->maximum(), scroll.maximum);
    EXPECT_EQ(viewer->scrollBar()->pageStep(), kHeight);
}

TEST_F(MemoViewerTest, ATapOnThePreviewOpensThePreviewedNote) {
    DocNode* shown = note("Other.txt");
    show(u"[[/Folder/Linked.txt]] and text", shown);
    // The distance applies to both axes, so 4 means a move of (4, 4). The rows bracket the limits
    // of a tap: 250 ms and 4 pixels still pass, 300 ms or 6 pixels do not.
    struct Row {
        const char* name;
        int distance;
        uint32_t ms;
        uint32_t alwaysOpenEditor;
        bool opens;
    } rows[] = {
        {"250 ms, 4 pixels", 4, 250, 0, true},
        {"in the editor when the setting says so", 0, 10, 1, true},
        {"6 pixels is a drag", 6, 250, 0, false},
        {"300 ms is no tap", 0, 300, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the row before left behind, so that the counts below belong to this row
        // alone.
        shell.opened.clear();
        document.history.clear();
        viewer->setCurrentNote(shown);
        defaults.settings.AlwaysOpenEditor = row.alwaysOpenEditor;
        QPoint at = onLink(*link(0));
        press(at, at + QPoint(row.distance, row.distance), row.ms);
        EXPECT_EQ(link(0)->pressed, 0) << "links are not highlighted in the preview";
        ASSERT_EQ(shell.opened.size(), row.opens ? 1u : 0u);
        if (!row.opens)
            continue;
        // The pen is on a link here, yet a preview opens the note it shows; links are followed
        // only in the editor's viewer.
        EXPECT_EQ(shell.opened[0].node, shown) << "the note, not the link";
        EXPECT_EQ(shell.opened[0].showEditBox, row.alwaysOpenEditor != 0);
        EXPECT_EQ(document.history.size(), 1);
        EXPECT_EQ(document.history.entry(document.history.current()), shown);
        // The press started this timer, and an opened note must not leave it running.
        EXPECT_FALSE(viewer->timerActive(res::IDT_SCROLL));
    }
}

// The request needs a full 1000 ms: the tick at 999 asks for nothing and the one a millisecond
// later does. The viewer posts the event, so processEvents has to run before the catcher is looked
// at.
TEST_F(MemoViewerTest, HoldingThePenStillForASecondAsksForTheContextMenu) {
    show(lines(5), note("Other.txt"));
    ContextMenuCatcher catcher;
    viewer->installEventFilter(&catcher);
    QPoint at = viewer->textArea().topLeft() + QPoint(40, 30);
    QTest::mousePress(viewer, Qt::LeftButton, {}, at);
    advance(999);
    viewer->onTimer(res::IDT_SCROLL);
    QApplication::processEvents();
    EXPECT_TRUE(catcher.at.empty());
    advance(1);
    viewer->onTimer(res::IDT_SCROLL);
    QApplication::processEvents();
    ASSERT_EQ(catcher.at.size(), 1u);
    EXPECT_EQ(catcher.at[0], at);
    EXPECT_FALSE(viewer->timerActive(res::IDT_SCROLL));
    // Lifting the pen after the menu was asked for must not count as a tap as well.
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, at);
    EXPECT_TRUE(shell.opened.empty());

    // A one-pixel move before the second is up cancels it for the rest of the press.
    catcher.at.clear();
    QTest::mousePress(viewer, Qt::LeftButton, {}, at);
    movePen(viewer, at + QPoint(1, 0));
    viewer->onTimer(res::IDT_SCROLL);
    // The pen is back at its first point, but the hold stays cancelled: 2000 ms more and two ticks
    // bring no menu.
    movePen(viewer, at);
    advance(2000);
    viewer->onTimer(res::IDT_SCROLL);
    viewer->onTimer(res::IDT_SCROLL);
    QApplication::processEvents();
    EXPECT_TRUE(catcher.at.empty());
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, at);
}

// The pen moves 90 pixels down in one 33 ms tick, taking the position from 300 to 210. After the
// release each tick moves by ScrollDecrease less than the one before: 88 gives 122, 86 gives 36,
// and 84 would pass the top, so it ends at 0.
TEST_F(MemoViewerTest, AFastDragCoastsTowardTheTopSlowingDownUntilItStops) {
    show(lines(200), note("Other.txt"));
    defaults.settings.ScrollDecrease = 2;
    viewer->onVScroll(SB_THUMBTRACK, 300);
    QPoint at = viewer->textArea().topLeft() + QPoint(40, 40);
    QTest::mousePress(viewer, Qt::LeftButton, {}, at);
    movePen(viewer, at + QPoint(0, 90)); // down: earlier text comes into view
    advance(33);
    viewer->onTimer(res::IDT_SCROLL);
    EXPECT_EQ(viewer->scrollState().position, 210);
    advance(33);
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, at + QPoint(0, 90));
    EXPECT_TRUE(viewer->timerActive(res::IDT_SCROLL)) << "coasting";

    std::vector<int> positions;
    // The limit of 100 keeps a coast that does not stop from hanging the test. The list's second 0
    // is the tick that finds nothing left to move and stops the timer.
    for (int i = 0; i < 100 && viewer->timerActive(res::IDT_SCROLL); ++i) {
        viewer->onTimer(res::IDT_SCROLL);
        positions.push_back(viewer->scrollState().position);
    }
    // Coasting at 88, 86, then 84 would pass the top: it stops there.
    EXPECT_EQ(positions, (std::vector<int>{122, 36, 0, 0}));
    EXPECT_FALSE(viewer->timerActive(res::IDT_SCROLL));
}

TEST_F(MemoViewerTest, AHeightChangeOrAMoveKeepsTheLayoutAndAWidthChangeLaysOutAgain) {
    std::u16string text = lines(200);
    show(text, note("Other.txt"));
    viewer->onVScroll(SB_THUMBTRACK, 150);
    int maximum = viewer->scrollState().maximum;

    // moveTo takes edges, not a size: left, top, right, bottom. Adding 30 and 20 to both sides
    // therefore keeps width and height.
    viewer->moveTo({30, 20, 30 + kWidth, 20 + kHeight}); // moved, same size
    paint(viewer);
    EXPECT_TRUE(viewer->layoutValid(document.slot()));
    EXPECT_EQ(viewer->scrollState().position, 150);

    viewer->moveTo({30, 20, 30 + kWidth, 20 + kHeight + 50}); // taller
    paint(viewer);
    EXPECT_TRUE(viewer->layoutValid(document.slot()));
    EXPECT_EQ(viewer->scrollState().position, 150);
    // The range is the text's height less the viewer's, so 50 pixels more to show leave 50 fewer
    // to scroll.
    EXPECT_EQ(viewer->scrollState().maximum, maximum - 50);
    EXPECT_EQ(viewer->scrollBar()->maximum(), maximum - 50);

    // Narrower: laid out again, from the anchor's line.
    size_t fifth = text.find(u"line 40");
    viewer->setAnchor(int(fifth) + 2);
    viewer->moveTo({30, 20, 30 + kWidth - 40, 20 + kHeight + 50});
    // The move alone makes the layout invalid; the new one is made by the next paint.
    EXPECT_FALSE(viewer->layoutValid(document.slot()));
    paint(viewer);
    EXPECT_TRUE(viewer->layoutValid(document.slot()));
    const WikiNode* top = document.wikiDoc().firstReaching(viewer->scrollState().position);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(text.substr(size_t(top->contentStart), 7), u"line 40");
}

// A scroll step paints only the band that comes into view; it must look as a whole paint does.
TEST_F(MemoViewerTest, APaintedBandMatchesTheSameRowsOfAWholePaint) {
    // Headings, list items, bold and italic text, links and rules take turns, so that the bands
    // cut through different kinds of elements.
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"== Part ==\r\n* item **bold** [[Other.txt]]\r\n----\r\n# one //two//\r\n";
    show(text, note("Other.txt"));
    // 137 is no multiple of the 10 pixel line step, so the view does not start on an even step.
    viewer->onVScroll(SB_THUMBTRACK, 137);
    QImage whole = viewer->grab().toImage();
    QRect area = viewer->textArea();
    // QRect's bottom is its last row, not one past it, so bottom - 9 starts a band of exactly the
    // last 10 rows.
    for (int top : {area.top(), 57, area.bottom() - 9}) {
        QRect band(area.left(), top, area.width(), 10);
        QImage part(band.size(), whole.format());
        // Red makes a pixel that the band's paint skips show up as a difference.
        part.fill(Qt::red);
        viewer->render(&part, QPoint(), QRegion(band)); // the band lands at the image's origin
        int differing = 0;
        for (int y = 0; y < band.height(); ++y) {
            for (int x = 0; x < band.width(); ++x)
                differing += part.pixel(x, y) != whole.pixel(band.left() + x, band.top() + y);
        }
        EXPECT_EQ(differing, 0) << "band at " << top;
    }
}

// The first picture is taken before show(), when the viewer has no text at all. An empty note then
// gives a scroll range of 0, and a page down must stay there.
TEST_F(MemoViewerTest, EmptyAndUnrefreshedViewersPaintWhite) {
    QImage blank = viewer->grab().toImage();
    EXPECT_EQ(blank.pixelColor(100, 100), QColor(Qt::white));
    show(u"", note("Other.txt"));
    EXPECT_EQ(viewer->scrollState().maximum, 0);
    viewer->onVScroll(SB_PAGEDOWN);
    EXPECT_EQ(viewer->scrollState().position, 0);
}

// The same fixture with its viewer in the editor's role. The base constructor has already made the
// viewer, so only the owner is added.
class EditorViewerTest : public MemoViewerTest {
protected:
    EditorViewerTest() { viewer->setEditorView(editor); }
};

TEST_F(EditorViewerTest, ATapOnAnyLinkOpensItsNoteThroughTheHistory) {
    DocNode* linked = note("Folder/Linked.txt");
    DocNode* shown = note("Folder/Note.txt");
    std::u16string text;
    for (int i = 0; i < 7; ++i)
        text += u"[[Missing" + platform::fromUtf8(std::to_string(i)) + u"]] ";
    text += u"[[Linked.txt]]";
    show(text, shown);
    WikiLink* eighth = link(7);
    ASSERT_NE(eighth, nullptr);
    ASSERT_EQ(eighth->targetNode, linked);
    // Pushing and stepping forward makes the shown note the current entry, as if it had been
    // opened. The tap then adds the linked note as entry 1.
    document.history.push(shown);
    document.history.forward();

    QPoint at = onLink(*eighth);
    // Press and release are sent separately here, since the highlight can be seen only between
    // them.
    QTest::mousePress(viewer, Qt::LeftButton, {}, at);
    EXPECT_EQ(eighth->pressed, 1) << "painted pressed until the pen is lifted";
    advance(100);
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, at);
    EXPECT_EQ(eighth->pressed, 0);
    // The tap puts the link's note into the history and then asks the editor for its next
    // document, so a followed link shows up as one move.
    EXPECT_EQ(editor.nexts, 1);
    ASSERT_EQ(document.history.size(), 2);
    EXPECT_EQ(document.history.entry(1), linked);
    EXPECT_TRUE(boxes.shown().empty());
}

// A link's rectangle holds its last pixel column and its last row.
TEST_F(EditorViewerTest, ATapFollowsALinkUpToItsLastPixelColumnAndRowAndNoFurther) {
    DocNode* shown = note("Folder/Note.txt");
    show(u"[[Linked.txt]]", shown);
    const WikiLink* linked = link(0);
    ASSERT_NE(linked, nullptr);
    ASSERT_EQ(linked->targetNode, note("Folder/Linked.txt"));
    const QPoint corner(linked->right, linked->bottom - viewer->scrollState().position);
    struct Row {
        const char* name;
        QPoint at; // in the text's coordinates on screen
        int follows;
    } rows[] = {
        {"the last column and the last row", corner, 1},
        {"one column beyond", corner + QPoint(1, 0), 0},
        {"one row beyond", corner + QPoint(0, 1), 0},
    };
    // Assigning a new FakeEditor resets the counters but keeps the object at its address, so the
    // viewer's owner stays valid.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        editor = FakeEditor();
        document.history.clear();
        document.history.push(shown);
        document.history.forward();
        const QPoint at = row.at + viewer->textArea().topLeft();
        press(at, at, 50);
        EXPECT_EQ(editor.nexts, row.follows);
        EXPECT_EQ(document.history.size(), 1 + row.follows);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// A tap on a link without a note asks first. OK passes the request to the editor, and success adds
// the new note to the history and moves to it; a null result brings a second box and no move.
// Cancel stops after the question.
TEST_F(EditorViewerTest, AMissingLinkOffersToCreateItsNote) {
    DocNode* shown = note("Folder/Note.txt");
    DocNode* made = note("Other.txt"); // stands for the note the browser would make
    const std::u16string question =
        platform::translated(MemoViewer::kCreateMissingNote, {u"Ideas/Monday"});
    const std::u16string failed = platform::translated(MemoViewer::kCreateFailed);
    struct Row {
        const char* name;
        int answer;
        DocNode* created;
        std::vector<std::u16string> boxes;
        int moves;
    } rows[] = {
        {"OK: made and opened", platform::IDOK, made, {question}, 1},
        {"OK, but it cannot be made", platform::IDOK, nullptr, {question, failed}, 0},
        {"Cancel", platform::IDCANCEL, made, {question}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // This row's recorder takes the boxes instead of the fixture's, so index 0 is the question
        // of this row.
        platform::MessageBoxRecorder recorder;
        recorder.answer(row.answer);
        editor = FakeEditor();
        editor.made = row.created;
        document.history.clear();
        show(u"[[Ideas/Monday]]", shown);
        QPoint at = onLink(*link(0));
        press(at, at, 50);
        std::vector<std::u16string> texts;
        for (const auto& box : recorder.shown())
            texts.push_back(box.text);
        EXPECT_EQ(texts, row.boxes);
        EXPECT_EQ(recorder.shown()[0].caption, u"Warning");
        EXPECT_EQ(recorder.shown()[0].owner, viewer);
        // True when the question was answered with OK; in the Cancel row the editor must not be
        // called at all.
        bool asked = row.answer == platform::IDOK;
        EXPECT_EQ(editor.created, asked ? std::vector<std::u16string>{u"/Folder|Ideas/Monday"}
                                        : std::vector<std::u16string>{});
        EXPECT_EQ(editor.nexts, row.moves);
        // The history starts empty and the shown note is not put in, so its size counts just the
        // created note.
        EXPECT_EQ(document.history.size(), row.moves);
    }
}

// While the question waits, another program may delete the note shown, and the tree its node:
// the new note still goes into the folder the link leads from.
TEST_F(EditorViewerTest, AMissingLinkIsMadeBesideItsNoteWhateverGoesWhileTheQuestionWaits) {
    DocNode* shown = note("Folder/Note.txt");
    show(u"[[Ideas/Monday]]", shown);
    // Runs the action while the question is open and then answers OK. The parent is read from the
    // node before syncFolder destroys it; from then on shown must not be used.
    AnswerAfter answer(
        [&] {
            std::filesystem::remove(memo / "Folder/Note.txt");
            tree.syncFolder(shown->parent);
        },
        platform::IDOK);
    QPoint at = onLink(*link(0));
    press(at, at, 50);
    // Proves that the node really went while the question waited, without which the next check
    // would show little.
    ASSERT_EQ(note("Folder/Note.txt"), nullptr);
    EXPECT_EQ(editor.created, std::vector<std::u16string>{u"/Folder|Ideas/Monday"});
}

TEST_F(EditorViewerTest, SwipesMoveThroughTheHistory) {
    show(lines(5), note("Other.txt"));
    int width = viewer->textArea().width();
    // A left swipe starts near the right edge and a right swipe near the left one, which leaves
    // room inside the text area for half its width and more.
    QPoint from = viewer->textArea().topLeft() + QPoint(width - 5, 50);
    // Only a move of more than half the width counts: width / 2 does nothing, one pixel more turns
    // the page. A refused move is still one request, followed by the box that says why; a null box
    // means none may appear.
    struct Row {
        const char* name;
        int dx;
        bool canMove;
        int nexts, prevs;
        const platform::UserText* box;
    } rows[] = {
        {"left, more than half the width", -(width / 2 + 1), true, 1, 0, nullptr},
        {"left, half the width", -(width / 2), true, 0, 0, nullptr},
        {"left with no next note", -(width / 2 + 1), false, 1, 0, &MemoViewerOwner::kNoNextNote},
        {"right with no previous note", width / 2 + 1, false, 0, 1,
         &MemoViewerOwner::kNoPreviousNote},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::MessageBoxRecorder recorder;
        editor = FakeEditor();
        editor.canMove = row.canMove;
        QPoint start = row.dx < 0 ? from : viewer->textArea().topLeft() + QPoint(2, 50);
        press(start, start + QPoint(row.dx, 3), 200);
        EXPECT_EQ(editor.nexts, row.nexts);
        EXPECT_EQ(editor.prevs, row.prevs);
        ASSERT_EQ(recorder.shown().size(), row.box ? 1u : 0u);
        if (row.box) {
            EXPECT_EQ(recorder.shown()[0].text, platform::translated(*row.box));
            EXPECT_EQ(recorder.shown()[0].caption, u"Information");
        }
    }
}

TEST_F(EditorViewerTest, TheNewPageSlidesInAndTheArrivingPaintEndsTheAnimation) {
    defaults.settings.ChangeAnimation = 1;
    show(u"= Old =", note("Other.txt"));
    // The old page stays in the slot left behind while show() fills the other, so both can be
    // painted during the slide.
    document.switchSlot();
    show(u"== New ==", note("Folder/Note.txt"));
    const int w = kWidth;

    viewer->slideInFromRight();
    EXPECT_TRUE(editor.animating);
    EXPECT_TRUE(viewer->timerActive(res::IDT_SLIDE_FROM_RIGHT));
    // The new page waits just outside the text area, with a gap of 10 pixels.
    EXPECT_EQ(viewer->slide().offset, viewer->textArea().width() + 10);
    viewer->onTimer(res::IDT_SLIDE_FROM_RIGHT);
    // One tick moves the old page by a quarter of the width, -240 / 4 = -60. The new page follows
    // at -60 + 240 + 10 = 190.
    EXPECT_EQ(viewer->slide().progress, -w / 4) << "the old page moves a quarter to the left";
    int newAt = viewer->slide().offset;
    EXPECT_EQ(newAt, -w / 4 + w + 10);

    // Both pages are painted, the old heading band on the left and the new one on its right.
    QImage both = viewer->grab().toImage();
    QPoint origin = viewer->textArea().topLeft();
    QColor oldBand = both.pixelColor(origin + QPoint(20, 3));
    QColor newBand = both.pixelColor(origin + QPoint(newAt + 20, 3));
    // The two heading levels have bands of different blue, so one pixel is enough to tell which
    // page was painted there.
    EXPECT_EQ(oldBand, QColor(0, 0, 0x77));
    EXPECT_EQ(newBand, QColor(0, 0, 0x99));
    EXPECT_TRUE(editor.animating);

    // Taps on links and swipes are ignored while it slides.
    QPoint at = origin + QPoint(5, 50);
    // A swipe across the whole width, which would turn the page if nothing were sliding.
    press(at, at + QPoint(-w, 0), 100);
    EXPECT_EQ(editor.nexts, 0);

    for (int i = 0; i < 100 && viewer->slide().offset != 0; ++i)
        viewer->onTimer(res::IDT_SLIDE_FROM_RIGHT);
    ASSERT_EQ(viewer->slide().offset, 0);
    // Reaching offset 0 is not the end in itself: the paint at that offset clears the owner's
    // flag, resets the progress and stops the timer.
    paint(viewer);
    EXPECT_FALSE(editor.animating);
    EXPECT_EQ(viewer->slide().progress, 0);
    EXPECT_FALSE(viewer->timerActive(res::IDT_SLIDE_FROM_RIGHT));
    QImage arrived = viewer->grab().toImage();
    EXPECT_EQ(arrived.pixelColor(origin + QPoint(20, 3)), QColor(0, 0, 0x99));
}

TEST_F(EditorViewerTest, WithoutTheAnimationSettingTheOldPageIsNeverPainted) {
    // The old page is a heading with a coloured band and the new one plain text, so a band colour
    // at the sampled point would have to come from the old page.
    defaults.settings.ChangeAnimation = 0;
    show(u"= Old =", note("Other.txt"));
    document.switchSlot();
    show(u"plain", note("Folder/Note.txt"));
    viewer->slideInFromLeft();
    viewer->onTimer(res::IDT_SLIDE_FROM_LEFT);
    QImage image = viewer->grab().toImage();
    QPoint origin = viewer->textArea().topLeft();
    int oldAt = viewer->slide().progress;
    EXPECT_EQ(image.pixelColor(origin + QPoint(oldAt + 20, 3)), QColor(Qt::white));
}

// A slide normally ends with the paint of the arrived page. A hidden widget gets no paints, so
// hiding has to end it, or the editor would stay in its animating state.
TEST_F(EditorViewerTest, HidingTheViewerEndsAnAnimationNoPaintWouldEnd) {
    show(u"text", note("Other.txt"));
    viewer->slideInFromLeft();
    ASSERT_TRUE(editor.animating);
    viewer->hide();
    EXPECT_FALSE(editor.animating);
    EXPECT_FALSE(viewer->timerActive(res::IDT_SLIDE_FROM_LEFT));
}

// The first click of a double click on the preview opens the note, which brings the editor's
// viewer up in the same place; the second press lands there and must not follow a link.
TEST_F(MemoViewerTest, TheSecondPressOfADoubleClickOnThePreviewIsNoTapOfTheEditorsViewer) {
    MemoViewer* editorViewer = makeViewer();
    editorViewer->setEditorView(editor);
    editorViewer->hide();
    DocNode* shown = note("Folder/Note.txt");
    show(u"[[Linked.txt]]", shown);
    // Runs when the preview's tap opens the note and swaps the viewers, so the second press meets
    // the editor's viewer at the same point.
    shell.whenOpened = [&](DocNode*) {
        viewer->hide();
        editorViewer->show();
        editorViewer->refresh();
        paint(editorViewer);
    };
    QPoint at = onLink(*link(0));
    press(at, at, 80);
    ASSERT_EQ(shell.opened.size(), 1u);
    ASSERT_TRUE(editorViewer->isVisible());

    // Qt reports the second press of a double click as its own event type. It is sent straight to
    // the viewer now on screen, which never saw the first press.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, editorViewer->mapToGlobal(at),
                       Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(editorViewer, &second);
    // 60 ms on the link would pass as a tap, so what keeps the link from being followed is how the
    // press began.
    advance(60);
    QTest::mouseRelease(editorViewer, Qt::LeftButton, {}, at);
    EXPECT_EQ(editor.nexts, 0);
    EXPECT_EQ(link(0)->pressed, 0);

    // A double click that starts on the editor's viewer is its own: the second press taps.
    QTest::mousePress(editorViewer, Qt::LeftButton, {}, at);
    QTest::mouseRelease(editorViewer, Qt::LeftButton, {}, at);
    EXPECT_EQ(editor.nexts, 1);
}

// Run under ASan this also shows that nothing looks at the destroyed nodes.
TEST_F(EditorViewerTest, DestroyedNotesLeaveTheCurrentNoteAndTheLinks) {
    DocNode* shown = note("Folder/Note.txt");
    show(u"[[Linked.txt]] [[/Other.txt]]", shown);
    ASSERT_NE(link(0)->targetNode, nullptr);
    ASSERT_NE(link(1)->targetNode, nullptr);
    // Deleting one note clears only the links that led to it; the link to Linked.txt keeps its
    // node.
    tree.deleteDocument(note("Other.txt"));
    EXPECT_NE(link(0)->targetNode, nullptr);
    EXPECT_EQ(link(1)->targetNode, nullptr);

    tree.scanFolder(tree.root()); // a rescan: every node is made anew
    EXPECT_EQ(viewer->currentNote(), nullptr);
    // Linked.txt is still on disk, but its old node is gone and the parsed link is not bound to
    // the new one. A tap therefore treats it as missing and asks; Cancel ends it there.
    EXPECT_EQ(link(0)->targetNode, nullptr);
    boxes.answer(platform::IDCANCEL);
    QPoint at = onLink(*link(0));
    press(at, at, 50);
    EXPECT_EQ(editor.nexts, 0);
    ASSERT_EQ(boxes.shown().size(), 1u) << "a link whose note went is a missing link";
}

TEST_F(MemoViewerTest, ATapOnThePreviewOfADeletedNoteOpensNothing) {
    DocNode* shown = note("Other.txt");
    show(u"text", shown);
    // Deleting the note clears the viewer's current note, so the tap below, quick and without
    // movement, has nothing to open.
    tree.deleteDocument(shown);
    EXPECT_EQ(viewer->currentNote(), nullptr);
    QPoint at = viewer->textArea().center();
    press(at, at, 50);
    EXPECT_TRUE(shell.opened.empty());
}

} // namespace
