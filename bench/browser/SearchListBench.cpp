// The search that lists every match, over the wordy notes (100,000 notes, about 385 MB, in 2,000
// folders), warm in the page cache:
// - qvnote search -l for a word found nowhere, against the tools a user would reach for on the
//   same folder: rg -l -F -uuu -g '*.txt' -g '*.qv' and grep -rlF --include='*.txt'. Whole
//   processes (settings, the scan of the tree and the search for qvnote; the walk of the
//   folders for the others), paired as every comparison is (Pair.h): run in turn, the order
//   turned round each time, wall time and CPU time (user and system of all threads, from the
//   kernel) beside it, since qvnote and rg read on several threads.
// - Search all notes in the window for a word one note holds (the middle note of the tree, and
//   its last note), from the end of the pause (the search starting) to the first row in the list
//   and to the end of the search, with the longest stall of the event loop. The tree is read
//   before, as the window has it. With Match case (argument 1) the matching is qvnote's without
//   -i, like with like; without it (0, the dialog's default) capitals are folded.
// - Go to note's ranking of the 100,000 paths: each keystroke of a name typed letter by letter,
//   the ranking alone and the popup's whole keystroke (ranking and the list filled).
#include "Pair.h"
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
#include <string>
#include <vector>

namespace {

// Each exits with 1: nothing found.
void BM_SearchNowhere_Qvnote_Rg_Grep_Processes(benchmark::State& state) {
    const std::string memo = wordy::notes().memo().string();
    comparePair(
        state, wholeProcess("qvnote", {QV_QVNOTE, "search", "-l", wordy::kNowhere, memo}, 1),
        {wholeProcess(
             "rg", {"rg", "-l", "-F", "-uuu", "-g", "*.txt", "-g", "*.qv", wordy::kNowhere, memo},
             1),
         wholeProcess("grep", {"grep", "-rlF", "--include=*.txt", wordy::kNowhere, memo}, 1)});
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

// The processes three turns in each of five repetitions, the window's search five repetitions of
// three.
BENCHMARK(BM_SearchNowhere_Qvnote_Rg_Grep_Processes)->Apply(pairedRuns<3, 5>);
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
