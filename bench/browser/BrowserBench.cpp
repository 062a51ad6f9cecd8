// The browser mode's speed:
// - the start to a usable window (tree filled, root expanded and selected, first paint done)
//   over 100,000 notes in 2,000 folders: the program's start as a whole process beside a bare
//   Qt program that shows the same tree in a QTreeWidget (BareTreeProbe.cpp), both spawned and
//   waited for, teardown included; and alone, the same start inside this process and the refill
//   of the tree pane;
// - one 10-pixel scroll step of a 480 x 640 preview, which repaints the band that comes into
//   view, at two note lengths, beside a repaint of the whole preview;
// - selecting a note of nearly 128 KiB until its preview is painted, and the parts of that:
//   reading, parsing, and the first paint (layout and drawing).
#include "BenchBrowser.h"
#include "LargeMemo.h"
#include "Pair.h"
#include "RecordingShell.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "viewer/SampleNote.h"

#include "browser/FolderBrowser.h"
#include "browser/WikiModeBrowser.h"
#include "notefile/DocBuffer.h"
#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "store/DocTree.h"
#include "viewer/FontSet.h"
#include "viewer/MemoViewer.h"
#include "viewer/ViewerScroll.h"
#include "viewer/WikiParser.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 96;

bool exposed(QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed();
}

const LargeMemo& emptyNotes() {
    static LargeMemo memo([](int) { return std::string(); });
    return memo;
}

void BM_StartToUsableWindow_VsBareTreeWidget_Process(benchmark::State& state) {
    const LargeMemo& memo = emptyNotes();
    comparePair(state, wholeProcess("quorvane", {QV_STARTUP_PROBE, memo.config().string()}),
                {wholeProcess("bare_tree", {QV_BARE_TREE_PROBE, memo.memo().string()})});
}
BENCHMARK(BM_StartToUsableWindow_VsBareTreeWidget_Process)->Apply(pairedRuns<5, 3>);

// The same start inside this process: settings, scan, both modes, fonts, the window shown and
// the tree painted, then everything taken down.
void BM_StartToUsableWindow_InProcess(benchmark::State& state) {
    const LargeMemo& memo = emptyNotes();
    for (auto _ : state) {
        Program program{memo.config()};
        MainWindow window(program);
        program.config.load();
        window.onInit();
        PaintCount painted;
        program.browser.folderTree()->viewport()->installEventFilter(&painted);
        window.show();
        processUntil([&] { return painted.count > 0; });
        if (painted.count == 0)
            state.SkipWithError("the tree never painted");
    }
}
BENCHMARK(BM_StartToUsableWindow_InProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Deleting every item of the tree pane and making them again from the nodes.
void BM_FillFolderTree(benchmark::State& state) {
    BenchBrowser b(emptyNotes().memo());
    for (auto _ : state)
        b.browser.folderTree()->fill();
    int items = 0;
    for (QTreeWidgetItemIterator it(b.browser.folderTree()); *it; ++it)
        ++items;
    state.counters["items"] = items;
}
BENCHMARK(BM_FillFolderTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// A preview of 480 x 640 showing a laid-out note of the given length, scrolled to its middle.
struct Preview {
    explicit Preview(size_t units) : note(SampleNote::make(units)) {
        settings.load();
        fonts.build(settings, kDpi);
        document.config = &settings;
        shell.client.resize(480, 640);
        viewer = new MemoViewer(shell, &shell.client, fonts);
        viewer->moveTo({0, 0, 480, 640});
        viewer->init(settings, tree, document);
        shell.client.show();
        processUntil([&] { return exposed(shell.client); });
        document.setText(note.wiki);
        parseDocument(document, fonts);
        viewer->refresh();
        processUntil([&] { return viewer->layoutValid(document.slot()); });
        viewer->onVScroll(SB_THUMBTRACK, viewer->scrollState().maximum / 2);
        QApplication::processEvents();
    }

    SampleNote note;
    Config settings;
    FontSet fonts;
    DocTree tree;
    DocBuffer document;
    RecordingShell shell;
    MemoViewer* viewer;
};

// The rows of the text area a widget's paints cover.
class PaintedRows : public QObject {
public:
    explicit PaintedRows(const MemoViewer& viewer) : area_(viewer.textArea()) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rows += (static_cast<QPaintEvent*>(event)->rect() & area_).height();
        return false;
    }
    long rows = 0;

private:
    QRect area_;
};

// One line down or up (alternately, so the text never reaches an end) and the paint it causes,
// beside the whole preview painted again at the same place. The rows a step paints are a counter.
void BM_PreviewScrollStep_VsWholeRepaint(benchmark::State& state) {
    Preview p(size_t(state.range(0)));
    PaintedRows painted(*p.viewer);
    bool down = true;
    long steps = 0;
    Side step{"step", [&] {
                  p.viewer->installEventFilter(&painted);
                  Timing timing = timeInProcess([&] {
                      p.viewer->onVScroll(down ? SB_LINEDOWN : SB_LINEUP);
                      QApplication::processEvents();
                  });
                  p.viewer->removeEventFilter(&painted);
                  down = !down;
                  ++steps;
                  return std::optional(timing);
              }};
    comparePair(state, step, {inProcess("whole", [&] {
                    p.viewer->update();
                    QApplication::processEvents();
                })});
    state.counters["rows_painted"] = double(painted.rows) / double(steps);
    state.counters["note_px"] = p.viewer->scrollState().maximum;
}
BENCHMARK(BM_PreviewScrollStep_VsWholeRepaint)->Arg(16384)->Arg(131071)->Apply(pairedRuns<200, 5>);

// Two notes as large as a note file may be whose text still fits a slot, and the browser over
// them.
struct LargeNotes {
    LargeNotes() {
        size_t units = kNoteMaxTextUnits;
        std::string bytes;
        for (;; units -= 256) {
            bytes = plainNoteBytes(SampleNote::make(units).wiki);
            if (bytes.size() <= kNoteMaxBytes)
                break;
        }
        for (const char* name : {"A.txt", "B.txt"}) {
            fs::create_directories(dir / "memo");
            std::ofstream(dir / "memo" / name, std::ios::binary) << bytes;
        }
        fileBytes = bytes.size();
        browser.emplace(dir / "memo");
        FolderBrowser& pane = *browser->browser.folderTree();
        for (const char* name : {"A.txt", "B.txt"}) {
            fs::path file = dir / "memo" / name;
            items.push_back(
                pane.itemOf(browser->tree.findDocument(platform::fromUtf8(file.string()))));
        }
    }

    TempDir dir;
    size_t fileBytes = 0;
    std::optional<BenchBrowser> browser;
    std::vector<QTreeWidgetItem*> items;
};

// The whole selection: the tree's selection moves, the note is read and parsed, and the preview
// is laid out and painted.
void BM_SelectLargeNoteUntilPainted(benchmark::State& state) {
    LargeNotes n;
    FolderBrowser& pane = *n.browser->browser.folderTree();
    MemoViewer& preview = *n.browser->browser.preview();
    DocBuffer& document = n.browser->document;
    size_t next = 0;
    for (auto _ : state) {
        pane.selectItem(n.items[next]);
        processUntil([&] { return preview.layoutValid(document.slot()); });
        next = 1 - next;
    }
    state.counters["file_bytes"] = double(n.fileBytes);
    state.counters["units"] = double(document.textView().size());
}
BENCHMARK(BM_SelectLargeNoteUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectPart_Read(benchmark::State& state) {
    LargeNotes n;
    DocBuffer& document = n.browser->document;
    std::u16string path = platform::fromUtf8((n.dir / "memo" / "A.txt").string());
    for (auto _ : state) {
        const NoteBytes note = NoteBytes::read(path);
        checkNoteFile(note);
        readNote(note, document.clearText(), u"", 0);
    }
}
BENCHMARK(BM_SelectPart_Read)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectPart_Parse(benchmark::State& state) {
    LargeNotes n;
    n.browser->browser.folderTree()->selectItem(n.items[0]);
    for (auto _ : state)
        parseDocument(n.browser->document, n.browser->fonts);
}
BENCHMARK(BM_SelectPart_Parse)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first paint after a refresh: the full layout at the preview's width, then one screen drawn.
void BM_SelectPart_LayoutAndPaint(benchmark::State& state) {
    LargeNotes n;
    n.browser->browser.folderTree()->selectItem(n.items[0]);
    MemoViewer& preview = *n.browser->browser.preview();
    DocBuffer& document = n.browser->document;
    for (auto _ : state) {
        state.PauseTiming();
        parseDocument(document, n.browser->fonts); // a fresh parse, as a selection makes
        preview.refresh();
        state.ResumeTiming();
        processUntil([&] { return preview.layoutValid(document.slot()); });
    }
}
BENCHMARK(BM_SelectPart_LayoutAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
