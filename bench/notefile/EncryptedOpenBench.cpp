// Opening an encrypted note of the largest size in each format, as the window's open runs the
// note file operations: the file check, the header, the password check, the read. The same text
// (65491 units, the most the strong format's 131072 bytes hold) and the same password in both,
// in one process. Beside them the strong format's empty note: its open is the password's
// stretch and nearly nothing else, so the two strong figures show how much of an opening the
// stretch takes (by design, about 0.3 s of one core). Run with repetitions and
// --benchmark_enable_random_interleaving=true to interleave them.
#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"

#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::u16string kPassword = u"correct horse battery staple";
constexpr size_t kLargestStrongText = 65491;

std::u16string sampleText(size_t units) {
    const std::u16string line =
        u"The quick brown fox jumps over the lazy dog, 다람쥐 헌 쳇바퀴에 타고파\r\n";
    std::u16string text;
    while (text.size() < units)
        text += line;
    text.resize(units);
    return text;
}

void openEncrypted(benchmark::State& state, NoteFormat format, size_t units) {
    TempDir folder;
    const std::u16string path = (folder / "note.txt").u16string();
    if (writeNote(path, sampleText(units), kPassword, format) != NOTE_OK) {
        state.SkipWithError("the note could not be written");
        return;
    }
    NoteSlot slot;
    for (auto _ : state) {
        int code = checkNoteFile(path);
        const size_t header = encryptedHeaderLength(path);
        if (!checkNotePassword(path, kPassword))
            code = -1;
        code += readNote(path, slot, kPassword, header);
        if (code != NOTE_OK || slot.text().size() != units) {
            state.SkipWithError("the note did not open");
            return;
        }
    }
}

void BM_OpenEncryptedNote_Seed(benchmark::State& state) {
    openEncrypted(state, NoteFormat::Seed, kLargestStrongText);
}
BENCHMARK(BM_OpenEncryptedNote_Seed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_OpenEncryptedNote_Strong(benchmark::State& state) {
    openEncrypted(state, NoteFormat::Strong, kLargestStrongText);
}
BENCHMARK(BM_OpenEncryptedNote_Strong)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_OpenEncryptedNote_StrongEmpty(benchmark::State& state) {
    openEncrypted(state, NoteFormat::Strong, 0);
}
BENCHMARK(BM_OpenEncryptedNote_StrongEmpty)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
