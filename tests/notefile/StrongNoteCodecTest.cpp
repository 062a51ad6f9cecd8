/*
 * Checks sealed notes from three sides: what `seal` writes is opened again by the codec, taken
 * apart with libsodium alone, and changed byte by byte to see how `open` answers. The helpers seal
 * with the cheapest limits and hand back the result of `open` together with its text. The cases
 * rest on one layout: header, encrypted text, 16-byte tag, then a 16-byte checksum over everything
 * before it. The checksum and the limits separate a damaged note from a sound one, and only then
 * does the tag decide whether the password fits.
 */
#include "notefile/StrongNoteCodec.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>
#include <string>

using namespace std::string_literals;
using Opened = StrongNoteCodec::Opened;
using Limits = StrongNoteCodec::Limits;

namespace {

// The cheapest stretch Argon2id allows, so that tables of cases stay quick.
constexpr Limits kQuick{1, 8};
// After 8 bytes of magic, 1 of version and 4 each for passes and memory: 8 + 1 + 4 + 4 = 17.
constexpr size_t kSaltAt = 17;
// The salt takes 16 bytes: 17 + 16 = 33.
constexpr size_t kNonceAt = 33;
// The nonce takes 24 bytes: 33 + 24 = 57, where the encrypted text starts.
constexpr size_t kHeaderBytes = 57;

// A failed seal is reported here and gives an empty string, so the caller goes on without touching
// an empty optional.
std::string sealQuick(std::u16string_view text, std::u16string_view password) {
    std::optional<std::string> note = StrongNoteCodec(kQuick).seal(text, password);
    EXPECT_TRUE(note.has_value());
    return note.value_or("");
}

struct OpenResult {
    Opened result;
    std::u16string text;
};

// The text starts out filled, so a caller that finds it empty after a refusal knows that `open`
// cleared it.
OpenResult openNote(std::string_view bytes, std::u16string_view password) {
    std::u16string text = u"left over";
    Opened result = StrongNoteCodec::open(bytes, password, text);
    return {result, text};
}

// Shifts rather than copies memory, so the order does not depend on the machine: 4096 (0x1000)
// becomes 00 10 00 00.
void putLittleEndian(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A new checksum over changed bytes, as a forger (not a disk) would write it.
void forgeChecksum(std::string& bytes) {
    // The bytes must hold at least the 16 of the checksum, or this subtraction would wrap around.
    const size_t covered = bytes.size() - 16;
    // The hash takes no key, so a matching checksum can be made without the password.
    crypto_generichash(reinterpret_cast<unsigned char*>(bytes.data() + covered), 16,
                       reinterpret_cast<const unsigned char*>(bytes.data()), covered, nullptr, 0);
}

} // namespace

TEST(StrongNoteCodec, RoundTripsEveryKindOfText) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string password;
    };
    const Case cases[] = {
        {"empty text", u"", u"p"},
        {"CR LF line ends kept", u"== Diary ==\r\n* milk\r\n", u"abcd"},
        {"Hangul and a pair beyond the basic plane", u"한글 \U0001F600", u"암호"},
        {"zero units inside and at the end, which the seed's format cannot end in", u"a\0b\0"s,
         u"abcd"},
        {"lone surrogates", u"\xD800x\xDC00", u"abcd"},
        {"a password of 31 units", u"text", u"abcdefghijklmnopqrstuvwxyz01234"},
        {"a password cut inside a pair", u"text", u"abc\xD83D"},
        {"the longest text a note file holds", std::u16string(65491, u'x'), u"abcd"},
    };
    for (const Case& c : cases) {
        const std::string note = sealQuick(c.text, c.password);
        // Two bytes a unit plus 57 of header, 16 of tag and 16 of checksum: an empty text still
        // gives 89 bytes.
        EXPECT_EQ(note.size(), StrongNoteCodec::noteBytes(c.text.size())) << c.name;
        const OpenResult opened = openNote(note, c.password);
        EXPECT_EQ(opened.result, Opened::Text) << c.name;
        // Compared inside EXPECT_TRUE, so a failure does not print the 65491 units of the longest
        // text.
        EXPECT_TRUE(opened.text == c.text) << c.name;
    }
    // 57 + 2 * 65491 + 32 = 131071.
    EXPECT_EQ(StrongNoteCodec::noteBytes(65491), 131071u);
}

// Read with libsodium directly, so that a reader built from the layout alone opens what the
// codec writes: a wrong offset, associated data or byte order fails here, not in a round trip.
TEST(StrongNoteCodec, WritesTheDocumentedLayout) {
    const std::u16string password = u"abcd";
    // Passes and memory differ, so writing them in the wrong order would show in the header.
    const std::string note = StrongNoteCodec({2, 16}).seal(u"Hi", password).value();
    // 57 of header + 4 of text + 16 of tag + 16 of checksum.
    ASSERT_EQ(note.size(), 93u);
    // The `s` suffix keeps the literal's full length, which matters below, where a plain literal
    // would end at its first zero.
    EXPECT_EQ(note.substr(0, 9), "\x89QVN\r\n\x1A\n\x01"s);
    EXPECT_EQ(note.substr(9, 8), "\x02\0\0\0\x10\0\0\0"s);

    const auto* bytes = reinterpret_cast<const unsigned char*>(note.data());
    unsigned char sum[16];
    crypto_generichash(sum, 16, bytes, note.size() - 16, nullptr, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(sum), 16), note.substr(note.size() - 16));

    // The password goes into the stretch as its UTF-16 units, low byte first and without a
    // terminator: 8 bytes for "abcd".
    const std::string secret = "a\0b\0c\0d\0"s;
    unsigned char key[32];
    // The header counts memory in KiB but libsodium takes bytes, hence 16 * 1024.
    ASSERT_EQ(crypto_pwhash(key, 32, secret.data(), secret.size(), bytes + kSaltAt, 2, 16 * 1024,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    unsigned char plain[4];
    unsigned long long plainBytes = 0;
    // The input is text and tag without the checksum, and the whole 57-byte header goes in as
    // associated data, which binds version, limits, salt and nonce to the tag.
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt(plain, &plainBytes, nullptr,
                                                         bytes + kHeaderBytes, 4 + 16, bytes,
                                                         kHeaderBytes, bytes + kNonceAt, key),
              0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), plainBytes), "H\0i\0"s);
}

TEST(StrongNoteCodec, DrawsAFreshSaltAndNonceAtEverySeal) {
    const std::string first = sealQuick(u"same", u"abcd");
    const std::string second = sealQuick(u"same", u"abcd");
    EXPECT_NE(first.substr(kSaltAt, 16), second.substr(kSaltAt, 16));
    EXPECT_NE(first.substr(kNonceAt, 24), second.substr(kNonceAt, 24));
    // The same text and password still give different encrypted bytes, as both key and nonce have
    // changed.
    EXPECT_NE(first.substr(kHeaderBytes), second.substr(kHeaderBytes));
}

TEST(StrongNoteCodec, ReadsTheLimitsBackFromTheHeader) {
    // 4096 needs the second byte of its field, which the small limits leave at zero.
    const Limits limits[] = {kQuick, {3, 4096}, StrongNoteCodec::kDefaultLimits};
    for (const Limits& sealedWith : limits) {
        const std::string note = StrongNoteCodec(sealedWith).seal(u"x", u"abcd").value();
        EXPECT_EQ(StrongNoteCodec::limitsOf(note), sealedWith) << sealedWith.passes;
    }
    EXPECT_EQ(StrongNoteCodec::limitsOf("plain text"), std::nullopt);
}

TEST(StrongNoteCodec, RefusesAWrongPasswordWithoutText) {
    const std::string note = sealQuick(u"secret", u"abcd");
    // Near misses: one unit changed, one added, one missing, other case, and none at all.
    const std::u16string wrong[] = {u"abce", u"abcd ", u"abc", u"ABCD", u""};
    for (const std::u16string& password : wrong) {
        const OpenResult opened = openNote(note, password);
        EXPECT_EQ(opened.result, Opened::WrongPassword);
        EXPECT_TRUE(opened.text.empty());
    }
}

// Each case changes a fresh copy of one sound note and opens it with the right password, so the
// answer depends on the change alone.
TEST(StrongNoteCodec, TellsADamagedNoteFromAWrongPassword) {
    const std::string sound = sealQuick(u"secret text", u"abcd");
    const size_t textAt = kHeaderBytes;
    // The last 32 bytes are the tag and then the checksum, 16 each.
    const size_t tagAt = sound.size() - 32;
    const size_t checksumAt = sound.size() - 16;
    using Change = std::function<void(std::string&)>;
    // Turning over one bit always changes the byte, whatever the random salt or nonce put there.
    auto flip = [](size_t at) { return Change([at](std::string& b) { b[at] ^= 0x01; }); };
    auto limits = [](uint32_t passes, uint32_t memoryKiB) {
        // The checksum is made to match again, so a refusal comes from the limits themselves. The
        // values are captured by copy, as the change runs after this call has returned.
        return Change([=](std::string& b) {
            putLittleEndian(b, 9, passes);
            putLittleEndian(b, 13, memoryKiB);
            forgeChecksum(b);
        });
    };
    struct Case {
        const char* name;
        Change change;
        Opened result;
    };
    const Case cases[] = {
        {"cut inside the header", [](std::string& b) { b.resize(40); }, Opened::Damaged},
        {"only the magic", [](std::string& b) { b.resize(8); }, Opened::Damaged},
        {"cut by one byte", [](std::string& b) { b.pop_back(); }, Opened::Damaged},
        {"one text byte missing", [&](std::string& b) { b.erase(textAt, 1); }, Opened::Damaged},
        {"a byte appended", [](std::string& b) { b += 'x'; }, Opened::Damaged},
        {"flipped version byte", flip(8), Opened::Damaged},
        {"a version to come",
         [](std::string& b) {
             // With a matching checksum, only the version number is left to refuse the note.
             b[8] = 2;
             forgeChecksum(b);
         },
         Opened::Damaged},
        {"flipped passes", flip(9), Opened::Damaged},
        {"flipped memory", flip(14), Opened::Damaged},
        {"flipped salt", flip(kSaltAt + 5), Opened::Damaged},
        {"flipped nonce", flip(kNonceAt + 23), Opened::Damaged},
        {"flipped text", flip(textAt + 3), Opened::Damaged},
        {"flipped tag", flip(tagAt + 7), Opened::Damaged},
        {"flipped checksum", flip(checksumAt), Opened::Damaged},
        // Huge limits are refused before the stretch claims anything: passed on, they would
        // ask for 4 TiB, or take hours.
        {"memory beyond the maximum", limits(1, 0xFFFFFFFF), Opened::Damaged},
        {"passes beyond the maximum", limits(0xFFFFFFFF, 8), Opened::Damaged},
        {"one pass over the maximum", limits(StrongNoteCodec::kMaxPasses + 1, 8), Opened::Damaged},
        {"no passes", limits(0, 8), Opened::Damaged},
        {"less memory than the stretch needs", limits(1, 7), Opened::Damaged},
        // A forger can mend the checksum; the tag still refuses every changed byte.
        {"forged: other sane limits", limits(2, 8), Opened::WrongPassword},
        {"forged: flipped nonce",
         [](std::string& b) {
             // The checksum matches and the limits are sound, so the note reaches the tag, whose
             // failure looks the same as that of a wrong password.
             b[kNonceAt] ^= 1;
             forgeChecksum(b);
         },
         Opened::WrongPassword},
        {"forged: flipped text",
         [&](std::string& b) {
             b[textAt] ^= 1;
             forgeChecksum(b);
         },
         Opened::WrongPassword},
    };
    for (const Case& c : cases) {
        std::string bytes = sound;
        c.change(bytes);
        // Every change leaves the first 8 bytes alone, so the bytes still count as a strong note
        // and not as some other file.
        ASSERT_TRUE(StrongNoteCodec::hasMagic(bytes)) << c.name;
        const OpenResult opened = openNote(bytes, u"abcd");
        EXPECT_EQ(opened.result, c.result) << c.name;
        EXPECT_TRUE(opened.text.empty()) << c.name;
        // `limitsOf` gets no password, so it refuses the damaged notes but still gives limits for
        // those that only the tag turns down.
        EXPECT_EQ(StrongNoteCodec::limitsOf(bytes).has_value(), c.result != Opened::Damaged)
            << c.name;
    }
}

TEST(StrongNoteCodec, SealsNothingWithoutAPasswordOrWithUnsoundLimits) {
    EXPECT_EQ(StrongNoteCodec(kQuick).seal(u"text", u""), std::nullopt);
    EXPECT_EQ(StrongNoteCodec({0, 8}).seal(u"text", u"abcd"), std::nullopt);
    // One pass is allowed, so the memory, one KiB over the maximum, is what is refused here.
    EXPECT_EQ(StrongNoteCodec({1, StrongNoteCodec::kMaxMemoryKiB + 1}).seal(u"text", u"abcd"),
              std::nullopt);
}
