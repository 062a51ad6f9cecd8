// The search that lists every match, over the wordy notes (100,000 notes, about 385 MB, in 2,000
// folders), warm in the page cache, LC_ALL=C.UTF-8 for every program:
// - qvnote search -l for a word found nowhere, against the tools a user would reach for on the
//   same folder: rg -l -F -uuu -g '*.txt' -g '*.qv' and grep -rlF --include='*.txt'. Whole
//   processes (settings, the scan of the tree and the search for qvnote; the walk of the
//   folders for the others), spawned in turn in every iteration so that a change in the
//   machine's load falls on all three; wall time, and CPU time (user and system of all
//   threads, from the kernel) beside it, since qvnote and rg read on several threads. The
//   benchmark's time is qvnote's wall time; the counters hold each program's median and the
//   ratios of the medians.
// - Search all notes in the window for a word one note holds (the middle note of the tree, and
//   its last note), from the end of the pause (the search starting) to the first row in the list
//   and to the end of the search, with the longest stall of the event loop. The tree is read
//   before, as the window has it. With Match case (argument 1) the matching is qvnote's without
//   -i, like with like; without it (0, the dialog's default) capitals are folded.
// - Go to note's ranking of the 100,000 paths: each keystroke of a name typed letter by letter,
//   the ranking alone and the popup's whole keystroke (ranking and the list filled).
#include "RunProcess.h"
#include "WordyNotes.h"

#include "browser/GoToNoteDialog.h"
#include "browser/NoteRanking.h"
#include "browser/SearchAllDialog.h"
#include "browser/SearchResults.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Every program in the same locale.
void useTheLocale() {
    setenv("LC_ALL", "C.UTF-8", 1);
}

struct Timings {
    std::vector<double> wall, cpu;
    void add(const ProcessRun& run) {
        wall.push_back(run.wallSeconds * 1000);
        cpu.push_back(run.cpuSeconds * 1000);
    }
};

void BM_SearchNowhere_Qvnote_Rg_Grep_Processes(benchmark::State& state) {
    useTheLocale();
    const std::string memo = wordy::notes().memo().string();
    Timings qvnote, rg, grep;
    for (auto _ : state) {
        ProcessRun ours = runProcessTimed({QV_QVNOTE, "search", "-l", wordy::kNowhere, memo});
        ProcessRun theirs = runProcessTimed(
            {"rg", "-l", "-F", "-uuu", "-g", "*.txt", "-g", "*.qv", wordy::kNowhere, memo});
        ProcessRun plain =
            runProcessTimed({"grep", "-rlF", "--include=*.txt", wordy::kNowhere, memo});
        if (ours.exitCode != 1 || theirs.exitCode != 1 || plain.exitCode != 1) {
            state.SkipWithError("a program found the word, or failed");
            break;
        }
        state.SetIterationTime(ours.wallSeconds);
        qvnote.add(ours);
        rg.add(theirs);
        grep.add(plain);
    }
    state.counters["qvnote_wall_ms"] = median(qvnote.wall);
    state.counters["qvnote_cpu_ms"] = median(qvnote.cpu);
    state.counters["rg_wall_ms"] = median(rg.wall);
    state.counters["rg_cpu_ms"] = median(rg.cpu);
    state.counters["grep_wall_ms"] = median(grep.wall);
    state.counters["grep_cpu_ms"] = median(grep.cpu);
    state.counters["wall_vs_rg"] = median(qvnote.wall) / median(rg.wall);
    state.counters["wall_vs_grep"] = median(qvnote.wall) / median(grep.wall);
    state.counters["cpu_vs_rg"] = median(qvnote.cpu) / median(rg.cpu);
    state.counters["cpu_vs_grep"] = median(qvnote.cpu) / median(grep.cpu);
}

struct WordyTree {
    WordyTree() {
        settings.load();
        settings.DefaultDir = platform::fromUtf8(wordy::notes().memo().string());
        tree.init(nullptr, settings);
    }
    Config settings;
    DocTree tree;
};

// From startSearch (the pause's end) to the first row and to the end; a timer due every
// millisecond measures the longest wait between two of its calls, less that millisecond.
void searchInWindow(benchmark::State& state, const char* word) {
    WordyTree memo;
    SearchAllDialog dialog(nullptr, memo.tree, [](DocNode*, const TextMatcher&, FoundPlace) {});
    dialog.show();
    dialog.matchCase()->setChecked(state.range(0) != 0);
    std::vector<double> firstRow;
    qint64 longestStallNs = 0;
    for (auto _ : state) {
        dialog.field()->setText(QString::fromUtf8(word));
        QElapsedTimer sinceTurn;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestStallNs = std::max(longestStallNs, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        turns.setTimerType(Qt::PreciseTimer);
        turns.start(1);
        QElapsedTimer elapsed;
        elapsed.start();
        sinceTurn.start();
        dialog.startSearch();
        while (dialog.searching() && dialog.results()->rowCount() == 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents(); // the list paints the row
        firstRow.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        while (dialog.searching())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longestStallNs = std::max(longestStallNs, sinceTurn.nsecsElapsed());
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        if (dialog.results()->notes() != 1) {
            state.SkipWithError("not the one note");
            break;
        }
    }
    state.counters["first_row_ms"] = median(firstRow);
    state.counters["stall_ms"] = std::max(0.0, double(longestStallNs) / 1e6 - 1);
}

void BM_SearchAllWindow_WordInTheMiddleNote(benchmark::State& state) {
    searchInWindow(state, wordy::kInTheMiddle);
}

void BM_SearchAllWindow_WordInTheLastNote(benchmark::State& state) {
    searchInWindow(state, wordy::kInTheLast);
}

void addPaths(const DocNode& folder, std::vector<std::u16string>& paths) {
    for (const DocNode* child = folder.firstChild; child; child = child->next) {
        if (child->isDocument())
            paths.push_back(child->treePath());
        else
            addPaths(*child, paths);
    }
}

// A name typed as a user types it; each keystroke narrows the one before.
constexpr char16_t kTyped[] = u"meeting note 0042";

void BM_GoToNoteRanking_Keystroke(benchmark::State& state) {
    WordyTree memo;
    std::vector<std::u16string> paths;
    addPaths(*memo.tree.root(), paths);
    QElapsedTimer prepared;
    prepared.start();
    NoteRanking ranking(paths);
    const double prepareMs = double(prepared.nsecsElapsed()) / 1e6;
    const std::u16string typed = kTyped;
    std::vector<double> keystrokes;
    for (auto _ : state) {
        for (size_t length = 1; length <= typed.size(); ++length) {
            QElapsedTimer keystroke;
            keystroke.start();
            benchmark::DoNotOptimize(ranking.rank(typed.substr(0, length), GoToNoteDialog::kShown));
            keystrokes.push_back(double(keystroke.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["notes"] = double(paths.size());
    state.counters["prepare_ms"] = prepareMs;
    state.counters["keystroke_median_ms"] = median(keystrokes);
    state.counters["keystroke_max_ms"] = *std::max_element(keystrokes.begin(), keystrokes.end());
}

// The popup's own keystroke: the ranking and the list filled with the best names.
void BM_GoToNotePopup_Keystroke(benchmark::State& state) {
    WordyTree memo;
    QElapsedTimer opened;
    opened.start();
    GoToNoteDialog popup(nullptr, memo.tree);
    const double openMs = double(opened.nsecsElapsed()) / 1e6;
    const QString typed = QString::fromStdU16String(kTyped);
    std::vector<double> keystrokes;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            popup.field()->setText(typed.left(length));
            QElapsedTimer keystroke;
            keystroke.start();
            popup.rank();
            keystrokes.push_back(double(keystroke.nsecsElapsed()) / 1e6);
        }
        popup.field()->clear();
        popup.rank();
    }
    state.counters["open_ms"] = openMs;
    state.counters["keystroke_median_ms"] = median(keystrokes);
    state.counters["keystroke_max_ms"] = *std::max_element(keystrokes.begin(), keystrokes.end());
}

// All in one run, in this order; the processes a median of nine turns, the window's search of
// five repetitions of three.
BENCHMARK(BM_SearchNowhere_Qvnote_Rg_Grep_Processes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
BENCHMARK(BM_SearchAllWindow_WordInTheMiddleNote)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchAllWindow_WordInTheLastNote)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GoToNoteRanking_Keystroke)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GoToNotePopup_Keystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
