// The editor's costs on a note as long as a slot allows: putting it into the box and reading it
// back, Enter at its end with the list marker aid, and find next that runs through the whole
// note without a hit. Each is measured beside the same work in a bare plain text editor on the
// same text, alternately in one benchmark (Pair.h), so the figure shows what our text model and
// aids add.
#include "../viewer/SampleNote.h"
#include "Pair.h"

#include "editor/EditBox.h"
#include "editor/NoteFinder.h"
#include "notefile/NoteLimits.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "settings/Config.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr char16_t kAbsent[] = u"zqxj absent";

// About 128 KiB of note whose last line is a list item, with room left for Enter and the
// marker it continues.
std::u16string listNote() {
    return SampleNote::make(kNoteMaxTextUnits - 16).wiki + u"\r\n* item";
}

Config aidsOn() {
    Config config;
    config.AutoListNumbering = 1;
    config.AutoCloseTag = 1;
    return config;
}

void pressEnter(QPlainTextEdit& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&box, &press);
}

void caretToEnd(QPlainTextEdit& box) {
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    box.setTextCursor(cursor);
}

// Our box takes the text with CR LF line ends and gives it back the same way.
void BM_PutNoteInAndReadItBack_VsPlainTextEditor(benchmark::State& state) {
    Config config = aidsOn();
    EditBox box(config);
    const std::u16string note = listNote();
    QPlainTextEdit plain;
    const QString plainNote = platform::toQString(note);
    comparePair(state,
                inProcess("ours",
                          [&] {
                              box.setText(note);
                              benchmark::DoNotOptimize(box.text());
                          }),
                {inProcess("plain", [&] {
                    plain.setPlainText(plainNote);
                    benchmark::DoNotOptimize(plain.document()->toRawText());
                })});
}
BENCHMARK(BM_PutNoteInAndReadItBack_VsPlainTextEditor)->Apply(pairedRuns<20, 5>);

// Enter at the end of a shown box, then (untimed) Undo back to the same text.
Side enterAtEnd(std::string name, QPlainTextEdit& box) {
    box.resize(480, 640);
    box.show();
    return {std::move(name), [&box] {
                caretToEnd(box);
                QApplication::processEvents();
                Timing timing = timeInProcess([&] { pressEnter(box); });
                box.undo();
                QApplication::processEvents();
                return std::optional(timing);
            }};
}

void BM_EnterWithListAid_VsPlainTextEditor(benchmark::State& state) {
    Config config = aidsOn();
    EditBox box(config);
    box.setText(listNote());
    QPlainTextEdit plain;
    plain.setPlainText(platform::toQString(listNote()));
    comparePair(state, enterAtEnd("ours", box), {enterAtEnd("plain", plain)});
    if (!box.text().ends_with(u"* item"))
        state.SkipWithError("the aid's insertion was not undone");
}
BENCHMARK(BM_EnterWithListAid_VsPlainTextEditor)->Apply(pairedRuns<100, 5>);

// From the start to the end of the note, then Cancel at the wrap prompt; beside the plain text
// document's own find over the same text.
void BM_FindNextNoHit_VsPlainTextDocument(benchmark::State& state) {
    Config config = aidsOn();
    EditBox box(config);
    box.setText(listNote());
    NoteFinder finder(box, nullptr);
    platform::MessageBoxRecorder prompts;
    QTextDocument document;
    document.setPlainText(platform::toQString(listNote()));
    const QString absent = platform::toQString(kAbsent);
    comparePair(state,
                inProcess("ours",
                          [&] {
                              prompts.answer(platform::IDCANCEL);
                              benchmark::DoNotOptimize(finder.findNext(kAbsent));
                          }),
                {inProcess("plain", [&] {
                    benchmark::DoNotOptimize(document.find(absent, QTextCursor(&document),
                                                           QTextDocument::FindCaseSensitively));
                })});
}
BENCHMARK(BM_FindNextNoHit_VsPlainTextDocument)->Apply(pairedRuns<100, 5>);

} // namespace
