/*
 * Translates between the marked notation and a box's real text, and feeds a box with keys and
 * input-method commits. setMarked takes the marks out, turns line ends into CR LF and sets the
 * selection; the test then acts on the box, and marked reads the result back into the notation.
 * Offsets are counted in CR LF units, so a marked text is written with plain "\n", while the
 * unmarked text before it must have CR LF already.
 */
#include "EditBoxFixture.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <cctype>

namespace {

constexpr char16_t kCaret = u'^';
constexpr char16_t kSelectionStart = u'‹';
constexpr char16_t kSelectionEnd = u'›';

void replaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    // Steps past what was just put in: "\n" becomes "\r\n", and a search from the same place would
    // find that new "\n" again without end.
    for (size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The box's text with the caret or selection marked, its line ends as the box holds them.
std::u16string markedWithCrLf(const EditBox& box) {
    std::u16string text = box.text();
    EditControl::Selection selection = box.selection();
    if (selection.empty()) {
        text.insert(selection.start, 1, kCaret);
    } else {
        // The end mark goes in first, since a mark at the start would shift the end offset by one.
        text.insert(selection.end, 1, kSelectionEnd);
        text.insert(selection.start, 1, kSelectionStart);
    }
    return text;
}

} // namespace

EditBoxFixture::EditBoxFixture() {
    config.AutoListNumbering = 1;
    config.AutoCloseTag = 1;
    config.ScrollInterval = 33;
    box.resize(320, 240);
    box.show();
}

EditBoxFixture::~EditBoxFixture() {
    // The active popup is application-wide, so one left open would be seen by the next test.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

std::u16string EditBoxFixture::crlf(std::u16string_view text) {
    std::u16string out(text);
    replaceAll(out, u"\n", u"\r\n");
    return out;
}

EditBoxFixture::Marked EditBoxFixture::unmark(std::u16string_view marked) {
    Marked out;
    size_t start = std::u16string::npos;
    size_t end = std::u16string::npos;
    // Offsets are those in the text without its marks: "a\nb‹c›" gives "a\r\nbc" and the selection
    // {4, 5}. With no mark the caret is at the end.
    for (char16_t c : crlf(marked)) {
        if (c == kCaret || c == kSelectionStart)
            start = out.text.size();
        else if (c == kSelectionEnd)
            end = out.text.size();
        else
            out.text += c;
    }
    if (start == std::u16string::npos)
        start = out.text.size();
    if (end == std::u16string::npos)
        end = start;
    out.selection = {start, end};
    return out;
}

std::u16string EditBoxFixture::mark(const EditBox& box) {
    std::u16string text = markedWithCrLf(box);
    replaceAll(text, u"\r\n", u"\n");
    return text;
}

void EditBoxFixture::setMarked(std::u16string_view marked, std::u16string_view before) {
    Marked m = unmark(marked);
    box.setText(std::u16string(before) + m.text);
    box.setSelection(before.size() + m.selection.start, before.size() + m.selection.end);
}

std::u16string EditBoxFixture::marked(std::u16string_view before) const {
    EXPECT_EQ(box.text().substr(0, before.size()), before) << "the text before the marked part";
    std::u16string text = markedWithCrLf(box);
    // A selection that starts inside the leading text stays visible: only what precedes its mark
    // is dropped.
    text.erase(0, std::min(before.size(), box.selection().start));
    replaceAll(text, u"\r\n", u"\n");
    return text;
}

void EditBoxFixture::type(std::u16string_view keys) {
    for (char16_t key : keys) {
        if (key == u'\n')
            QTest::keyClick(&box, Qt::Key_Return);
        else
            QTest::keyClicks(&box, QString(QChar(key)));
    }
}

void EditBoxFixture::commit(std::u16string_view text) {
    for (char16_t c : text) {
        QInputMethodEvent event;
        event.setCommitString(QString(QChar(c)));
        QApplication::sendEvent(&box, &event);
    }
}

std::string EditBoxFixture::caseName(const char* name) {
    std::string out;
    // isalnum is undefined for negative values, hence the cast.
    for (const char* c = name; *c; ++c)
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out;
}

std::u16string EditBoxFixture::farFiller() {
    std::u16string filler;
    while (filler.size() < 100000)
        filler += u"..........................................\r\n";
    return filler;
}
