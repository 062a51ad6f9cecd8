// The memo tree beside the least that does the same job, on the same trees, in one run:
//
// - the start-up build (DocTree::init, teardown included) against a bare getdents walk that
//   opens and reads every folder and keeps nothing, both in this process; the build starts on
//   memory given back to the system, as in a new process, and the page faults it takes are a
//   counter;
// - `qvnote tree DIR > /dev/null` against `find DIR -name '*.txt' > /dev/null`, both as whole
//   processes started the same way.
//
// Each pair runs alternately (Pair.h); the counters are the medians of each side and their
// ratio. Two trees: 100,000 notes in 2,000 folders (50 and a picture in each) and 100,000 notes
// in one folder, listed in the file system's own order; the start-up build and the memory are
// also measured on a small tree of 50 notes in one folder. All are made under the temporary
// folder once and removed at exit.
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include "Pair.h"
#include "RunProcess.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTopFolders = 40;
constexpr int kSubfoldersEach = 50;
constexpr int kNotesPerSubfolder = 50;
constexpr int kFlatNotes = 100000;
constexpr int kSmallNotes = 50;

void touch(const fs::path& file) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
        close(fd);
}

class BenchTrees {
public:
    static const BenchTrees& instance() {
        static BenchTrees trees;
        return trees;
    }

    // 0: the folders, 1: the flat folder, 2: the small one.
    const fs::path& tree(int64_t which) const {
        return which == 0 ? folders_ : which == 1 ? flat_ : small_;
    }

private:
    BenchTrees() : folders_(dir_ / "folders"), flat_(dir_ / "flat"), small_(dir_ / "small") {
        char name[64];
        for (int top = 0; top < kTopFolders; ++top) {
            for (int sub = 0; sub < kSubfoldersEach; ++sub) {
                std::snprintf(name, sizeof name, "Project %02d/Topic %02d", top, sub);
                fs::path folder = folders_ / name;
                fs::create_directories(folder);
                touch(folder / "picture.jpg"); // a file the tree leaves out
                for (int note = 0; note < kNotesPerSubfolder; ++note) {
                    std::snprintf(name, sizeof name, "Meeting note %04d.txt", note);
                    touch(folder / name);
                }
            }
        }
        fs::create_directories(flat_);
        for (int note = 0; note < kFlatNotes; ++note) {
            std::snprintf(name, sizeof name, "Meeting note %06d.txt", note);
            touch(flat_ / name);
        }
        fs::create_directories(small_);
        for (int note = 0; note < kSmallNotes; ++note) {
            std::snprintf(name, sizeof name, "Meeting note %02d.txt", note);
            touch(small_ / name);
        }
    }

    TempDir dir_;
    fs::path folders_;
    fs::path flat_;
    fs::path small_;
};

const char* treeName(int64_t which) {
    return which == 0 ? "2000 folders" : which == 1 ? "one folder" : "50 notes";
}

Config configFor(const fs::path& root) {
    Config config;
    config.DefaultDir = platform::fromUtf8(root.string());
    return config;
}

long minorFaults() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long lastBuildFaults = 0;

// Builds on memory fresh from the system, as the start-up does: what the last tree freed goes
// back first (untimed), else its pages would come for free.
Timing buildAndTearDown(Config& config) {
    malloc_trim(0);
    long before = minorFaults();
    Timing timing = timeInProcess([&] {
        DocTree tree;
        tree.init(nullptr, config);
        benchmark::DoNotOptimize(tree.root());
    });
    lastBuildFaults = minorFaults() - before;
    return timing;
}

// The floor: every folder opened relative to its parent and read, nothing kept.
size_t getdentsWalk(int folder) {
    alignas(dirent64) char chunk[32 * 1024];
    size_t entries = 0;
    for (ssize_t filled; (filled = getdents64(folder, chunk, sizeof chunk)) > 0;) {
        for (ssize_t at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const dirent64*>(chunk + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            ++entries;
            if (entry->d_type != DT_DIR)
                continue;
            int child = openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (child >= 0) {
                entries += getdentsWalk(child);
                close(child);
            }
        }
    }
    return entries;
}

size_t getdentsWalk(const fs::path& root) {
    int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t entries = getdentsWalk(folder);
    close(folder);
    return entries;
}

void BM_startUpBuildVsGetdentsWalk(benchmark::State& state) {
    const fs::path& root = BenchTrees::instance().tree(state.range(0));
    Config config = configFor(root);
    comparePair(state, {"build", [&] { return std::optional(buildAndTearDown(config)); }},
                {inProcess("walk", [&] { benchmark::DoNotOptimize(getdentsWalk(root)); })});
    state.counters["faults"] = static_cast<double>(lastBuildFaults);
    state.SetLabel(treeName(state.range(0)));
}
BENCHMARK(BM_startUpBuildVsGetdentsWalk)->Arg(0)->Arg(1)->Arg(2)->Apply(pairedRuns<7, 3>);

void BM_qvnoteTreeVsFind(benchmark::State& state) {
    const std::string root = BenchTrees::instance().tree(state.range(0)).string();
    comparePair(state, wholeProcess("qvnote", {QV_QVNOTE_PATH, "tree", root}),
                {wholeProcess("find", {"find", root, "-name", "*.txt"})});
    state.SetLabel(treeName(state.range(0)));
}
BENCHMARK(BM_qvnoteTreeVsFind)->Arg(0)->Arg(1)->Apply(pairedRuns<7, 3>);

// What the system holds for this process: the heap and the pages a tree maps for itself alike,
// each huge page whole. Freed heap memory goes back first, so only what is kept counts.
size_t residentBytes() {
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t countNotes(const DocNode* node) {
    size_t count = node->isDocument() ? 1 : 0;
    for (const DocNode* child = node->firstChild; child; child = child->next)
        count += countNotes(child);
    return count;
}

// What the tree keeps once built, per note: the resident memory it adds, all nodes and names
// included.
void BM_treeMemory(benchmark::State& state) {
    Config config = configFor(BenchTrees::instance().tree(state.range(0)));
    for (auto _ : state) {
        size_t before = residentBytes();
        std::optional<DocTree> tree(std::in_place);
        tree->init(nullptr, config);
        size_t kept = residentBytes() - before;
        size_t notes = countNotes(tree->root());
        state.counters["notes"] = static_cast<double>(notes);
        state.counters["bytes_per_note"] = static_cast<double>(kept) / static_cast<double>(notes);
        state.counters["kept_kib"] = static_cast<double>(kept) / 1024;
    }
    state.SetLabel(treeName(state.range(0)));
}
BENCHMARK(BM_treeMemory)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The browser's refresh: the tree scanned again below the root it keeps.
void BM_rescanRoot(benchmark::State& state) {
    Config config = configFor(BenchTrees::instance().tree(state.range(0)));
    DocTree tree;
    tree.init(nullptr, config);
    for (auto _ : state)
        tree.scanFolder(tree.root());
    state.SetLabel(treeName(state.range(0)));
}
BENCHMARK(BM_rescanRoot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
