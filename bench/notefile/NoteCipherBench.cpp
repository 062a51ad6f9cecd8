// One note's worth of encryption, key schedule included, beside nettle doing the same work with
// a 56-byte key. Both see the same bytes; nettle's block halves differ in byte order, which
// costs nothing to ignore here.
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

void BM_NoteCipherEncryptBuffer(benchmark::State& state) {
    const std::vector<uint8_t> input = noteBytes();
    std::vector<uint8_t> output(kNoteBytes);
    NoteCipher cipher;
    for (auto _ : state) {
        cipher.encryptBuffer(input.data(), output.data(), input.size(), kPassword);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kNoteBytes));
}
BENCHMARK(BM_NoteCipherEncryptBuffer);

void BM_NettleSetKeyAndEncrypt(benchmark::State& state) {
    const std::vector<uint8_t> input = noteBytes();
    std::vector<uint8_t> output(kNoteBytes);
    std::vector<uint8_t> key(2 * kPassword.size());
    for (size_t i = 0; i < kPassword.size(); ++i) {
        key[2 * i] = static_cast<uint8_t>(kPassword[i] & 0xFF);
        key[2 * i + 1] = static_cast<uint8_t>(kPassword[i] >> 8);
    }
    blowfish_ctx ctx;
    for (auto _ : state) {
        blowfish_set_key(&ctx, key.size(), key.data());
        blowfish_encrypt(&ctx, input.size(), output.data(), input.data());
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kNoteBytes));
}
BENCHMARK(BM_NettleSetKeyAndEncrypt);

void BM_NoteCipherKeySchedule(benchmark::State& state) {
    uint8_t block[8] = {};
    NoteCipher cipher;
    for (auto _ : state) {
        cipher.encryptBuffer(block, block, 0, kPassword);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_NoteCipherKeySchedule);

void BM_NettleSetKey(benchmark::State& state) {
    std::vector<uint8_t> key(56, 0x5A);
    blowfish_ctx ctx;
    for (auto _ : state) {
        blowfish_set_key(&ctx, key.size(), key.data());
        benchmark::DoNotOptimize(&ctx);
    }
}
BENCHMARK(BM_NettleSetKey);

} // namespace
