// The strong encrypted note format.
//
// A note sealed with password P (UTF-16 units 1 to 32) holding a text of N units:
//
//   offset  bytes   content
//   0       8       89 51 56 4E 0D 0A 1A 0A   magic: a byte no text starts with, "QVN", then
//                                             CR LF, ^Z, LF, which a text-mode copy would mangle
//   8       1       01                        version
//   9       4       passes, little-endian     Argon2id time cost
//   13      4       memory, little-endian     Argon2id memory cost in KiB
//   17      16      salt                      random, fresh at every save
//   33      24      nonce                     random, fresh at every save
//   57      2N+16   sealed text               the N units as UTF-16LE, no terminator, sealed with
//                                             XChaCha20-Poly1305 (16-byte tag last); the 57
//                                             header bytes above are its associated data
//   73+2N   16      checksum                  BLAKE2b-128 of every byte before it
//
// The key is the 32-byte Argon2id (version 1.3) stretch of P's UTF-16LE bytes with the salt and
// the stored limits. For P = "abcd" and the text "Hi" the note is 89 + 4 = 93 bytes.
//
// Checks, in order, all before any memory is claimed for the stretch: the magic, the length
// (at least 89 bytes, an even number of text bytes), the version, the limits (at least
// Argon2id's own minimum, at most kMaxPasses passes and kMaxMemoryKiB), the checksum. A note
// failing any of them is damaged. The checksum needs no password, so a damaged note is told
// from a wrong password before the user is asked for one; past it, a tag that does not verify
// means the password is wrong. (Whoever forges the checksum as well can only make the right
// password look wrong: the tag still refuses every change.) Bytes with the magic are always a
// strong note, never plain text, so a damaged one is never opened as text and saved over.
#include "notefile/StrongNoteCodec.h"

#include "platform/SecureWipe.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kMagic{"\x89QVN\r\n\x1A\n", 8};
constexpr uint8_t kVersion = 1;

constexpr size_t kVersionAt = kMagic.size();
constexpr size_t kPassesAt = kVersionAt + 1;
constexpr size_t kMemoryAt = kPassesAt + 4;
constexpr size_t kSaltAt = kMemoryAt + 4;
constexpr size_t kNonceAt = kSaltAt + crypto_pwhash_SALTBYTES;
constexpr size_t kHeaderBytes = StrongNoteCodec::kHeaderBytes;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kChecksumBytes = 16;
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

static_assert(kHeaderBytes == kNonceAt + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(crypto_pwhash_SALTBYTES == 16 && kTagBytes == 16);

constexpr uint32_t kMinMemoryKiB = crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024;

using Key = std::array<unsigned char, kKeyBytes>;

const unsigned char* bytePointer(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

uint32_t readLittleEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void appendLittleEndian(std::string& bytes, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void appendUnits(std::string& bytes, std::u16string_view units) {
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
}

bool saneLimits(StrongNoteCodec::Limits limits) {
    return limits.passes >= crypto_pwhash_argon2id_OPSLIMIT_MIN &&
           limits.passes <= StrongNoteCodec::kMaxPasses && limits.memoryKiB >= kMinMemoryKiB &&
           limits.memoryKiB <= StrongNoteCodec::kMaxMemoryKiB;
}

std::array<unsigned char, kChecksumBytes> checksumOf(std::string_view bytes) {
    std::array<unsigned char, kChecksumBytes> sum{};
    crypto_generichash(sum.data(), sum.size(), bytePointer(bytes), bytes.size(), nullptr, 0);
    return sum;
}

// The header's limits when every check that needs no password passes.
std::optional<StrongNoteCodec::Limits> soundLimits(std::string_view bytes) {
    if (!StrongNoteCodec::hasMagic(bytes) || bytes.size() < StrongNoteCodec::noteBytes(0) ||
        (bytes.size() - StrongNoteCodec::noteBytes(0)) % 2 != 0 ||
        static_cast<uint8_t>(bytes[kVersionAt]) != kVersion)
        return std::nullopt;
    const StrongNoteCodec::Limits limits{readLittleEndian(bytes, kPassesAt),
                                         readLittleEndian(bytes, kMemoryAt)};
    if (!saneLimits(limits))
        return std::nullopt;
    const std::string_view covered = bytes.substr(0, bytes.size() - kChecksumBytes);
    const auto sum = checksumOf(covered);
    if (sodium_memcmp(sum.data(), bytePointer(bytes.substr(covered.size())), sum.size()) != 0)
        return std::nullopt;
    return limits;
}

// The password's UTF-16LE bytes stretched into key; false when the memory was refused.
bool stretch(Key& key, std::u16string_view password, std::string_view salt,
             StrongNoteCodec::Limits limits) {
    std::string secret;
    secret.reserve(2 * password.size());
    appendUnits(secret, password);
    const bool stretched =
        crypto_pwhash(key.data(), key.size(), secret.data(), secret.size(), bytePointer(salt),
                      limits.passes, size_t(limits.memoryKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) == 0;
    platform::secureWipe(secret);
    return stretched;
}

} // namespace

bool StrongNoteCodec::hasMagic(std::string_view bytes) {
    return bytes.starts_with(kMagic);
}

size_t StrongNoteCodec::noteBytes(size_t textUnits) {
    return kHeaderBytes + 2 * textUnits + kTagBytes + kChecksumBytes;
}

std::optional<StrongNoteCodec::Limits> StrongNoteCodec::limitsOf(std::string_view bytes) {
    return soundLimits(bytes);
}

StrongNoteCodec::Opened StrongNoteCodec::open(std::string_view bytes, std::u16string_view password,
                                              std::u16string& text) {
    text.clear();
    if (sodium_init() < 0)
        return Opened::NoMemory;
    const std::optional<Limits> limits = soundLimits(bytes);
    if (!limits)
        return Opened::Damaged;
    if (password.empty())
        return Opened::WrongPassword;
    Key key;
    if (!stretch(key, password, bytes.substr(kSaltAt, crypto_pwhash_SALTBYTES), *limits))
        return Opened::NoMemory;
    const std::string_view header = bytes.substr(0, kHeaderBytes);
    const std::string_view sealed =
        bytes.substr(kHeaderBytes, bytes.size() - kHeaderBytes - kChecksumBytes);
    std::string plain(sealed.size() - kTagBytes, '\0');
    unsigned long long plainBytes = 0;
    const bool opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
                            reinterpret_cast<unsigned char*>(plain.data()), &plainBytes, nullptr,
                            bytePointer(sealed), sealed.size(), bytePointer(header), header.size(),
                            bytePointer(bytes.substr(kNonceAt)), key.data()) == 0;
    sodium_memzero(key.data(), key.size());
    if (opened) {
        text.reserve(plain.size() / 2); // no reallocation may leave a copy of the text behind
        for (size_t at = 0; at + 1 < plain.size(); at += 2) {
            text += static_cast<char16_t>(static_cast<unsigned char>(plain[at]) |
                                          static_cast<unsigned char>(plain[at + 1]) << 8);
        }
    }
    platform::secureWipe(plain);
    return opened ? Opened::Text : Opened::WrongPassword;
}

std::optional<std::string> StrongNoteCodec::seal(std::u16string_view text,
                                                 std::u16string_view password) const {
    if (password.empty() || !saneLimits(limits_) || sodium_init() < 0)
        return std::nullopt;
    std::string note;
    note.reserve(noteBytes(text.size()));
    note += kMagic;
    note += static_cast<char>(kVersion);
    appendLittleEndian(note, limits_.passes);
    appendLittleEndian(note, limits_.memoryKiB);
    note.resize(kHeaderBytes);
    randombytes_buf(note.data() + kSaltAt, kHeaderBytes - kSaltAt); // salt and nonce
    Key key;
    if (!stretch(key, password, std::string_view(note).substr(kSaltAt, crypto_pwhash_SALTBYTES),
                 limits_))
        return std::nullopt;
    std::string plain;
    plain.reserve(2 * text.size());
    appendUnits(plain, text);
    note.resize(kHeaderBytes + plain.size() + kTagBytes);
    auto* sealed = reinterpret_cast<unsigned char*>(note.data() + kHeaderBytes);
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed, nullptr, bytePointer(plain), plain.size(), bytePointer(note), kHeaderBytes, nullptr,
        bytePointer(std::string_view(note).substr(kNonceAt)), key.data());
    sodium_memzero(key.data(), key.size());
    platform::secureWipe(plain);
    const auto sum = checksumOf(note);
    note.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    return note;
}
