// Blowfish as the note format uses it.
//
// Key: the password's units as bytes, low byte first (2 to 62 bytes for 1 to 31 units), taken
// cyclically for the 72 bytes the 18 subkeys need, most significant byte first in each word.
// Block: 8 bytes read as two little-endian words, bytes 0..3 the left half, bytes 4..7 the right
// half, written back the same way. (Published test vectors load the halves most significant
// byte first, so a standard implementation needs byte-swapped words to give the same bytes.)
// Mode: every block on its own, no chaining, no initialisation vector; a last partial block is
// filled with zeros and the zeros are not removed on decryption.
#include "notefile/NoteCipher.h"

#include "platform/SecureWipe.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr size_t kBlockBytes = 8;
constexpr int kRounds = 16;
constexpr int kSubkeys = kRounds + 2;

uint32_t loadLittleEndian(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    return word;
}

void storeLittleEndian(uint8_t* bytes, uint32_t word) {
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    std::memcpy(bytes, &word, sizeof word);
}

// One block through `operation` (which works on the two halves), in the note format's byte order.
template <class BlockOperation>
void transformBlock(const uint8_t* input, uint8_t* output, BlockOperation operation) {
    uint32_t l = loadLittleEndian(input);
    uint32_t r = loadLittleEndian(input + 4);
    operation(l, r);
    storeLittleEndian(output, l);
    storeLittleEndian(output + 4, r);
}

} // namespace

NoteCipher::~NoteCipher() {
    wipe();
}

void NoteCipher::wipe() {
    platform::secureWipe(&state_, sizeof state_);
}

inline uint32_t NoteCipher::f(uint32_t x) const {
    const auto& s = state_.s;
    return ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
}

inline void NoteCipher::encryptBlock(uint32_t& left, uint32_t& right) const {
    const uint32_t* p = state_.p;
    uint32_t l = left ^ p[0];
    uint32_t r = right;
#pragma GCC unroll 8
    for (int i = 1; i < kRounds; i += 2) {
        r ^= f(l) ^ p[i];
        l ^= f(r) ^ p[i + 1];
    }
    left = r ^ p[kRounds + 1];
    right = l;
}

inline void NoteCipher::decryptBlock(uint32_t& left, uint32_t& right) const {
    const uint32_t* p = state_.p;
    uint32_t l = left ^ p[kRounds + 1];
    uint32_t r = right;
#pragma GCC unroll 8
    for (int i = kRounds; i > 1; i -= 2) {
        r ^= f(l) ^ p[i];
        l ^= f(r) ^ p[i - 1];
    }
    left = r ^ p[0];
    right = l;
}

void NoteCipher::scheduleKey(std::u16string_view password) {
    std::memcpy(&state_, &kBlowfishInitialState, sizeof state_);
    const size_t keyBytes = password.size() * 2;
    if (keyBytes > 0) {
        auto keyByte = [&](size_t j) {
            const size_t at = j % keyBytes; // the key bytes repeat until all 72 are taken
            const char16_t unit = password[at / 2];
            return static_cast<uint32_t>(at % 2 == 0 ? unit & 0xFF : unit >> 8);
        };
        for (int i = 0; i < kSubkeys; ++i) {
            size_t j = static_cast<size_t>(i) * 4;
            state_.p[i] ^=
                keyByte(j) << 24 | keyByte(j + 1) << 16 | keyByte(j + 2) << 8 | keyByte(j + 3);
        }
    }
    uint32_t l = 0, r = 0;
    for (int i = 0; i < kSubkeys; i += 2) {
        encryptBlock(l, r);
        state_.p[i] = l;
        state_.p[i + 1] = r;
    }
    for (auto& box : state_.s) {
        for (size_t i = 0; i < 256; i += 2) {
            encryptBlock(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

size_t NoteCipher::encryptBuffer(const uint8_t* input, uint8_t* output, size_t byteCount,
                                 std::u16string_view password) {
    scheduleKey(password);
    auto encrypt = [this](uint32_t& l, uint32_t& r) { encryptBlock(l, r); };
    const size_t whole = byteCount / kBlockBytes * kBlockBytes;
    for (size_t at = 0; at < whole; at += kBlockBytes)
        transformBlock(input + at, output + at, encrypt);
    if (whole < byteCount) {
        uint8_t last[kBlockBytes] = {};
        std::copy(input + whole, input + byteCount, last);
        transformBlock(last, output + whole, encrypt);
        platform::secureWipe(last, sizeof last);
    }
    wipe();
    return paddedLength(byteCount);
}

void NoteCipher::decryptBuffer(const uint8_t* input, uint8_t* output, size_t byteCount,
                               std::u16string_view password) {
    scheduleKey(password);
    auto decrypt = [this](uint32_t& l, uint32_t& r) { decryptBlock(l, r); };
    const size_t end = paddedLength(byteCount);
    for (size_t at = 0; at < end; at += kBlockBytes)
        transformBlock(input + at, output + at, decrypt);
    wipe();
}
