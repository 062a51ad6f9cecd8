// One note's worth of encryption, key schedule included, beside nettle doing the same work with
// a 56-byte key, and the key schedule alone beside nettle's; each pair alternately in one
// benchmark (Pair.h). Both see the same bytes; nettle's block halves differ in byte order, which
// costs nothing to ignore here.
#include "Pair.h"
#include "notefile/NoteCipher.h"

#include <nettle/blowfish.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr size_t kNoteBytes = 131072;
// 28 units: the 56-byte key nettle takes at most.
const std::u16string kPassword = u"correct horse battery staple";

std::vector<uint8_t> noteBytes() {
    std::vector<uint8_t> bytes(kNoteBytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

std::vector<uint8_t> nettleKey(std::u16string_view password) {
    std::vector<uint8_t> key(2 * password.size());
    for (size_t i = 0; i < password.size(); ++i) {
        key[2 * i] = static_cast<uint8_t>(password[i] & 0xFF);
        key[2 * i + 1] = static_cast<uint8_t>(password[i] >> 8);
    }
    return key;
}

void BM_NoteCipherEncryptBuffer_VsNettle(benchmark::State& state) {
    const std::vector<uint8_t> input = noteBytes();
    std::vector<uint8_t> output(kNoteBytes);
    NoteCipher cipher;
    const std::vector<uint8_t> key = nettleKey(kPassword);
    blowfish_ctx ctx;
    comparePair(state,
                inProcess("ours",
                          [&] {
                              cipher.encryptBuffer(input.data(), output.data(), input.size(),
                                                   kPassword);
                              benchmark::DoNotOptimize(output.data());
                          }),
                {inProcess("nettle", [&] {
                    blowfish_set_key(&ctx, key.size(), key.data());
                    blowfish_encrypt(&ctx, input.size(), output.data(), input.data());
                    benchmark::DoNotOptimize(output.data());
                })});
    state.counters["bytes"] = double(kNoteBytes);
}
BENCHMARK(BM_NoteCipherEncryptBuffer_VsNettle)->Apply(pairedRuns<200, 5>);

void BM_NoteCipherKeySchedule_VsNettle(benchmark::State& state) {
    uint8_t block[8] = {};
    NoteCipher cipher;
    const std::vector<uint8_t> key(56, 0x5A);
    blowfish_ctx ctx;
    comparePair(state,
                inProcess("ours",
                          [&] {
                              cipher.encryptBuffer(block, block, 0, kPassword);
                              benchmark::DoNotOptimize(block);
                          }),
                {inProcess("nettle", [&] {
                    blowfish_set_key(&ctx, key.size(), key.data());
                    benchmark::DoNotOptimize(&ctx);
                })});
}
BENCHMARK(BM_NoteCipherKeySchedule_VsNettle)->Apply(pairedRuns<1000, 5>);

} // namespace
