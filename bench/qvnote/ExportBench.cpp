// qvnote export of the meeting notes (100,000 notes of 0.1 to 1.3 KB in 2,000 folders, warm in
// the page cache) into a folder of pages, as a whole process, beside a loop on one thread that
// reads each of the same notes, parses and renders it with cmark and writes its page
// (CmarkExportLoop.cpp), also a whole process (Pair.h). Each run writes into a folder that is
// not there yet: the last run's pages are removed first, untimed.
#include "Pair.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "browser/MeetingNotes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the program after removing the folder it is to write.
Side writingInto(std::string name, const fs::path& output, std::vector<std::string> args) {
    return {std::move(name), [output, args = std::move(args)] {
                fs::remove_all(output);
                return timeProcess(args);
            }};
}

void BM_ExportFolder_VsCmarkLoop_Process(benchmark::State& state) {
    const LargeMemo& memo = meeting::notes();
    const std::string notes = memo.memo().string();
    TempDir pages;
    comparePair(state,
                writingInto("qvnote", pages / "qvnote",
                            {QV_QVNOTE, "export", notes, "-o", (pages / "qvnote").string(),
                             "--config-dir", memo.config().string()}),
                {writingInto("cmark", pages / "cmark",
                             {QV_CMARK_EXPORT_LOOP, notes, (pages / "cmark").string()})});
    state.counters["notes"] = LargeMemo::kNotes;
}
BENCHMARK(BM_ExportFolder_VsCmarkLoop_Process)->Apply(pairedRuns<3, 3>);

} // namespace
