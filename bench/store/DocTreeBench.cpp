// buildRoot against `find DIR -name '*.txt'` and a bare readdir walk, side by side on one
// synthetic memo tree of 100,000 notes in 2,040 folders (warm cache after the first round).
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kTopFolders = 40;
constexpr int kSubfoldersEach = 50;
constexpr int kNotesPerSubfolder = 50;

// Made once for the whole run, removed at exit.
class SyntheticMemoTree {
public:
    static const SyntheticMemoTree& instance() {
        static SyntheticMemoTree tree;
        return tree;
    }

    const fs::path& path() const { return folder_.path(); }

private:
    SyntheticMemoTree() {
        const fs::path& root = folder_.path();
        char name[64];
        for (int top = 0; top < kTopFolders; ++top) {
            std::snprintf(name, sizeof name, "Project %02d", top);
            fs::path topFolder = root / name;
            for (int sub = 0; sub < kSubfoldersEach; ++sub) {
                std::snprintf(name, sizeof name, "Topic %02d", sub);
                fs::path folder = topFolder / name;
                fs::create_directories(folder);
                touch(folder / "picture.jpg"); // a file the tree leaves out
                for (int note = 0; note < kNotesPerSubfolder; ++note) {
                    std::snprintf(name, sizeof name, "Meeting note %04d.txt", note);
                    touch(folder / name);
                }
            }
        }
    }

    static void touch(const fs::path& file) {
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
    }

    TempDir folder_;
};

size_t countNodes(const DocNode* node) {
    size_t count = 1;
    for (const DocNode* child = node->firstChild; child; child = child->next)
        count += countNodes(child);
    return count;
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

Config benchConfig() {
    Config config;
    config.DefaultDir = platform::fromUtf8(SyntheticMemoTree::instance().path().string());
    return config;
}

// The start-up build: a tree made from nothing. Taking the tree down again is not timed.
void BM_buildRoot(benchmark::State& state) {
    Config config = benchConfig();
    size_t before = heapInUse();
    auto measured = std::make_unique<DocTree>();
    measured->init(nullptr, config);
    size_t nodes = countNodes(measured->root());
    double bytesPerNode = static_cast<double>(heapInUse() - before) / static_cast<double>(nodes);
    measured.reset();
    std::optional<DocTree> tree;
    for (auto _ : state) {
        tree.emplace();
        tree->init(nullptr, config);
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_per_node"] = bytesPerNode;
}
BENCHMARK(BM_buildRoot)->Unit(benchmark::kMillisecond)->UseRealTime();

// A rebuild over an existing tree, which first destroys every node.
void BM_rebuildRoot(benchmark::State& state) {
    Config config = benchConfig();
    DocTree tree;
    tree.init(nullptr, config);
    for (auto _ : state)
        tree.buildRoot();
}
BENCHMARK(BM_rebuildRoot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_findNotes(benchmark::State& state) {
    std::string folder = SyntheticMemoTree::instance().path().string();
    char find[] = "find";
    char nameOption[] = "-name";
    char notes[] = "*.txt";
    char* argv[] = {find, folder.data(), nameOption, notes, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "find", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start find");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_findNotes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: every folder opened and read, nothing kept.
size_t walk(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    size_t entries = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        ++entries;
        if (entry->d_type == DT_DIR)
            entries += walk(folder + "/" + entry->d_name);
    }
    closedir(dir);
    return entries;
}

void BM_readdirWalk(benchmark::State& state) {
    std::string folder = SyntheticMemoTree::instance().path().string();
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(folder));
}
BENCHMARK(BM_readdirWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
