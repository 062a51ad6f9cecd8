// The search through all notes, over the meeting notes (100,000 notes of 0.1 to 1.3 KB, about
// 70 MB, in 2,000 folders), warm in the page cache:
// - a text that no note holds, searched from the root to the question at the end of the tree,
//   as whole processes (Pair.h): the program's start followed by that search, beside grep -rlF
//   (one thread) and rg -lF (a reader per core) for the same text over the same folder, their
//   walks of the folders included. The search reads on several threads, so CPU time stands
//   beside wall time;
// - alone: the same start without the search, and the search in this process as the user waits
//   for it, from Find next to the question (the tree is already read);
// - alone: a text that only the third note holds, from the root: the hit comes back without the
//   rest of the tree being read;
// - alone: the read-ahead over every note's path, with one to eight readers, in walk order.
#include "BenchBrowser.h"
#include "LargeMemo.h"
#include "MeetingNotes.h"
#include "Pair.h"
#include "RunProcess.h"

#include "browser/FindBar.h"
#include "browser/FolderBrowser.h"
#include "notefile/ReadAhead.h"
#include "notefile/SearchText.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kNowhere[] = "zebra crossing";
constexpr const char* kThirdNote = meeting::kThirdNoteText;

void BM_SearchNowhere_VsGrepAndRg_Process(benchmark::State& state) {
    const std::string memo = meeting::notes().memo().string();
    const std::string config = meeting::notes().config().string();
    // Exit code 1: nothing found.
    comparePair(state, wholeProcess("quorvane", {QV_STARTUP_PROBE, config, kNowhere}),
                {wholeProcess("grep", {"grep", "-rlF", kNowhere, memo}, 1),
                 wholeProcess("rg", {"rg", "--no-config", "-lF", kNowhere, memo}, 1)});
}

// Find next from the root until the search has asked at the end of the tree (answered Cancel).
void searchFromTheRoot(BenchBrowser& b, platform::MessageBoxRecorder& boxes, const char* text) {
    FolderBrowser& pane = *b.browser.folderTree();
    pane.selectItem(pane.rootItem());
    b.browser.findBar()->textBox()->setText(QString::fromUtf8(text));
    boxes.answer(platform::IDCANCEL);
    b.browser.onCommand(res::BROWSER_FIND_NEXT);
    while (b.browser.searching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_SearchNowhere_InProcess(benchmark::State& state) {
    BenchBrowser b(meeting::notes().memo());
    platform::MessageBoxRecorder boxes;
    b.browser.onCommand(res::BROWSER_FIND_FIND);
    for (auto _ : state)
        searchFromTheRoot(b, boxes, kNowhere);
    if (boxes.shown().size() != size_t(state.iterations()))
        state.SkipWithError("a search did not reach the end of the tree");
}

void BM_StartAlone_Process(benchmark::State& state) {
    const std::string config = meeting::notes().config().string();
    for (auto _ : state) {
        std::optional<Timing> run = timeProcess({QV_STARTUP_PROBE, config});
        if (!run) {
            state.SkipWithError("the probe failed");
            break;
        }
        state.SetIterationTime(run->wallMs / 1e3);
    }
}

void BM_SearchHitInTheThirdNote_InProcess(benchmark::State& state) {
    BenchBrowser b(meeting::notes().memo());
    platform::MessageBoxRecorder boxes;
    b.browser.onCommand(res::BROWSER_FIND_FIND);
    for (auto _ : state)
        searchFromTheRoot(b, boxes, kThirdNote);
    DocNode* found = b.tree.selected;
    if (!boxes.shown().empty() || !found || found->name() != u"Meeting note 0002.txt")
        state.SkipWithError("the hit was not the third note");
}

// Every note's path in walk order, as the search hands them to its readers.
std::vector<std::u16string> notePathsInWalkOrder(const DocNode& folder) {
    std::vector<std::u16string> paths;
    for (const DocNode* child = folder.firstChild; child; child = child->next) {
        if (child->isDocument()) {
            paths.push_back(child->fullPath());
        } else {
            std::vector<std::u16string> below = notePathsInWalkOrder(*child);
            paths.insert(paths.end(), below.begin(), below.end());
        }
    }
    return paths;
}

// The readers alone, fed as the search feeds them: up to 256 paths ahead, topped up in a batch
// once fewer than 128 are left, the verdicts taken as they come.
void BM_ReadAheadNowhere(benchmark::State& state) {
    Config settings;
    settings.load();
    settings.DefaultDir = platform::fromUtf8(meeting::notes().memo().string());
    DocTree tree;
    tree.init(nullptr, settings);
    std::vector<std::u16string> paths = notePathsInWalkOrder(*tree.root());
    std::mutex mutex;
    std::condition_variable told;
    bool ready = false;
    const SearchText nowhere(platform::fromUtf8(kNowhere));
    auto holdsText = [&nowhere](const std::u16string& path) { return nowhere.foundInNote(path); };
    for (auto _ : state) {
        ReadAhead<bool> readAhead(holdsText, unsigned(state.range(0)), [&] {
            std::lock_guard lock(mutex);
            ready = true;
            told.notify_one();
        });
        size_t added = 0, taken = 0, found = 0;
        std::deque<bool> verdicts;
        while (taken < paths.size()) {
            if (added < paths.size() && added - taken < 128) {
                size_t to = std::min(paths.size(), taken + 256);
                readAhead.add({paths.begin() + long(added), paths.begin() + long(to)});
                added = to;
            }
            if (readAhead.takeReady(verdicts) > 0) {
                for (; !verdicts.empty(); verdicts.pop_front(), ++taken)
                    found += verdicts.front();
                continue;
            }
            std::unique_lock lock(mutex);
            told.wait(lock, [&] { return ready; });
            ready = false;
        }
        if (found != 0)
            state.SkipWithError("a note holds the text");
    }
    state.counters["notes"] = double(paths.size());
}

BENCHMARK(BM_SearchNowhere_VsGrepAndRg_Process)->Apply(pairedRuns<3, 3>);
// Each of the others a median of five runs. A browser over the memo is built for each run of
// the searches in this process, outside the timing.
BENCHMARK(BM_StartAlone_Process)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchNowhere_InProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchHitInTheThirdNote_InProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAheadNowhere)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
