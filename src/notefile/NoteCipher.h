#pragma once

#include "notefile/BlowfishTables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Blowfish in electronic-codebook mode, keyed with a password's UTF-16LE bytes. Every call
// schedules the key afresh and wipes the schedule before it returns, so nothing derived from a
// password outlives the call. (An empty password, which no note uses, leaves the standard
// tables unkeyed.)
class NoteCipher {
public:
    NoteCipher() = default;
    ~NoteCipher();
    NoteCipher(const NoteCipher&) = delete;
    NoteCipher& operator=(const NoteCipher&) = delete;

    // Encrypts byteCount bytes; a last partial block is zero-padded. Returns the output length,
    // byteCount rounded up to a multiple of 8, which output must hold. input may equal output.
    size_t encryptBuffer(const uint8_t* input, uint8_t* output, size_t byteCount,
                         std::u16string_view password);

    // Decrypts the ceil(byteCount / 8) blocks covering byteCount bytes; input must hold them all.
    // The padding is kept. input may equal output.
    void decryptBuffer(const uint8_t* input, uint8_t* output, size_t byteCount,
                       std::u16string_view password);

    static constexpr size_t kBlockBytes = 8;
    static constexpr size_t paddedLength(size_t byteCount) {
        return (byteCount + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    }

private:
    void scheduleKey(std::u16string_view password);
    void encryptBlock(uint32_t& left, uint32_t& right) const;
    void decryptBlock(uint32_t& left, uint32_t& right) const;
    uint32_t f(uint32_t x) const;
    void wipe();

    BlowfishState state_;
};
