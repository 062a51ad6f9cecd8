// The editor's costs on a note as long as a slot allows: putting it into the box and reading it
// back, Enter at its end with the list marker aid, and find next that runs through the whole
// note without a hit. Each is measured beside the same work in a bare plain text editor on the same
// text, so the figure shows what our text model and aids add.
#include "../viewer/SampleNote.h"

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
void BM_PutNoteInAndReadItBack(benchmark::State& state) {
    Config config = aidsOn();
    EditBox box(config);
    std::u16string note = listNote();
    for (auto _ : state) {
        box.setText(note);
        benchmark::DoNotOptimize(box.text());
    }
}
BENCHMARK(BM_PutNoteInAndReadItBack)->Unit(benchmark::kMillisecond);

void BM_PlainTextEditorInAndOut(benchmark::State& state) {
    QPlainTextEdit box;
    QString note = platform::toQString(listNote());
    for (auto _ : state) {
        box.setPlainText(note);
        benchmark::DoNotOptimize(box.document()->toRawText());
    }
}
BENCHMARK(BM_PlainTextEditorInAndOut)->Unit(benchmark::kMillisecond);

// Enter at the end, then (untimed) Undo back to the same text.
void enterAtEnd(benchmark::State& state, QPlainTextEdit& box) {
    box.resize(480, 640);
    box.show();
    caretToEnd(box);
    QApplication::processEvents();
    for (auto _ : state) {
        pressEnter(box);
        state.PauseTiming();
        box.undo();
        caretToEnd(box);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_EnterWithListAid(benchmark::State& state) {
    Config config = aidsOn();
    EditBox box(config);
    box.setText(listNote());
    enterAtEnd(state, box);
    if (!box.text().ends_with(u"* item"))
        state.SkipWithError("the aid's insertion was not undone");
}
BENCHMARK(BM_EnterWithListAid)->Unit(benchmark::kMicrosecond);

void BM_EnterInPlainTextEditor(benchmark::State& state) {
    QPlainTextEdit box;
    box.setPlainText(platform::toQString(listNote()));
    enterAtEnd(state, box);
}
BENCHMARK(BM_EnterInPlainTextEditor)->Unit(benchmark::kMicrosecond);

// From the start to the end of the note, then Cancel at the wrap prompt.
void BM_FindNextNoHit(benchmark::State& state) {
    Config config = aidsOn();
    EditBox box(config);
    box.setText(listNote());
    NoteFinder finder(box, nullptr);
    platform::MessageBoxRecorder prompts;
    for (auto _ : state) {
        prompts.answer(platform::IDCANCEL);
        benchmark::DoNotOptimize(finder.findNext(kAbsent));
    }
}
BENCHMARK(BM_FindNextNoHit)->Unit(benchmark::kMicrosecond);

void BM_FindInPlainTextDocument(benchmark::State& state) {
    QTextDocument document;
    document.setPlainText(platform::toQString(listNote()));
    QString absent = platform::toQString(kAbsent);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            document.find(absent, QTextCursor(&document), QTextDocument::FindCaseSensitively));
}
BENCHMARK(BM_FindInPlainTextDocument)->Unit(benchmark::kMicrosecond);

} // namespace
