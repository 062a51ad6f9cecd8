/*
 * Saves, checks and reads notes as real files in a temporary folder, in three forms: plain text,
 * the seed's format and the strong format. An encrypted note is opened in steps:
 * encryptedHeaderLength tells whether the file is encrypted, checkNotePassword tries the password,
 * and readNote gets the password with the header length and fills a slot. Expected files are given
 * as exact bytes or built with the cipher, so a change of the layout on disk shows up here. Cases
 * that refuse a file or a save also check, in most tests, that the bytes on disk stay as they
 * were.
 */
#include "notefile/NoteFile.h"
#include "notefile/NoteCipher.h"
#include "notefile/NoteSlot.h"
#include "notefile/StrongNoteCodec.h"
#include "platform/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The first four bytes of a note in the seed's format. After them come the check block, one zero
// byte and the encrypted text, so the sizes below count 5 bytes besides the blocks.
const std::string kMarker = "[:[!";

std::u16string u16(const fs::path& path) {
    return path.u16string();
}

// The text is filled in only when the code is NOTE_OK and is empty otherwise, so a case that
// expects a failure expects an empty text with it.
struct ReadResult {
    int code;
    std::u16string text;
};

// Reads into a slot that starts with a sentinel text, so a failed read shows it left the slot
// alone.
ReadResult readText(const fs::path& path, std::u16string_view password = {},
                    size_t headerLength = 0) {
    const std::u16string sentinel = u"sentinel";
    NoteSlot slot;
    slot.assign(sentinel);
    // With the default arguments, no password and header length 0, the file is read as plain text
    // even if it holds an encrypted note.
    int code = readNote(u16(path), slot, password, headerLength);
    if (code != NOTE_OK) {
        EXPECT_EQ(slot.text(), sentinel) << "a failed read changed the slot";
        return {code, {}};
    }
    return {code, std::u16string(slot.text())};
}

// Takes the header length from the file just before the read. For a file that is not encrypted it
// is 0, and the read then treats the file as plain text whatever the password.
ReadResult readEncrypted(const fs::path& path, std::u16string_view password) {
    return readText(path, password, encryptedHeaderLength(u16(path)));
}

// Lays out the units low byte first and leaves the rest of paddedSize zero: u"1" padded to 8 gives
// the byte 0x31 and seven zero bytes. paddedSize must be at least twice the number of units, since
// the loop writes without checking it.
std::string littleEndian(std::u16string_view units, size_t paddedSize) {
    std::string bytes(paddedSize, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

// Builds the ciphertext a note should hold, without going through writeNote. The buffer is rounded
// up to whole blocks first, because the cipher works in place and is told only the unpadded
// length: 5 units are 10 bytes in a buffer of 16. Empty units give an empty string. With the
// password passed as the units too, the result is the check block.
std::string encrypted(std::u16string_view units, std::u16string_view password) {
    std::string bytes = littleEndian(units, NoteCipher::paddedLength(2 * units.size()));
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    NoteCipher cipher;
    cipher.encryptBuffer(data, data, 2 * units.size(), password);
    return bytes;
}

// --- The file check ------------------------------------------------------------------------

TEST(NoteFile, ChecksSizeKindAndPresence) {
    TempDir dir;
    // 131070 letters and a two-byte character: exactly the byte limit and a full slot.
    const std::string fullSlot = std::string(kNoteMaxBytes - 2, 'a') + "\xC3\xA9";
    dir.write("exact.txt", fullSlot);
    dir.write("over.txt", std::string(kNoteMaxBytes + 1, 'a'));
    dir.mkdir("folder");
    // A folder named like a note whose own size is over the byte limit, where the file system
    // lets a folder grow that big (ext4 does at about 600 entries of this length).
    auto sizeOf = [&](const char* name) {
        // A failed stat counts as size 0, so the loop below goes on making entries up to its own
        // bound.
        struct stat info {};
        return ::stat((dir / name).c_str(), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
    };
    dir.mkdir("big.txt");
    // Stops as soon as the folder itself is over the limit. Where the file system does not grow
    // folders that way, the loop ends after 10000 entries and the case checks one more ordinary
    // folder, with the same answer expected.
    for (int i = 0; sizeOf("big.txt") <= kNoteMaxBytes && i < 10000; ++i)
        dir.mkdir("big.txt/" + std::string(200, 'f') + std::to_string(i));
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so code that
    // simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* file;
        int code;
    };
    const Case cases[] = {
        {"exactly the limit is read", "exact.txt", NOTE_OK},
        {"one byte over is too large", "over.txt", NOTE_TOO_LARGE},
        {"a folder", "folder", NOTE_IS_FOLDER},
        {"a folder larger than the limit", "big.txt", NOTE_IS_FOLDER},
        {"a missing file is an error, not an empty note", "missing.txt", NOTE_UNREADABLE},
        {"a FIFO is not read (and does not block)", "pipe.txt", NOTE_UNREADABLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkNoteFile(u16(dir / c.file)), c.code) << c.name;
        // The read has to refuse with the same code by itself, not only after a check.
        EXPECT_EQ(readText(dir / c.file).code, c.code) << c.name;
    }
    // 131070 letters and one accented letter make 131071 units, which with the terminator fill the
    // slot. Comparing inside EXPECT_TRUE keeps a failure from printing both texts.
    EXPECT_TRUE(readText(dir / "exact.txt").text ==
                std::u16string(kNoteMaxBytes - 2, u'a') + u"\u00E9");
    // The system would stop at the zero unit and read exact.txt.
    EXPECT_EQ(checkNoteFile(u16(dir / "exact.txt") + u"\0.bak"s), NOTE_UNREADABLE);
}

TEST(NoteFile, RefusesAPlainTextThatOutgrowsTheSlot) {
    TempDir dir;
    // Within the byte limit, but 131072 units leave no room for the terminator.
    dir.write("ascii.txt", std::string(kNoteMaxBytes, 'a'));
    // The file is not over the byte limit, so the check cannot go by the size alone: it must also
    // find out how many units the text would take in memory.
    EXPECT_EQ(checkNoteFile(u16(dir / "ascii.txt")), NOTE_TOO_LARGE);
    EXPECT_EQ(readText(dir / "ascii.txt").code, NOTE_TOO_LARGE);

    // 65535 line ends and one letter: 65536 bytes, exactly kNoteMaxTextUnits units in memory.
    const std::string fits = std::string(65535, '\n') + "a";
    dir.write("fits.txt", fits);
    // One more line end makes 65536 of them and a letter, 2 * 65536 + 1 = 131073 units, although
    // the file has only 65537 bytes.
    dir.write("over.txt", fits + "\n");
    EXPECT_EQ(checkNoteFile(u16(dir / "fits.txt")), NOTE_OK);
    ReadResult read = readText(dir / "fits.txt");
    EXPECT_EQ(read.code, NOTE_OK);
    EXPECT_EQ(read.text.size(), kNoteMaxTextUnits);
    EXPECT_TRUE(read.text.starts_with(u"\r\n\r\n"));
    EXPECT_EQ(checkNoteFile(u16(dir / "over.txt")), NOTE_TOO_LARGE);
    EXPECT_EQ(readText(dir / "over.txt").code, NOTE_TOO_LARGE);

    // The limit counts units, not bytes: 131072 bytes of Hangul lines are 98304 units.
    std::string hangulLines;
    // Each line is 3 bytes of UTF-8 and a line feed, 4 bytes on disk, but one unit and CR LF, 3
    // units, in memory.
    for (int line = 0; line < 32768; ++line)
        hangulLines += "\xED\x95\x9C\n";
    dir.write("hangul.txt", hangulLines);
    EXPECT_EQ(checkNoteFile(u16(dir / "hangul.txt")), NOTE_OK);
    EXPECT_EQ(readText(dir / "hangul.txt").text.size(), 98304u);
}

// --- Plain notes ---------------------------------------------------------------------------

TEST(NoteFile, ReadsPlainNotesWithCRLFLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // A line feed gets a CR only if none stands before it. In "a\r\n\nb" the first has one already
    // and the second gains one. The character outside the basic plane becomes two units, a
    // surrogate pair.
    const Case cases[] = {
        {"LF only", "a\nb\n", u"a\r\nb\r\n"},
        {"CR LF is not doubled", "a\r\nb\r\n", u"a\r\nb\r\n"},
        {"mixed", "a\r\n\nb", u"a\r\n\r\nb"},
        {"a lone LF line", "\n", u"\r\n"},
        {"a lone CR is kept", "a\rb", u"a\rb"},
        {"no line end at the end", "last", u"last"},
        {"byte order mark skipped", "\xEF\xBB\xBFhi", u"hi"},
        {"UTF-8", "\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80", u"한글 \U0001F600"},
        {"empty", "", u""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("note.txt", c.bytes);
        ReadResult read = readText(dir / "note.txt");
        EXPECT_EQ(read.code, NOTE_OK) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
    }
}

TEST(NoteFile, SavesPlainNotesWithoutAnyCR) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string bytes;
    };
    // A save drops each CR, not just those before a line feed. A lone CR that a read keeps is
    // therefore gone after the next save: the text a, CR, b is written as "ab".
    const Case cases[] = {
        {"CR LF becomes LF", u"a\r\nb\r\n", "a\nb\n"},
        {"a lone CR is dropped", u"a\rb", "ab"},
        {"LF stays", u"a\nb", "a\nb"},
        {"UTF-8", u"한글", "\xED\x95\x9C\xEA\xB8\x80"},
        {"a zero unit is saved as a zero byte", u"before\0after"s, "before\0after"s},
        {"empty text, empty file", u"", ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        EXPECT_EQ(writeNote(u16(dir / "note.txt"), c.text, {}), NOTE_OK) << c.name;
        EXPECT_EQ(dir.read("note.txt"), c.bytes) << c.name;
        // The size foretold for a text has to match the file really written, with the dropped CRs
        // left out and UTF-8 lengths counted.
        EXPECT_EQ(savedNoteBytes(c.text, {}), c.bytes.size()) << c.name;
    }
}

TEST(NoteFile, CarriesZeroBytesAndBytesThatAreNotUTF8ThroughOpenAndSave) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // A byte that is not part of valid UTF-8 becomes the unit 0xDC00 plus the byte, so E9 is read
    // as DCE9, and a save turns it back into that one byte. C3 before a parenthesis is carried
    // alone and the parenthesis stays text. ED A0 80 would encode a surrogate, which UTF-8 does
    // not allow, so it becomes three units. The samples have no CR, as a save would drop it.
    const Case cases[] = {
        {"not UTF-8", "caf\xE9 \xFF\xFE\n\xC3(\n\xED\xA0\x80 end\xE2\x82",
         u"caf\xDCE9 \xDCFF\xDCFE\r\n\xDCC3(\r\n\xDCED\xDCA0\xDC80 end\xDCE2\xDC82"},
        {"zero bytes first, inside, last", "\0lead\nmid\0\0dle\ntrail\0"s,
         u"\0lead\r\nmid\0\0dle\r\ntrail\0"s},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("note.txt", c.bytes);
        ReadResult read = readText(dir / "note.txt");
        ASSERT_EQ(read.code, NOTE_OK) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
        ASSERT_EQ(writeNote(u16(dir / "note.txt"), read.text, {}), NOTE_OK) << c.name;
        EXPECT_EQ(dir.read("note.txt"), c.bytes) << c.name;
    }
}

TEST(NoteFile, RefusesToSaveAPlainNoteTooLargeToOpenAgain) {
    TempDir dir;
    dir.write("note.txt", "old");
    // 50000 Hangul syllables take 150000 bytes in UTF-8, more than a note file may hold.
    const std::u16string text(50000, u'한');
    // 50000 units would fit the slot easily. Only the size in UTF-8 is over the limit of 131072,
    // so the save must measure the encoded bytes, and do it before it touches the old file.
    EXPECT_EQ(writeNote(u16(dir / "note.txt"), text, {}), NOTE_TOO_LARGE);
    EXPECT_EQ(dir.read("note.txt"), "old");
}

TEST(NoteFile, TakesAMarkerWithoutAHeaderForPlainText) {
    struct Case {
        const char* name;
        std::string bytes;
        bool encrypted;
    };
    // The longest password has 32 units, which makes a check block of 64 bytes. The header's zero
    // byte can therefore stand at offset 4 + 64 = 68 at the latest, and one at offset 69 no longer
    // makes the file an encrypted note.
    const Case cases[] = {
        {"marker and text, no zero byte", kMarker + "hello\nworld", false},
        {"zero byte beyond the longest check block", kMarker + std::string(65, 'a') + '\0', false},
        {"only the marker", kMarker, false},
        {"zero byte where the longest check block ends", kMarker + std::string(64, 'a') + '\0',
         true},
        {"zero byte right after the marker", kMarker + '\0', true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("note.txt", c.bytes);
        const size_t header = encryptedHeaderLength(u16(dir / "note.txt"));
        EXPECT_EQ(header != 0, c.encrypted) << c.name;
        EXPECT_EQ(isEncryptedNote(c.bytes), c.encrypted) << c.name;
        EXPECT_FALSE(checkNotePassword(u16(dir / "note.txt"), u"abcd")) << c.name;
        // The two files taken for encrypted notes have 5 and 69 bytes, and without the 5 fixed
        // bytes both are whole blocks, so the read goes through. It does so although the password
        // check has just failed: reading the seed's format does not test the password, and a
        // caller has to ask checkNotePassword first.
        EXPECT_EQ(readEncrypted(dir / "note.txt", u"abcd").code, NOTE_OK) << c.name;
    }
    dir.write("note.txt", kMarker + "hello\nworld");
    EXPECT_EQ(readEncrypted(dir / "note.txt", u"abcd").text, u"[:[!hello\r\nworld");
}

// --- Encrypted notes -----------------------------------------------------------------------

TEST(NoteFile, WritesTheEncryptedLayoutByteForByte) {
    // 4, 5 and 31 units are 8, 10 and 62 bytes, which round up to check blocks of 8, 16 and 64.
    // The texts are rounded in the same way, but an empty text adds no block at all.
    const std::u16string passwords[] = {u"abcd", u"abcde", u"abcdefghijklmnopqrstuvwxyz01234"};
    const size_t checkBlockBytes[] = {8, 16, 64};
    const std::u16string texts[] = {u"", u"1", u"12", u"123", u"1234", u"12345"};
    const size_t textBytes[] = {0, 8, 8, 8, 8, 16};
    TempDir dir;
    for (size_t p = 0; p < std::size(passwords); ++p) {
        for (size_t t = 0; t < std::size(texts); ++t) {
            const std::u16string& password = passwords[p];
            SCOPED_TRACE(testing::Message() << password.size() << " units of password, "
                                            << texts[t].size() << " of text");
            ASSERT_EQ(writeNote(u16(dir / "note.qv"), texts[t], password), NOTE_OK);
            const std::string file = dir.read("note.qv");
            const size_t k = checkBlockBytes[p];
            // For the password u"abcde" and the text u"12345" that is 5 + 16 + 16 = 37 bytes.
            ASSERT_EQ(file.size(), 5 + k + textBytes[t]);
            EXPECT_EQ(savedNoteBytes(texts[t], password), file.size());
            EXPECT_EQ(file.substr(0, 4), kMarker);
            // The check block is the password encrypted with itself, so a password can be tested
            // without decrypting the text.
            EXPECT_EQ(file.substr(4, k), encrypted(password, password));
            EXPECT_EQ(file[4 + k], '\0');
            // All that follows the zero byte is the text, encrypted apart from the check block and
            // starting at a block of its own.
            EXPECT_EQ(file.substr(5 + k), encrypted(texts[t], password));

            EXPECT_TRUE(checkNotePassword(u16(dir / "note.qv"), password));
            EXPECT_EQ(readEncrypted(dir / "note.qv", password).text, texts[t]);
        }
    }
}

TEST(NoteFile, KeepsCRLFInsideEncryptedNotesAndNoPlaintextOnDisk) {
    TempDir dir;
    const std::u16string text = u"secret line\r\nsecond 비밀\0after a zero"s;
    ASSERT_EQ(writeNote(u16(dir / "note.txt"), text, u"pw12"), NOTE_OK);
    EXPECT_EQ(readEncrypted(dir / "note.txt", u"pw12").text, text);
    const std::string file = dir.read("note.txt");
    // Text could leak in either encoding, UTF-8 or the units as they lie in memory, so the file is
    // searched for both.
    EXPECT_EQ(file.find("secret"), std::string::npos);
    EXPECT_EQ(file.find(littleEndian(u"secret", 12)), std::string::npos);
    // The note is the only entry in the folder, so the save has left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(NoteFile, OpensOnlyWithItsOwnPassword) {
    TempDir dir;
    const fs::path note = dir / "note.txt";
    ASSERT_EQ(writeNote(u16(note), u"text", u"Right"), NOTE_OK);
    struct Case {
        const char* name;
        std::u16string password;
        bool opens;
    };
    // Five and six units both round up to a block of 16 bytes, so for u"right" and u"Right!" only
    // the block's contents can tell that the password is wrong. u"Righ" would give a block of 8
    // bytes, and 40 units are more than a password may have.
    const Case cases[] = {
        {"its password", u"Right", true},
        {"case matters", u"right", false},
        {"a prefix", u"Righ", false},
        {"longer", u"Right!", false},
        {"empty", u"", false},
        {"too long for any note", std::u16string(40, u'R'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkNotePassword(u16(note), c.password), c.opens) << c.name;
    // A plain note has no password, not even when its text happens to be the one tried.
    dir.write("plain.txt", "Right");
    EXPECT_FALSE(checkNotePassword(u16(dir / "plain.txt"), u"Right"));
    EXPECT_FALSE(checkNotePassword(u16(dir / "missing.txt"), u"Right"));
}

// The check block is ciphertext and holds a zero byte now and then; the header's end then comes
// from the password's length, not from the first zero byte.
TEST(NoteFile, OpensANoteWhoseCheckBlockHoldsAZeroByte) {
    std::u16string password;
    for (int i = 0; i < 10000 && password.empty(); ++i) {
        // Five units give a check block of 16 bytes, padding included. The last three are counted
        // up from i, so 27 gives u"pwBb0". There are 26 * 26 * 10 = 6760 different candidates
        // before they repeat.
        std::u16string candidate = u"pw" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                   std::u16string(1, static_cast<char16_t>(u'a' + i / 26 % 26)) +
                                   std::u16string(1, static_cast<char16_t>(u'0' + i / 676 % 10));
        if (encrypted(candidate, candidate).find('\0') != std::string::npos)
            password = candidate;
    }
    ASSERT_FALSE(password.empty());
    TempDir dir;
    const fs::path note = dir / "note.txt";
    ASSERT_EQ(writeNote(u16(note), u"hidden text", password), NOTE_OK);
    const size_t header = encryptedHeaderLength(u16(note));
    EXPECT_NE(header, 0u);
    // A full header would run through the marker and the 16 bytes of the block. The smaller length
    // shows that the first zero byte, inside the block, was taken for its end.
    EXPECT_LT(header, 4u + 16u);
    EXPECT_TRUE(checkNotePassword(u16(note), password));
    // The read is handed that short length and must still start the text at the right place.
    EXPECT_EQ(readText(note, password, header).text, u"hidden text");
}

TEST(NoteFile, ReadsAsPlainWhenNoPasswordOrNoHeaderIsGiven) {
    TempDir dir;
    dir.write("plain.txt", "a\nb");
    // Header length 0 means plain text, and the password given along with it is ignored.
    EXPECT_EQ(readText(dir / "plain.txt", u"pw12", 0).text, u"a\r\nb");

    ASSERT_EQ(writeNote(u16(dir / "secret.txt"), u"x", u"pw12"), NOTE_OK);
    const size_t header = encryptedHeaderLength(u16(dir / "secret.txt"));
    // Leaving out either the password or the header length gives the raw file as text, with
    // NOTE_OK and the marker in front. The code alone thus does not tell a caller that the note
    // was decrypted.
    ReadResult asPlain = readText(dir / "secret.txt", {}, header);
    EXPECT_EQ(asPlain.code, NOTE_OK);
    EXPECT_TRUE(asPlain.text.starts_with(u"[:[!"));
    EXPECT_EQ(readText(dir / "secret.txt", u"pw12", 0).text, asPlain.text);
}

// Every encrypted note is the marker, whole 8-byte blocks and the zero byte: one cut short (or
// with bytes added) anywhere else was not written so and is refused, whatever the password,
// rather than decrypted into garbage.
TEST(NoteFile, RefusesAnEncryptedNoteThatIsNotWholeBlocksAsDamaged) {
    TempDir dir;
    const fs::path note = dir / "note.txt";
    // 20 units are 40 bytes, five whole blocks, so the file has 5 + 8 + 40 = 53 bytes.
    ASSERT_EQ(writeNote(u16(note), u"twenty units of text", u"abcd"), NOTE_OK);
    const std::string whole = dir.read("note.txt");
    const size_t header = encryptedHeaderLength(u16(note));
    ASSERT_NE(header, 0u);
    // Starts just past the header length, so that the zero byte is still in the file. Without it
    // the rest would be plain text and not a damaged note. The upper bound adds up to 7 bytes,
    // never a whole block.
    for (size_t length = header + 1; length < whole.size() + 8; ++length) {
        // The 5 bytes are the marker and the zero byte. Of the lengths tried, 13, 21, 29, 37, 45
        // and 53 pass.
        const bool wholeBlocks = (length - 5) % 8 == 0;
        SCOPED_TRACE(testing::Message() << length << " of " << whole.size() << " bytes");
        const std::string bytes = length <= whole.size()
                                      ? whole.substr(0, length)
                                      : whole + std::string(length - whole.size(), '\x5A');
        dir.write("note.txt", bytes);
        const int expected = wholeBlocks ? NOTE_OK : NOTE_DAMAGED;
        EXPECT_EQ(checkNoteFile(u16(note)), expected);
        EXPECT_EQ(readEncrypted(note, u"abcd").code, expected);
        EXPECT_EQ(readText(note).code, expected);
        // A refused read must leave the file alone, so that what remains of the note is still
        // there.
        EXPECT_EQ(dir.read("note.txt"), bytes);
    }
}

TEST(NoteFile, RefusesEncryptedSavesItCannotMakeSafely) {
    TempDir dir;
    dir.write("note.txt", "old");
    const fs::path note = dir / "note.txt";
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string password;
        int code;
    };
    // A 4-unit password leaves 131072 - 13 bytes of ciphertext: 65529 units, 65528 whole.
    const Case cases[] = {
        {"the largest text that fits", std::u16string(65528, u'x'), u"abcd", NOTE_OK},
        {"one block more", std::u16string(65529, u'x'), u"abcd", NOTE_TOO_LARGE},
        {"a password longer than a password buffer", u"x", std::u16string(33, u'p'),
         NOTE_ENCRYPT_FAILED},
        {"a text ending in U+0000, which the padding would swallow", u"x\0"s, u"abcd",
         NOTE_ENCRYPT_FAILED},
    };
    // 65528 units make 131056 bytes and a file of 131069. One unit more is padded to 131064 bytes,
    // and the file would have 131077, over the limit of 131072.
    for (const Case& c : cases) {
        // Written anew each time, because the case that succeeds replaces it.
        dir.write("note.txt", "old");
        EXPECT_EQ(writeNote(u16(note), c.text, c.password), c.code) << c.name;
        if (c.code != NOTE_OK) {
            EXPECT_EQ(dir.read("note.txt"), "old") << c.name;
        }
    }
}

// --- Strong notes --------------------------------------------------------------------------

// Sealed with the cheapest stretch, which the note's header then asks of the reader, so that
// tables of cases stay quick; the saves below stretch as the program does.
std::string quickStrong(std::u16string_view text, std::u16string_view password) {
    return StrongNoteCodec({1, 8}).seal(text, password).value();
}

TEST(NoteFile, SavesAndOpensStrongNotes) {
    TempDir dir;
    const fs::path note = dir / "note.txt";
    // Ending in U+0000, which the seed's format cannot hold.
    const std::u16string text = u"secret line\r\n비밀\0 last\0"s;
    ASSERT_EQ(writeNote(u16(note), text, u"pw12", NoteFormat::Strong), NOTE_OK);
    const std::string file = dir.read("note.txt");
    EXPECT_EQ(file.size(), savedNoteBytes(text, u"pw12", NoteFormat::Strong));
    // The limits used for the stretch stand in the file's header. A save takes the default ones,
    // unlike quickStrong.
    EXPECT_EQ(StrongNoteCodec::limitsOf(file), StrongNoteCodec::kDefaultLimits);
    EXPECT_EQ(file.find(littleEndian(u"secret", 12)), std::string::npos);
    EXPECT_EQ(checkNoteFile(u16(note)), NOTE_OK);
    // The header length is nonzero for strong notes too, so callers can tell an encrypted note the
    // same way for both formats.
    EXPECT_NE(encryptedHeaderLength(u16(note)), 0u);
    EXPECT_TRUE(checkNotePassword(u16(note), u"pw12"));
    EXPECT_EQ(readEncrypted(note, u"pw12").text, text);
    // Read again without a check first: opened afresh.
    EXPECT_EQ(readEncrypted(note, u"pw12").text, text);
}

TEST(NoteFile, TellsTheFormatsApartByTheirFirstBytes) {
    std::string seed;
    {
        // The sample is made by a real save in a folder of its own, and only its bytes are kept
        // for the table.
        TempDir dir;
        EXPECT_EQ(writeNote(u16(dir / "n"), u"x", u"abcd"), NOTE_OK);
        seed = dir.read("n");
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<NoteFormat> format;
    };
    const Case cases[] = {
        {"plain text", "== Diary ==\n", std::nullopt},
        {"the seed's format", seed, NoteFormat::Seed},
        {"the strong format", quickStrong(u"x", u"abcd"), NoteFormat::Strong},
        {"the strong magic cut short is no note of either kind", "\x89QVN\r\n", std::nullopt},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("note.txt", c.bytes);
        // Two of the functions take bytes and two take a path, and all four must agree on each
        // file. Otherwise a note could be asked for a password in one place and read as text in
        // another.
        EXPECT_EQ(encryptedFormat(c.bytes), c.format) << c.name;
        EXPECT_EQ(encryptedFormatOf(u16(dir / "note.txt")), c.format) << c.name;
        EXPECT_EQ(isEncryptedNote(c.bytes), c.format.has_value()) << c.name;
        EXPECT_EQ(encryptedHeaderLength(u16(dir / "note.txt")) != 0, c.format.has_value())
            << c.name;
    }
    // A missing file gives the same answer as plain text, so nullopt does not show that there is a
    // file.
    EXPECT_EQ(encryptedFormatOf(u16(dir / "missing.txt")), std::nullopt);
}

// A damaged strong note is never decrypted and never read as text, with the password or
// without, so nothing can show garbage or save over what is left of it.
TEST(NoteFile, RefusesDamagedStrongNotesWhateverThePassword) {
    const std::string sound = quickStrong(u"secret text", u"abcd");
    // Changes a single bit in a copy and leaves the sound note as it is. The offset must lie
    // inside the note.
    auto flipped = [&](size_t at) {
        std::string bytes = sound;
        bytes[at] ^= 0x40;
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 11 units are 22 bytes, and with the 89 bytes of header, tag and checksum the note has 111.
    // An offset of size - 25 is thus 86. The offsets depend on that layout, and the text must stay
    // long enough for offset 60 to fall inside it.
    const Case cases[] = {
        {"cut inside the header", sound.substr(0, 30)},
        {"cut inside the tag", sound.substr(0, sound.size() - 20)},
        {"flipped version", flipped(8)},
        {"flipped limits", flipped(12)},
        {"flipped salt", flipped(20)},
        {"flipped nonce", flipped(40)},
        {"flipped text", flipped(60)},
        {"flipped tag", flipped(sound.size() - 25)},
        {"huge memory asked for", sound.substr(0, 13) + "\xFF\xFF\xFF\xFF" + sound.substr(17)},
    };
    TempDir dir;
    const fs::path note = dir / "note.txt";
    for (const Case& c : cases) {
        dir.write("note.txt", c.bytes);
        // No password is passed here, so the damage has to be found from the bytes alone.
        EXPECT_EQ(checkNoteFile(u16(note)), NOTE_DAMAGED) << c.name;
        // A damaged note still counts as encrypted. With length 0 it would be taken for plain text
        // and could be edited and saved as such.
        EXPECT_NE(encryptedHeaderLength(u16(note)), 0u) << c.name;
        EXPECT_FALSE(checkNotePassword(u16(note), u"abcd")) << c.name;
        EXPECT_EQ(readEncrypted(note, u"abcd").code, NOTE_DAMAGED) << c.name;
        EXPECT_EQ(readText(note).code, NOTE_DAMAGED) << c.name;
        EXPECT_EQ(dir.read("note.txt"), c.bytes) << c.name;
    }
}

TEST(NoteFile, OpensAStrongNoteOnlyWithItsOwnPassword) {
    TempDir dir;
    const fs::path note = dir / "note.txt";
    dir.write("note.txt", quickStrong(u"text", u"Right"));
    struct Case {
        const char* name;
        std::u16string password;
    };
    const Case cases[] = {
        {"case matters", u"right"},
        {"a prefix", u"Righ"},
        {"longer", u"Right!"},
        {"empty", u""},
        {"too long for any note", std::u16string(40, u'R')},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(checkNotePassword(u16(note), c.password)) << c.name;
        // Unlike the seed's format, a wrong password gives no text at all (an empty or overlong
        // one reads the file as plain text, as for every note).
        if (!c.password.empty() && c.password.size() <= kMaxPasswordUnits) {
            // The file is sound and only the password is wrong, so the code is NOTE_UNREADABLE and
            // not the NOTE_DAMAGED of a broken note.
            EXPECT_EQ(readEncrypted(note, c.password).code, NOTE_UNREADABLE) << c.name;
        }
    }
    EXPECT_TRUE(checkNotePassword(u16(note), u"Right"));
}

// The text a password check opened serves the read that follows only while the file and the
// password are the ones it came from.
TEST(NoteFile, ReadsAStrongNoteAsItIsWhenRead) {
    TempDir dir;
    const fs::path note = dir / "note.txt";
    struct Case {
        const char* name;
        std::function<void()> between; // after the check of "first" with "pw"
        std::u16string password;       // of the read
        // A replaced file must give its new text, and a wrong password none, even though the first
        // text has just been opened.
        ReadResult read;
    };
    const Case cases[] = {
        {"nothing in between", [] {}, u"pw", {NOTE_OK, u"first"}},
        {"replaced by another program",
         [&] { dir.write("note.txt", quickStrong(u"second", u"pw")); },
         u"pw",
         {NOTE_OK, u"second"}},
        {"replaced by a save",
         [&] { writeNote(u16(note), u"third", u"pw", NoteFormat::Strong); },
         u"pw",
         {NOTE_OK, u"third"}},
        {"another password", [] {}, u"other", {NOTE_UNREADABLE, u""}},
        {"another note checked",
         [&] {
             // Both notes have the same password, so an opened text looked up by password alone
             // would give u"other note" for the first file.
             dir.write("other.txt", quickStrong(u"other note", u"pw"));
             checkNotePassword(u16(dir / "other.txt"), u"pw");
         },
         u"pw",
         {NOTE_OK, u"first"}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same note and a check that has opened it. Whatever happens in
        // between comes after that check and before the read.
        dir.write("note.txt", quickStrong(u"first", u"pw"));
        ASSERT_TRUE(checkNotePassword(u16(note), u"pw")) << c.name;
        c.between();
        const ReadResult read = readEncrypted(note, c.password);
        EXPECT_EQ(read.code, c.read.code) << c.name;
        EXPECT_EQ(read.text, c.read.text) << c.name;
    }
}

TEST(NoteFile, RefusesStrongSavesItCannotMake) {
    TempDir dir;
    const fs::path note = dir / "note.txt";
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string password;
        int code;
    };
    // 89 bytes of header, tag and checksum leave 131072 - 89 bytes: 65491 whole units.
    const Case cases[] = {
        {"the largest text that fits", std::u16string(65491, u'x'), u"abcd", NOTE_OK},
        {"one unit more", std::u16string(65492, u'x'), u"abcd", NOTE_TOO_LARGE},
        {"a password longer than a password buffer", u"x", std::u16string(33, u'p'),
         NOTE_ENCRYPT_FAILED},
    };
    // The strong format does not pad the text, so the limit is met to the unit: 65491 units make
    // 131071 bytes and 65492 make 131073.
    for (const Case& c : cases) {
        dir.write("note.txt", "old");
        EXPECT_EQ(writeNote(u16(note), c.text, c.password, NoteFormat::Strong), c.code) << c.name;
        if (c.code != NOTE_OK) {
            EXPECT_EQ(dir.read("note.txt"), "old") << c.name;
        }
    }
}

TEST(NoteFile, ReportsAFailedSaveAndKeepsTheOldNote) {
    TempDir dir;
    platform::FileWriteResult failure;
    // The folder "gone" does not exist, so the text can be encrypted but there is nowhere to write
    // it. The system's own error comes back through the last argument.
    EXPECT_EQ(writeNote(u16(dir / "gone/note.txt"), u"text", u"pw12", NoteFormat::Seed, &failure),
              NOTE_WRITE_FAILED);
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.error, ENOENT);

    dir.mkdir("folder.txt");
    // A folder stands at the note's path. The save must fail and not put a file in its place.
    EXPECT_EQ(writeNote(u16(dir / "folder.txt"), u"text", {}, NoteFormat::Seed, &failure),
              NOTE_WRITE_FAILED);
    EXPECT_TRUE(fs::is_directory(dir / "folder.txt"));
}

} // namespace
