// The texts the handheld gave in Korean, each met where the user meets it: a message box, the
// preview's line, a dialog's caption. Under Korean every one comes back exactly as the handheld
// had it (the point of the table: nothing lost or changed on the way into the catalogue), with
// the captions it gave in English still in English; under English none holds Hangul.
#include "ProgramSetup.h"
#include "ScopedEnvironment.h"

#include "browser/FindBar.h"
#include "notefile/NoteFile.h"
#include "notefile/NoteLimits.h"
#include "notefile/PasswordBuffer.h"
#include "notefile/PasswordDialog.h"
#include "platform/TemplateDialog.h"
#include "platform/Translations.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "viewer/MemoViewer.h"
#include "viewer/WikiLink.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Only an upper limit: the wait in browserSearch ends as soon as a box is recorded, so the full
// five seconds are spent only when no question comes.
constexpr int kSearchWaitMs = 5000;

// What a row compares. A field stays empty where there is nothing to compare: a preview line has
// no caption, and the About row gives no text.
struct Shown {
    std::u16string caption;
    std::u16string text;
};

// The last message box, or the document's line when no box was shown.
Shown lastBox(const ProgramSetup& s) {
    if (s.boxes.shown().empty())
        return {u"(no box)", {}};
    return {s.boxes.shown().back().caption, s.boxes.shown().back().text};
}

// Copies the view into a string of its own, so the result does not depend on the document staying
// unchanged. The caption is left empty, as it is in the rows that expect a preview line.
Shown previewLine(const ProgramSetup& s) {
    return {{}, std::u16string(s.program.document.textView())};
}

// Runs `steps` on the modal dialog that `open` brings up, then closes it if still open.
void onModal(const std::function<void()>& open,
             const std::function<void(platform::TemplateDialog&)>& steps) {
    // Queued before open() because open() blocks in the dialog's own event loop. That loop
    // delivers the shot, while the arguments captured by reference are still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<platform::TemplateDialog*>(QApplication::activeModalWidget());
        // Inside a lambda a failed ASSERT leaves only the lambda, not the test. It keeps a null
        // dialog from reaching steps.
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
        // The steps may have closed the dialog already, for instance through its OK. One that is
        // still up is rejected here, since open() would otherwise not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
}

// Starts the program itself, so a row must have its files written and its prompt answers queued
// before calling this.
void selectInTree(ProgramSetup& s, const std::string& relative) {
    s.start();
    FolderBrowser& tree = *s.program.browser.folderTree();
    tree.selectItem(tree.itemOf(s.node(relative)));
}

// The password is "pw"; the rows rely on it when they answer "not it" as the wrong one. A failed
// ASSERT here returns from this helper only, and the row goes on.
void writeEncrypted(ProgramSetup& s, const std::string& relative) {
    ASSERT_EQ(writeNote(s.path(relative), u"secret", u"pw"), NOTE_OK);
}

// Opens the options dialog, runs act on it and returns one of the recorded boxes, counted from 0
// in the order shown. With pressOk, box 0 is the question and box 1 the message after the Yes.
Shown optionsBox(ProgramSetup& s, int box,
                 const std::function<void(platform::TemplateDialog&)>& act) {
    s.start();
    // Set before the dialog opens, because the boxes come up while act is still running. Yes is
    // what carries the save on to its second message.
    s.boxes.answer(platform::IDYES);
    onModal([&] { s.window.onCommand(res::BROWSER_OPTION); }, act);
    if (int(s.boxes.shown().size()) <= box)
        return {u"(no box)", {}};
    return {s.boxes.shown()[size_t(box)].caption, s.boxes.shown()[size_t(box)].text};
}

// The check box belongs to a page that is itself a TemplateDialog inside the options dialog, so
// the page is found by its template id first. A click goes through the button's signals as a
// user's would; setting the state would not emit clicked.
void tickGlyphCache(platform::TemplateDialog& dialog) {
    for (auto* page : dialog.findChildren<platform::TemplateDialog*>()) {
        if (page->templateId() == res::IDD_OPTIONS_ETC)
            page->control<QCheckBox>(res::IDC_GLYPH_CACHE)->click();
    }
}

// Sends the OK command through the dialog's signal, without looking for a button. If the dialog is
// still visible afterwards, onModal closes it.
void pressOk(platform::TemplateDialog& dialog) {
    emit dialog.command(res::IDOK);
}

// A tap on the first link of the note the editor shows rendered.
void tapFirstLink(ProgramSetup& s) {
    MemoViewer* viewer = s.editor().viewer();
    // The result is dereferenced at once, so callers must have opened a note whose text holds a
    // link.
    const WikiLink& link = *s.program.document.firstLink();
    // The middle of the link, taken from document to widget coordinates: add the text area's
    // corner, subtract the scroll position. A link spanning 10 to 50 across and 20 to 36 down, in
    // an area starting at (4, 4) and unscrolled, is tapped at (34, 32).
    const QPoint at = viewer->textArea().topLeft() +
                      QPoint((link.left + link.right) / 2,
                             (link.top + link.bottom) / 2 - viewer->scrollState().position);
    QTest::mousePress(viewer, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, at);
}

// Runs the find of the browser (its bar holding `text`) one way and waits for its question.
Shown browserSearch(ProgramSetup& s, uint16_t command) {
    // The text does not contain "absent", so the search has to run out of matches and ask.
    s.dir.write("memo/a.txt", "nothing here");
    s.start();
    // Cancel ends the search at its question; agreeing would send it round again.
    s.boxes.answer(platform::IDCANCEL);
    WikiModeBrowser& browser = s.program.browser;
    browser.onCommand(res::BROWSER_FIND_FIND);
    browser.findBar()->textBox()->setText(QStringLiteral("absent"));
    browser.onCommand(command);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.boxes.shown().empty(); }, kSearchWaitMs));
    return lastBox(s);
}

// The same search inside an open note, with the commands sent through the window. The box is read
// right after onCommand, without the wait of browserSearch, so the question must be up and
// answered before that call returns.
Shown editorSearch(ProgramSetup& s, uint16_t command) {
    s.dir.write("memo/a.txt", "nothing here");
    s.start();
    s.open("a.txt", true);
    s.boxes.answer(platform::IDCANCEL);
    s.window.onCommand(res::EDITOR_FIND_FIND);
    s.editor().findBar()->textBox()->setText(QStringLiteral("absent"));
    s.window.onCommand(command);
    return lastBox(s);
}

// One text and the way to reach it. The function gets a program not yet started and calls start()
// itself, directly or through a helper, so it can prepare files and settings first. The expected
// strings are the Korean ones; the English test uses only whether they are empty.
struct Row {
    const char* name;
    std::u16string caption; // empty for a preview line
    std::u16string text;
    std::function<Shown(ProgramSetup&)> show;
};

// Built anew on each call rather than kept as a constant, so Config::defaultDir() is evaluated
// after the fixture has set its environment variables.
std::vector<Row> rows() {
    return {
        {"the last note is gone at start", u"경고",
         u"이전 실행 시 읽었던 파일이 삭제되었거나 접근 가능한 경로가 아닙니다.",
         [](ProgramSetup& s) {
             // Both settings go in before start(), which acts on them. The named file is never
             // written, so the path leads nowhere.
             s.program.config.OpenOnExecute = 1;
             s.program.config.LastFilename = s.path("gone.txt");
             s.start();
             return lastBox(s);
         }},
        {"the memo root is missing", u"Warning",
         u"지정한 폴더를 찾을 수 없거나 문제가 있습니다.\n최상위 폴더를 " + Config::defaultDir() +
             u"로 변경합니다.",
         [](ProgramSetup& s) {
             s.program.config.DefaultDir = s.path("missing");
             s.start();
             // Takes the first box, not the last, so that a later one from the same start cannot
             // hide the warning about the folder.
             return s.boxes.shown().empty()
                        ? lastBox(s)
                        : Shown{s.boxes.shown()[0].caption, s.boxes.shown()[0].text};
         }},
        {"the About box", u"Quorvane 정보", u"",
         [](ProgramSetup& s) {
             s.start();
             QString caption;
             // The About box is a dialog, not a recorded message box, so its title is copied out
             // while it is still open.
             onModal([&] { s.window.onCommand(res::IDM_MAIN_ABOUT); },
                     [&](platform::TemplateDialog& about) { caption = about.windowTitle(); });
             return Shown{caption.toStdU16String(), {}};
         }},
        {"opening a note too large", u"Error", u"파일이 너무 커서 읽을 수 없습니다.",
         [](ProgramSetup& s) {
             // One byte over the limit, the smallest size that must be refused.
             s.dir.write("memo/big.txt", std::string(kNoteMaxBytes + 1, 'b'));
             s.start();
             s.open("big.txt");
             return lastBox(s);
         }},
        {"opening a note that is gone", u"Error", u"읽을 수 있는 파일이 아닙니다.",
         [](ProgramSetup& s) {
             s.dir.write("memo/gone.txt", "gone");
             s.start();
             // Removed only after start(), so the note was there when the program started and is
             // missing when it is opened.
             fs::remove(s.memo / "gone.txt");
             s.open("gone.txt");
             return lastBox(s);
         }},
        {"opening with a wrong password", u"Warning",
         u"입력된 암호가 잘못되었습니다. 다시 입력해 주십시오.",
         [](ProgramSetup& s) {
             writeEncrypted(s, "locked.txt");
             s.start();
             s.prompt.answers = {u"not it"};
             s.open("locked.txt");
             return lastBox(s);
         }},
        {"opening with the prompt cancelled", u"",
         u"=== 암호화된 파일입니다. 비밀번호를 입력해 주십시오. ===",
         [](ProgramSetup& s) {
             writeEncrypted(s, "locked.txt");
             s.start();
             // An empty optional stands for a cancelled prompt. The outcome is read from the
             // document's line, not from a box.
             s.prompt.answers = {std::nullopt};
             s.open("locked.txt");
             return previewLine(s);
         }},
        {"the preview of a note too large", u"", u"=== 파일이 너무 커서 읽을 수 없습니다. ===",
         [](ProgramSetup& s) {
             s.dir.write("memo/big.txt", std::string(kNoteMaxBytes + 1, 'b'));
             selectInTree(s, "big.txt");
             return previewLine(s);
         }},
        {"the preview with a wrong password", u"", u"=== 입력된 암호가 잘못되었습니다. ===",
         [](ProgramSetup& s) {
             writeEncrypted(s, "locked.txt");
             // Queued before selectInTree, which starts the program and selects the note in one
             // call.
             s.prompt.answers = {u"not it"};
             selectInTree(s, "locked.txt");
             return previewLine(s);
         }},
        {"the preview with the prompt cancelled", u"", u"=== 암호화된 파일입니다. ===",
         [](ProgramSetup& s) {
             writeEncrypted(s, "locked.txt");
             s.prompt.answers = {std::nullopt};
             selectInTree(s, "locked.txt");
             return previewLine(s);
         }},
        {"the preview of what is no note", u"", u"=== 읽을 수 있는 파일이 아닙니다. ===",
         [](ProgramSetup& s) {
             // A link whose target is never made: the folder has an entry with a note's name, but
             // there is nothing behind it to read.
             fs::create_symlink(s.memo / "nowhere", s.memo / "x.txt");
             selectInTree(s, "x.txt");
             return previewLine(s);
         }},
        {"ticking Optimize font cache", u"Information",
         u"레지스트리를 수정합니다. 문제가 발생할 경우 옵션을 해제해 주십시오.",
         [](ProgramSetup& s) { return optionsBox(s, 0, tickGlyphCache); }},
        {"the options' question", u"Configuration", u"저장합니까?",
         [](ProgramSetup& s) { return optionsBox(s, 0, pressOk); }},
        {"the options saved", u"Configuration", u"설정이 저장되었습니다.\n다음 실행에 반영됩니다.",
         [](ProgramSetup& s) { return optionsBox(s, 1, pressOk); }},
        {"a new password typed twice unlike", u"Warning",
         u"입력된 암호가 다릅니다. 다시 입력해 주십시오.",
         [](ProgramSetup& s) {
             PasswordBuffer entered;
             PasswordDialog dialog(PasswordPrompt::Form::Set, &s.window);
             // The dialog is built and run directly, without a note. Its OK is clicked with two
             // unlike entries, which brings up the warning; onModal then ends the dialog if it has
             // stayed open.
             onModal([&] { dialog.exec(entered); },
                     [](platform::TemplateDialog& d) {
                         d.control<QLineEdit>(res::IDC_PASSWORD)->setText("one");
                         d.control<QLineEdit>(res::IDC_PASSWORD_CONFIRM)->setText("two");
                         d.control<QPushButton>(res::IDOK)->click();
                     });
             return lastBox(s);
         }},
        {"a tapped link names no note", u"Warning",
         u"연결된 문서가 없습니다. 새 문서를 작성하시겠습니까?",
         [](ProgramSetup& s) {
             s.dir.write("memo/a.txt", "[[Missing]]");
             s.start();
             s.open("a.txt");
             s.boxes.answer(platform::IDCANCEL);
             tapFirstLink(s);
             return lastBox(s);
         }},
        {"the linked note cannot be made", u"Error", u"문서 생성에 실패했습니다.",
         [](ProgramSetup& s) {
             // No file system takes a name this long.
             s.dir.write("memo/a.txt", "[[" + std::string(300, 'n') + "]]");
             s.start();
             s.open("a.txt");
             // OK agrees to make the note, so the attempt is really made and the last box is its
             // failure, not the question before it.
             s.boxes.answer(platform::IDOK);
             tapFirstLink(s);
             return lastBox(s);
         }},
        {"no next note", u"Information", u"다음 문서가 없습니다.",
         [](ProgramSetup& s) {
             s.dir.write("memo/a.txt", "a");
             s.start();
             // The folder holds a single note, so there is nothing to move on to.
             s.open("a.txt");
             s.window.onCommand(res::EDITOR_FILE_NEXTDOC);
             return lastBox(s);
         }},
        {"no previous note", u"Information", u"이전 문서가 없습니다.",
         [](ProgramSetup& s) {
             s.dir.write("memo/a.txt", "a");
             s.start();
             s.open("a.txt");
             s.window.onCommand(res::EDITOR_FILE_PREVDOC);
             return lastBox(s);
         }},
        {"deleting the memo root", u"경고", u"최상위 폴더는 삭제할 수 없습니다.",
         [](ProgramSetup& s) {
             s.start();
             s.program.browser.folderTree()->selectItem(s.program.browser.folderTree()->rootItem());
             s.program.browser.onCommand(res::BROWSER_EDIT_DELETE);
             return lastBox(s);
         }},
        {"deleting a note", u"확인", u"정말 삭제하시겠습니까?",
         [](ProgramSetup& s) {
             s.dir.write("memo/a.txt", "a");
             // Cancel is set before the command, because the question comes up while the command
             // runs.
             s.boxes.answer(platform::IDCANCEL);
             selectInTree(s, "a.txt");
             s.program.browser.onCommand(res::BROWSER_EDIT_DELETE);
             return lastBox(s);
         }},
        {"the browser's search at the end", u"Search",
         u"검색이 완료되었습니다. 처음부터 다시 찾으시겠습니까?",
         [](ProgramSetup& s) { return browserSearch(s, res::BROWSER_FIND_NEXT); }},
        {"the browser's search at the start", u"Search",
         u"검색이 완료되었습니다. 마지막부터 다시 찾으시겠습니까?",
         [](ProgramSetup& s) { return browserSearch(s, res::BROWSER_FIND_PREV); }},
        {"the editor's search at the end", u"Search",
         u"검색이 완료되었습니다. 처음부터 다시 찾으시겠습니까?",
         [](ProgramSetup& s) { return editorSearch(s, res::EDITOR_FIND_NEXT); }},
        {"the editor's search at the start", u"Search",
         u"검색이 완료되었습니다. 마지막부터 다시 찾으시겠습니까?",
         [](ProgramSetup& s) { return editorSearch(s, res::EDITOR_FIND_PREV); }},
        {"closing unsaved edits", u"Warning", u"저장하지 않았습니다. 저장하고 닫습니까?",
         [](ProgramSetup& s) {
             s.dir.write("memo/a.txt", "a");
             s.start();
             s.open("a.txt", true);
             // The typed letter leaves the note with unsaved edits, which is what makes closing
             // ask.
             s.type("x");
             s.boxes.answer(platform::IDCANCEL);
             s.window.onCommand(res::EDITOR_FILE_CLOSE);
             return lastBox(s);
         }},
        {"decrypting with a wrong password", u"Warning",
         u"비밀번호가 틀렸습니다. 암호를 해제하지 않습니다.",
         [](ProgramSetup& s) {
             writeEncrypted(s, "locked.txt");
             s.start();
             // Taken in order: the first answer opens the note, the second is the one the decrypt
             // command gets.
             s.prompt.answers = {u"pw", u"not it"};
             s.open("locked.txt", true);
             s.window.onCommand(res::EDITOR_FILE_DECRYPT);
             return lastBox(s);
         }},
    };
}

// Looks for syllables (AC00 to D7A3), Jamo (1100 to 11FF) and compatibility Jamo (3130 to 318F).
// For example U+ACBD, the first letter of the Korean warning caption, falls in the first range.
// These ranges lie below the surrogates, so testing single UTF-16 units is enough. An empty text
// gives false.
bool hasHangul(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
               (c >= 0x3130 && c <= 0x318F);
    });
}

// Every row runs in a program of its own, made after the language is chosen, as at start.
class KoreanTextsTest : public testing::Test {
protected:
    // Declared first because both variables below take their values from its path; members are
    // built in this order and destroyed in reverse.
    TempDir home;
    ScopedEnvironment homeVariable{"HOME", home.path().string()};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", (home / "config").string()};
};

TEST_F(KoreanTextsTest, UnderKoreanEachIsTheHandheldsTextExactly) {
    platform::Translations korean;
    // use() returns the language it settled on, so anything other than "ko" stops the test here.
    // The object is declared outside the loop and so covers all the rows.
    ASSERT_EQ(korean.use("ko"), "ko");
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        ProgramSetup s;
        const Shown shown = row.show(s);
        EXPECT_EQ(shown.caption, row.caption);
        EXPECT_EQ(shown.text, row.text);
    }
}

TEST_F(KoreanTextsTest, UnderEnglishNoneHoldsHangul) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        ProgramSetup s;
        const Shown shown = row.show(s);
        EXPECT_FALSE(hasHangul(shown.caption)) << platform::toUtf8(shown.caption);
        EXPECT_FALSE(hasHangul(shown.text)) << platform::toUtf8(shown.text);
        // An empty string holds no Hangul and would pass the checks above. Requiring emptiness to
        // match the Korean row catches a text that was lost, while still allowing the About row
        // its empty one.
        EXPECT_EQ(shown.caption.empty(), row.caption.empty());
        EXPECT_EQ(shown.text.empty(), row.text.empty());
    }
}

// The unsaved question's buttons: Yes and No under Korean, as Qt's own catalogue words them,
// and under English what each does.
TEST_F(KoreanTextsTest, TheUnsavedQuestionsButtonsFollowTheLanguage) {
    // Each call makes a new program, so the labels are worded in the language in force at that
    // moment. They are returned by value, since the recorder they come from goes away with the
    // program.
    auto labels = [] {
        ProgramSetup s;
        s.dir.write("memo/a.txt", "a");
        s.start();
        s.open("a.txt", true);
        s.type("x");
        s.boxes.answer(platform::IDCANCEL);
        s.window.onCommand(res::EDITOR_FILE_CLOSE);
        return s.boxes.shown().back().labels;
    };
    // Has to come before the Korean catalogue is put in force below; afterwards there would be no
    // English labels to compare.
    const platform::ButtonLabels english = labels();
    EXPECT_FALSE(hasHangul(english.yes));
    EXPECT_FALSE(hasHangul(english.no));
    EXPECT_NE(english.yes, english.no);
    platform::Translations korean;
    korean.use("ko");
    const platform::ButtonLabels inKorean = labels();
    // The expected word is asked of Qt with its own context and key while Korean is in force, so
    // the test does not repeat the wording.
    EXPECT_EQ(QString::fromStdU16String(inKorean.yes),
              QCoreApplication::translate("QPlatformTheme", "&Yes"));
    EXPECT_EQ(QString::fromStdU16String(inKorean.no),
              QCoreApplication::translate("QPlatformTheme", "&No"));
    // When a translation is missing, translate() returns the source text, and both sides above
    // could agree on "&Yes". This check rules that out.
    EXPECT_TRUE(hasHangul(inKorean.yes));
}

} // namespace
