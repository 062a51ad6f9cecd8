// The editor mode's speed on notes as large as a note file may be (128 KiB, whose text still
// fits a slot), in the whole program (settings, tree, both modes, a shown 480 x 640 window):
// - opening a note in the editor until it is painted: read, password step, parse, edit box
//   filled, first paint; in the edit box, and rendered (where the edit box's text is parsed once
//   more and the viewer lays the note out). Beside them, on the same files in the same run: a
//   bare plain text editor of the same size reading the file and painting it, and the browser's
//   preview reading, parsing, laying out and painting it;
// - one keystroke in the middle of such a note, its change notification and the title
//   included, until painted, beside the same keystroke in a bare plain text editor;
// - Smart from the edit box to the rendered note until painted (text to the slot, parse,
//   layout, paint), beside the preview parsing, laying out and painting the same text.
#include "../viewer/SampleNote.h"
#include "TempDir.h"
#include "WidgetEvents.h"

#include "editor/EditBox.h"
#include "editor/WikiModeEditor.h"
#include "notefile/DocBuffer.h"
#include "notefile/NoteFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "resources/ResourceIds.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "store/DocTree.h"
#include "viewer/MemoViewer.h"
#include "viewer/WikiParser.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr QSize kWindowSize(480, 640);

// The bytes of the largest sample note whose file a note may be.
std::string largeNoteBytes() {
    for (size_t units = kNoteMaxTextUnits;; units -= 256) {
        std::string bytes = plainNoteBytes(SampleNote::make(units).wiki);
        if (bytes.size() <= kNoteMaxBytes)
            return bytes;
    }
}

// The program over a memo folder holding two such notes, its window shown.
class LargeNoteProgram {
public:
    LargeNoteProgram() {
        fs::create_directories(dir / "memo");
        bytes = largeNoteBytes();
        for (const char* name : names)
            std::ofstream(dir / "memo" / name, std::ios::binary) << bytes;
        program.config.load();
        program.config.DefaultDir = platform::fromUtf8((dir / "memo").string());
        window.resize(kWindowSize);
        window.onInit();
        window.show();
        processUntil([this] { return window.isVisible(); });
        for (size_t i = 0; i < names.size(); ++i)
            notes[i] = program.tree.findDocument(platform::fromUtf8(path(i)));
    }

    std::string path(size_t i) const { return (dir / "memo" / names[i]).string(); }

    // Opens the note and waits for the view it shows to be painted.
    bool openUntilPainted(size_t i, bool showEditBox) {
        PaintCount painted;
        EditBox& box = *program.editor.editBox();
        box.viewport()->installEventFilter(&painted);
        if (!window.onOpenFile(notes[i], showEditBox))
            return false;
        MemoViewer& viewer = *program.editor.viewer();
        if (showEditBox)
            processUntil([&] { return painted.count > 0; });
        else
            processUntil([&] { return viewer.layoutValid(program.document.slot()); });
        box.viewport()->removeEventFilter(&painted);
        return showEditBox ? painted.count > 0 : viewer.layoutValid(program.document.slot());
    }

    platform::MessageBoxRecorder boxes;
    TempDir dir;
    std::array<const char*, 2> names{"A.txt", "B.txt"};
    std::array<DocNode*, 2> notes{};
    std::string bytes;
    Program program{dir / "config"};
    MainWindow window{program};
};

// Each side of these comparisons is a benchmark of its own (the two need programs in different
// states), so the pairs interleave by their repetitions under
// --benchmark_enable_random_interleaving.
void interleaved(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

void interleavedMicroseconds(benchmark::internal::Benchmark* bench) {
    interleaved(bench);
    bench->Unit(benchmark::kMicrosecond);
}

void countNote(benchmark::State& state, const LargeNoteProgram& p) {
    state.counters["file_bytes"] = double(p.bytes.size());
}

// The bare plain text editor the editor's box is measured beside: shown, of the box's size (the
// box is laid out once the editor has been shown) and font.
bool likeTheEditBox(QPlainTextEdit& editor, LargeNoteProgram& p) {
    if (!p.openUntilPainted(0, true))
        return false;
    const EditBox& box = *p.program.editor.editBox();
    editor.resize(box.size());
    editor.setFont(box.font());
    editor.show();
    processUntil([&] { return editor.windowHandle() && editor.windowHandle()->isExposed(); });
    return editor.windowHandle()->isExposed();
}

// --- Opening ---------------------------------------------------------------------------------

void openLarge(benchmark::State& state, bool showEditBox) {
    LargeNoteProgram p;
    size_t next = 0;
    for (auto _ : state) {
        if (!p.openUntilPainted(next, showEditBox)) {
            state.SkipWithError("the note was not opened and painted");
            break;
        }
        next = 1 - next;
    }
    countNote(state, p);
}

void BM_OpenLargeNote_InEditBox(benchmark::State& state) {
    openLarge(state, true);
}
BENCHMARK(BM_OpenLargeNote_InEditBox)->Apply(interleaved);

void BM_OpenLargeNote_Rendered(benchmark::State& state) {
    openLarge(state, false);
}
BENCHMARK(BM_OpenLargeNote_Rendered)->Apply(interleaved);

// The floor under the edit box: a plain text editor of the editor's size reads the file's UTF-8
// and paints it.
void BM_PlainTextEditorOpensTheSameFile(benchmark::State& state) {
    LargeNoteProgram p;
    QPlainTextEdit editor;
    if (!likeTheEditBox(editor, p)) {
        state.SkipWithError("the plain text editor was not shown");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        PaintCount painted;
        editor.viewport()->installEventFilter(&painted);
        QFile file(QString::fromStdString(p.path(next)));
        file.open(QIODevice::ReadOnly);
        editor.setPlainText(QString::fromUtf8(file.readAll()));
        processUntil([&] { return painted.count > 0; });
        editor.viewport()->removeEventFilter(&painted);
        if (painted.count == 0)
            state.SkipWithError("the note was never painted");
        next = 1 - next;
    }
    countNote(state, p);
}
BENCHMARK(BM_PlainTextEditorOpensTheSameFile)->Apply(interleaved);

// The browser's way to show the same note: read into the current slot, parse, lay out, paint.
void BM_PreviewShowsTheSameFile(benchmark::State& state) {
    LargeNoteProgram p;
    MemoViewer& preview = *p.program.browser.preview();
    DocBuffer& document = p.program.document;
    size_t next = 0;
    for (auto _ : state) {
        p.program.browser.selectFile(platform::fromUtf8(p.path(next)));
        processUntil([&] { return preview.layoutValid(document.slot()); });
        next = 1 - next;
    }
    countNote(state, p);
}
BENCHMARK(BM_PreviewShowsTheSameFile)->Apply(interleaved);

// --- A keystroke -----------------------------------------------------------------------------

void typeKey(QWidget& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&box, &release);
}

// A key in the middle of the note until the box has painted it, then (untimed) Undo back to the
// same text.
void keystrokes(benchmark::State& state, QPlainTextEdit& box) {
    QTextCursor middle = box.textCursor();
    middle.setPosition(box.document()->characterCount() / 2);
    box.setTextCursor(middle);
    box.ensureCursorVisible();
    QApplication::processEvents();
    for (auto _ : state) {
        PaintCount painted;
        box.viewport()->installEventFilter(&painted);
        typeKey(box);
        processUntil([&] { return painted.count > 0; });
        box.viewport()->removeEventFilter(&painted);
        state.PauseTiming();
        if (painted.count == 0)
            state.SkipWithError("the keystroke was never painted");
        box.undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The title changes at the first keystroke and is set again, unchanged, at each one after.
void BM_KeystrokeInLargeNote(benchmark::State& state) {
    LargeNoteProgram p;
    if (!p.openUntilPainted(0, true)) {
        state.SkipWithError("the note did not open");
        return;
    }
    EditBox& box = *p.program.editor.editBox();
    keystrokes(state, box);
    if (!p.program.editor.modified())
        state.SkipWithError("the keystroke did not mark the note");
    countNote(state, p);
}
BENCHMARK(BM_KeystrokeInLargeNote)->Apply(interleavedMicroseconds);

void BM_KeystrokeInPlainTextEditor(benchmark::State& state) {
    LargeNoteProgram p;
    QPlainTextEdit editor;
    if (!likeTheEditBox(editor, p)) {
        state.SkipWithError("the plain text editor was not shown");
        return;
    }
    editor.setPlainText(QString::fromUtf8(p.bytes.data(), qsizetype(p.bytes.size())));
    QApplication::processEvents();
    keystrokes(state, editor);
    countNote(state, p);
}
BENCHMARK(BM_KeystrokeInPlainTextEditor)->Apply(interleavedMicroseconds);

// --- Smart -----------------------------------------------------------------------------------

// From the edit box to the rendered note until it is laid out and painted, then (untimed) back.
void BM_SmartOnLargeNote(benchmark::State& state) {
    LargeNoteProgram p;
    if (!p.openUntilPainted(0, true)) {
        state.SkipWithError("the note did not open");
        return;
    }
    WikiModeEditor& editor = p.program.editor;
    MemoViewer& viewer = *editor.viewer();
    DocBuffer& document = p.program.document;
    for (auto _ : state) {
        p.window.onCommand(res::EDITOR_SMART);
        processUntil([&] { return viewer.layoutValid(document.slot()); });
        state.PauseTiming();
        if (editor.shownView() != WikiModeEditor::WikiView)
            state.SkipWithError("Smart did not show the rendered note");
        p.window.onCommand(res::EDITOR_SMART);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    countNote(state, p);
}
BENCHMARK(BM_SmartOnLargeNote)->Apply(interleaved);

// The same text, already in the slot, parsed, laid out and painted by the browser's preview.
void BM_PreviewParsesAndPaintsTheSameText(benchmark::State& state) {
    LargeNoteProgram p;
    p.program.browser.selectFile(platform::fromUtf8(p.path(0)));
    MemoViewer& preview = *p.program.browser.preview();
    DocBuffer& document = p.program.document;
    for (auto _ : state) {
        parseDocument(document, p.program.fonts);
        preview.refresh();
        processUntil([&] { return preview.layoutValid(document.slot()); });
    }
    countNote(state, p);
}
BENCHMARK(BM_PreviewParsesAndPaintsTheSameText)->Apply(interleaved);

} // namespace
