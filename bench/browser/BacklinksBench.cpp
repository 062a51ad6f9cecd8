// The notes linking to a note, over the meeting notes (100,000 notes in 2,000 folders, warm in
// the page cache), for two targets:
// - a rare name: the note that every thousandth note links to, named by no other note;
// - a common name: an "Inbox" note in one inner folder. Most notes hold an «[[Inbox]]» link,
//   which names their own folder's Inbox, so nearly every note is read, parsed and its link
//   bound, and only the notes of that one folder link to it.
// As whole processes (Pair.h): qvnote backlinks (the settings, the scan of the tree, the fonts
// and the walk) beside grep -rlF (one thread) and rg -lF (a reader per core) on the same folder
// for the name that every link to the note holds (its name without ".txt"), which is the least
// any search for links must read. The walk reads on several threads, so CPU time stands beside
// wall time. Alone, in this process: the walk over a tree that is already read, waiting for the
// readers; and the same walk as the window runs it (in slices from the event loop while input
// waits), with the longest time the event loop was held up by one slice, a stall, as a counter.
#include "BenchBrowser.h"
#include "MeetingNotes.h"
#include "Pair.h"

#include "browser/BacklinkSearch.h"

#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/Backlinks.h"
#include "viewer/FontSet.h"
#include "viewer/TreePath.h"

#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 96;
constexpr char kInboxFolder[] = "Project 00/Topic 00";
constexpr char kInboxName[] = "Inbox";
// The inner folder's notes with the «[[Inbox]]» line.
constexpr size_t kInboxLinking = 41;

// The Inbox note, there while a benchmark of the common name runs, so that the other
// benchmarks see the memo as it was made.
class InboxNote {
public:
    InboxNote() : file_(meeting::notes().memo() / kInboxFolder / "Inbox.txt") {
        std::ofstream(file_) << "inbox\n";
    }
    ~InboxNote() { fs::remove(file_); }
    InboxNote(const InboxNote&) = delete;
    InboxNote& operator=(const InboxNote&) = delete;

    const fs::path& file() const { return file_; }

private:
    fs::path file_;
};

// qvnote backlinks for the note beside grep and rg for the name every link to it holds.
void linkingProcesses(benchmark::State& state, const fs::path& note, const char* name) {
    const LargeMemo& memo = meeting::notes();
    const std::string folder = memo.memo().string();
    comparePair(state,
                wholeProcess("qvnote", {QV_QVNOTE, "backlinks", note.string(), "--config-dir",
                                        memo.config().string()}),
                {wholeProcess("grep", {"grep", "-rlF", name, folder}),
                 wholeProcess("rg", {"rg", "--no-config", "-lF", name, folder})});
}

void walkInProcess(benchmark::State& state, const std::string& treePath, size_t linking) {
    Config settings;
    settings.load();
    settings.DefaultDir = platform::fromUtf8(meeting::notes().memo().string());
    FontSet fonts;
    fonts.build(settings, kDpi);
    DocTree tree;
    tree.init(nullptr, settings);
    const DocNode* target = resolveTreePath(tree.root(), platform::fromUtf8("/" + treePath));
    if (!target) {
        state.SkipWithError("no such note");
        return;
    }
    for (auto _ : state) {
        Backlinks backlinks(tree, *target, fonts);
        backlinks.runToEnd();
        if (backlinks.linking().size() != linking) {
            state.SkipWithError("not the linking notes");
            break;
        }
    }
}

// Through the window's search; a timer due every millisecond measures the longest wait between
// two of its calls, less that millisecond: how long a slice held the event loop up at most.
void walkInWindow(benchmark::State& state, const std::string& treePath, size_t linking) {
    BenchBrowser b(meeting::notes().memo());
    const DocNode* target = resolveTreePath(b.tree.root(), platform::fromUtf8("/" + treePath));
    if (!target) {
        state.SkipWithError("no such note");
        return;
    }
    qint64 longestStallNs = 0;
    double turnsPerWalk = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTurn;
        QTimer turns;
        int turned = 0;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestStallNs = std::max(longestStallNs, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
            ++turned;
        });
        sinceTurn.start();
        turns.setTimerType(Qt::PreciseTimer);
        turns.start(1);
        std::optional<std::vector<DocNode*>> found =
            BacklinkSearch(*b.browser.window(), b.tree, b.fonts).run(*target);
        longestStallNs = std::max(longestStallNs, sinceTurn.nsecsElapsed()); // up to its end
        turnsPerWalk = turned;
        if (!found || found->size() != linking) {
            state.SkipWithError("not the linking notes");
            break;
        }
    }
    // Less the timer's own millisecond.
    state.counters["stall_ms"] = std::max(0.0, double(longestStallNs) / 1e6 - 1);
    state.counters["turns"] = turnsPerWalk;
}

void BM_BacklinksRare_VsGrepAndRg_Process(benchmark::State& state) {
    linkingProcesses(state, meeting::notes().memo() / meeting::kLinkedNote,
                     meeting::kLinkedNoteName);
}

void BM_BacklinksRare_InProcess(benchmark::State& state) {
    walkInProcess(state, meeting::kLinkedNote, LargeMemo::kNotes / meeting::kLinkingEvery);
}

void BM_BacklinksRare_Window(benchmark::State& state) {
    walkInWindow(state, meeting::kLinkedNote, LargeMemo::kNotes / meeting::kLinkingEvery);
}

void BM_BacklinksCommon_VsGrepAndRg_Process(benchmark::State& state) {
    InboxNote inbox;
    linkingProcesses(state, inbox.file(), kInboxName);
}

void BM_BacklinksCommon_InProcess(benchmark::State& state) {
    InboxNote inbox;
    walkInProcess(state, std::string(kInboxFolder) + "/Inbox.txt", kInboxLinking);
}

void BM_BacklinksCommon_Window(benchmark::State& state) {
    InboxNote inbox;
    walkInWindow(state, std::string(kInboxFolder) + "/Inbox.txt", kInboxLinking);
}

BENCHMARK(BM_BacklinksRare_VsGrepAndRg_Process)->Apply(pairedRuns<3, 3>);
BENCHMARK(BM_BacklinksCommon_VsGrepAndRg_Process)->Apply(pairedRuns<3, 3>);
// The walks alone, each a median of five runs.
#define QV_BACKLINKS_BENCHMARK(name)                                                               \
    BENCHMARK(name)                                                                                \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()                                                                            \
        ->Iterations(3)                                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)
QV_BACKLINKS_BENCHMARK(BM_BacklinksRare_InProcess);
QV_BACKLINKS_BENCHMARK(BM_BacklinksRare_Window);
QV_BACKLINKS_BENCHMARK(BM_BacklinksCommon_InProcess);
QV_BACKLINKS_BENCHMARK(BM_BacklinksCommon_Window);

} // namespace
