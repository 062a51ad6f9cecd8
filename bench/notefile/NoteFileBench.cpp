// Reading the largest notes: a plain one of exactly 131072 bytes and an encrypted one as close
// to that as a text can make it, plus the whole sequence of checks the window runs when it
// opens a plain note, from one read of its file.
#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"

#include "platform/Text.h"

#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::u16string kPassword = u"correct horse battery staple";

// A note file in a folder of its own for the lifetime of the benchmark.
class BenchNote {
public:
    BenchNote() : path_((folder_ / "note.txt").u16string()) {}
    const std::u16string& path() const { return path_; }

private:
    TempDir folder_;
    std::u16string path_;
};

// Lines of English and Korean, the bytes cut to exactly `size` (a whole number of characters).
std::u16string sampleText(size_t utf8Bytes) {
    const std::u16string line =
        u"The quick brown fox jumps over the lazy dog, 다람쥐 헌 쳇바퀴에 타고파\n";
    std::u16string text;
    while (platform::toUtf8(text).size() + platform::toUtf8(line).size() <= utf8Bytes)
        text += line;
    text += std::u16string(utf8Bytes - platform::toUtf8(text).size(), u'.');
    return text;
}

void BM_ReadNotePlain(benchmark::State& state) {
    BenchNote note;
    writeNote(note.path(), sampleText(kNoteMaxBytes), {});
    NoteSlot slot;
    for (auto _ : state) {
        int code = readNote(note.path(), slot, {}, 0);
        benchmark::DoNotOptimize(code);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kNoteMaxBytes));
}
BENCHMARK(BM_ReadNotePlain);

void BM_OpenNotePlain(benchmark::State& state) {
    BenchNote note;
    writeNote(note.path(), sampleText(kNoteMaxBytes), {});
    NoteSlot slot;
    for (auto _ : state) {
        const NoteBytes read = NoteBytes::read(note.path());
        int code = checkNoteFile(read);
        size_t header = encryptedHeaderLength(read);
        code += readNote(read, slot, {}, header);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_OpenNotePlain);

void BM_ReadNoteEncrypted(benchmark::State& state) {
    BenchNote note;
    // The longest text a 28-unit password leaves room for: the 131072 - 61 bytes after the
    // header hold 131008 bytes of whole blocks, 65504 units.
    constexpr size_t kUnits = 65504;
    std::u16string text = sampleText(kUnits).substr(0, kUnits);
    text += std::u16string(kUnits - text.size(), u'.');
    if (writeNote(note.path(), text, kPassword) != NOTE_OK) {
        state.SkipWithError("the note could not be written");
        return;
    }
    const size_t header = encryptedHeaderLength(note.path());
    NoteSlot slot;
    for (auto _ : state) {
        int code = readNote(note.path(), slot, kPassword, header);
        benchmark::DoNotOptimize(code);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * fs::file_size(fs::path(note.path()))));
}
BENCHMARK(BM_ReadNoteEncrypted);

// Saving a plain note of 4 KB beside range(0) other notes: the save looks through its folder for
// the temporary files of killed saves, so a crowded folder costs it one listing.
void BM_SaveNotePlain(benchmark::State& state) {
    TempDir folder;
    for (int64_t i = 0; i < state.range(0); ++i)
        folder.write("n" + std::to_string(i) + ".txt", "");
    const std::u16string path = (folder / "note.txt").u16string();
    const std::u16string text = sampleText(4096);
    for (auto _ : state) {
        int code = writeNote(path, text, {});
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_SaveNotePlain)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
