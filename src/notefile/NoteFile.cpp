// Note files.
//
// A plain note is UTF-8 text with LF line ends, for instance the bytes of «== Diary ==» LF
// «* milk» LF. A leading byte order mark is skipped. Bytes that are not UTF-8 are carried
// through as lone low surrogates and written back unchanged; a zero byte is U+0000 and is
// carried too, since the text's length, not a zero unit, ends it. In memory the text has CR LF
// line ends: reading turns every LF not preceded by CR into CR LF, and saving drops every CR.
//
// An encrypted note, for password "abcd" (P = 4 units) and text "Hi" (N = 2 units):
//
//   5B 3A 5B 21                  "[:[!"
//   c c c c c c c c              check block, K = 8 x ceil(2P / 8) = 8 bytes: the password's
//                                units as UTF-16LE, zero-padded, encrypted with the password
//   00                           end of the header
//   t t t t t t t t              text, T = 8 x ceil(2N / 8) = 8 bytes: the units (with CR LF
//                                line ends) as UTF-16LE, zero-padded, encrypted; to the end
//
// The zero padding ends the decrypted text, so the text is every unit before the trailing zero
// units. A text that itself ends in U+0000 cannot be told from its padding and is refused when
// it is to be encrypted; a U+0000 anywhere else is kept.
//
// Recovery policy. The check block is ciphertext and may itself hold zero bytes, so the header
// ends where the candidate password puts it (offset 4 + K), not at the first zero; the first
// zero only tells encrypted from plain. A file with the marker but no zero byte among the 65
// bytes after it cannot have been written as an encrypted note (K is at most 64) and is read as
// plain text, like any other text that happens to start with "[:[!". Nothing is read beyond the
// file or beyond kNoteMaxBytes. A plain text that would not fit a slot once its CRs are added
// is refused with NOTE_TOO_LARGE rather than cut, so a later save cannot drop its end. A file
// that is missing or cannot be read is NOTE_UNREADABLE, never an empty note.
//
// Damage. K and T are whole 8-byte blocks, so every seed note is 5 bytes (marker and zero
// byte) plus a multiple of 8, whatever its password. One that is not was cut short or changed
// elsewhere: it is NOTE_DAMAGED, never decrypted (that would give garbage without a word, and a
// save would encrypt the garbage over what is left of the note).
//
// A strong note begins with a magic of its own (its layout is at the top of StrongNoteCodec's
// source), so that plain, seed and strong notes are told apart by their first bytes. One that
// fails the checks the codec makes without a password is NOTE_DAMAGED, never read as text.
#include "notefile/NoteFile.h"

#include "notefile/DiskState.h"
#include "notefile/NoteBytes.h"
#include "notefile/NoteCipher.h"
#include "notefile/NoteSlot.h"
#include "notefile/PasswordBuffer.h"
#include "notefile/StrongNoteCodec.h"
#include "platform/AtomicFile.h"
#include "platform/SecureWipe.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr std::string_view kMarker = "[:[!";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kMaxCheckBlockBytes = 64;
constexpr size_t kHeaderFixedBytes = 5; // the marker and the zero byte that ends the header
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

size_t checkBlockBytes(size_t passwordUnits) {
    return NoteCipher::paddedLength(2 * passwordUnits);
}

bool usablePassword(std::u16string_view password) {
    return !password.empty() && password.size() <= kMaxPasswordUnits;
}

// Offset of the first zero byte of a header, or 0 when the bytes are not an encrypted note.
size_t firstHeaderZero(std::string_view bytes) {
    if (!bytes.starts_with(kMarker))
        return 0;
    const size_t end = std::min(bytes.size(), kMarker.size() + kMaxCheckBlockBytes + 1);
    for (size_t at = kMarker.size(); at < end; ++at) {
        if (bytes[at] == '\0')
            return at;
    }
    return 0;
}

bool isDamagedNote(std::string_view bytes) {
    if (StrongNoteCodec::hasMagic(bytes))
        return !StrongNoteCodec::limitsOf(bytes);
    return firstHeaderZero(bytes) != 0 &&
           (bytes.size() - kHeaderFixedBytes) % NoteCipher::kBlockBytes != 0;
}

// The units the bytes hold, without the trailing zero units. bytes.size() must be even.
std::u16string unitsOf(const std::string& bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2); // no reallocation may leave a copy of decrypted text behind
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                       static_cast<unsigned char>(bytes[at + 1]) << 8);
    }
    const size_t end = units.find_last_not_of(u'\0');
    units.resize(end == std::u16string::npos ? 0 : end + 1);
    return units;
}

std::string bytesOf(std::u16string_view units, size_t paddedSize) {
    std::string bytes(paddedSize, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

// Decrypts `length` bytes at `offset` (zero-filled to whole blocks) into the units before the
// trailing zero units.
std::u16string decryptUnits(std::string_view bytes, size_t offset, size_t length,
                            std::u16string_view password) {
    std::string block(NoteCipher::paddedLength(length), '\0');
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), length, block.begin());
    NoteCipher cipher;
    auto* data = reinterpret_cast<uint8_t*>(block.data());
    cipher.decryptBuffer(data, data, length, password);
    std::u16string units = unitsOf(block);
    platform::secureWipe(block);
    return units;
}

bool seedPasswordOpens(std::string_view bytes, std::u16string_view password) {
    if (!usablePassword(password) || firstHeaderZero(bytes) == 0)
        return false;
    const size_t blockBytes = checkBlockBytes(password.size());
    const size_t headerEnd = kMarker.size() + blockBytes;
    if (bytes.size() <= headerEnd || bytes[headerEnd] != '\0')
        return false;
    std::u16string decrypted = decryptUnits(bytes, kMarker.size(), blockBytes, password);
    // The check block ends at its first zero unit.
    const bool opens = std::u16string_view(decrypted).substr(0, decrypted.find(u'\0')) == password;
    platform::secureWipe(decrypted);
    return opens;
}

std::u16string decryptText(std::string_view bytes, std::u16string_view password) {
    const size_t textStart = kMarker.size() + checkBlockBytes(password.size()) + 1;
    if (bytes.size() <= textStart)
        return {};
    return decryptUnits(bytes, textStart, bytes.size() - textStart, password);
}

// Builds the encrypted file in memory; its plaintext never leaves this function unwiped.
std::string encodeEncrypted(std::u16string_view text, std::u16string_view password) {
    NoteCipher cipher;
    std::string file(kMarker);
    std::string block = bytesOf(password, checkBlockBytes(password.size()));
    auto* blockData = reinterpret_cast<uint8_t*>(block.data());
    cipher.encryptBuffer(blockData, blockData, 2 * password.size(), password);
    file += block;
    file += '\0';
    std::string body = bytesOf(text, NoteCipher::paddedLength(2 * text.size()));
    auto* bodyData = reinterpret_cast<uint8_t*>(body.data());
    cipher.encryptBuffer(bodyData, bodyData, 2 * text.size(), password);
    file += body;
    return file;
}

bool decryptsTo(std::string_view file, std::u16string_view text, std::u16string_view password) {
    if (!seedPasswordOpens(file, password))
        return false;
    std::u16string decrypted = decryptText(file, password);
    const bool same = decrypted == text;
    platform::secureWipe(decrypted);
    return same;
}

size_t encryptedFileBytes(size_t textUnits, size_t passwordUnits) {
    return kMarker.size() + checkBlockBytes(passwordUnits) + 1 +
           NoteCipher::paddedLength(2 * textUnits);
}

// The text of the strong note that the last password check on this thread opened, kept for the
// read that follows, so that opening a strong note stretches its password once. It belongs to
// the exact bytes and password it came from: the read of those takes it, and any other check,
// read or save wipes it.
class OpenedStrongNote {
public:
    ~OpenedStrongNote() { forget(); }

    void keep(std::string_view bytes, std::u16string_view password, std::u16string&& text) {
        forget();
        bytes_ = bytes;
        password_.set(password);
        text_ = std::move(text);
    }

    // Moves the kept text into text when it came from these bytes and this password.
    bool take(std::string_view bytes, std::u16string_view password, std::u16string& text) {
        const bool same = !password_.empty() && password_.view() == password && bytes_ == bytes;
        if (same)
            text = std::move(text_);
        forget();
        return same;
    }

    void forget() {
        bytes_.clear();
        password_.clear();
        platform::secureWipe(text_);
    }

private:
    std::string bytes_;
    PasswordBuffer password_;
    std::u16string text_;
};

thread_local OpenedStrongNote openedStrongNote;

PasswordCheck strongPasswordCheck(std::string_view bytes, std::u16string_view password) {
    std::u16string text;
    switch (StrongNoteCodec::open(bytes, password, text)) {
    case StrongNoteCodec::Opened::Text:
        openedStrongNote.keep(bytes, password, std::move(text));
        return PasswordCheck::Opens;
    case StrongNoteCodec::Opened::NoMemory:
        return PasswordCheck::NoMemory;
    case StrongNoteCodec::Opened::Damaged:
    case StrongNoteCodec::Opened::WrongPassword:
        break;
    }
    return PasswordCheck::Fails;
}

// The strong note's text into output: the one the password check kept, or opened afresh.
int readStrong(std::string_view bytes, NoteSlot& output, std::u16string_view password) {
    std::u16string text;
    int code = NOTE_OK;
    if (!openedStrongNote.take(bytes, password, text)) {
        switch (StrongNoteCodec::open(bytes, password, text)) {
        case StrongNoteCodec::Opened::Text:
            break;
        case StrongNoteCodec::Opened::Damaged:
            code = NOTE_DAMAGED;
            break;
        case StrongNoteCodec::Opened::WrongPassword:
        case StrongNoteCodec::Opened::NoMemory:
            code = NOTE_UNREADABLE;
            break;
        }
    }
    if (code == NOTE_OK)
        output.assign(text);
    platform::secureWipe(text);
    return code;
}

int replaceFile(std::u16string_view path, std::string_view bytes,
                platform::FileWriteResult* failure, DiskState* written) {
    platform::FileWriteResult result = platform::writeFileAtomically(path, bytes);
    if (failure)
        *failure = result;
    if (!result.ok())
        return NOTE_WRITE_FAILED;
    if (written)
        *written = DiskState::written(path, bytes);
    return NOTE_OK;
}

} // namespace

// Line by line: the text between two line ends goes whole, and an LF without its CR gains one.
std::optional<std::u16string> plainNoteText(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    std::u16string decoded = platform::fromUtf8(bytes);
    auto needsCR = [&](size_t lf) { return lf == 0 || decoded[lf - 1] != kCR; };
    size_t crs = 0;
    for (size_t lf = decoded.find(kLF); lf != std::u16string::npos; lf = decoded.find(kLF, lf + 1))
        crs += needsCR(lf) ? 1 : 0;
    if (decoded.size() + crs > kNoteMaxTextUnits)
        return std::nullopt;
    if (crs == 0)
        return decoded;
    std::u16string text;
    text.reserve(decoded.size() + crs);
    size_t from = 0;
    for (size_t lf = decoded.find(kLF); lf != std::u16string::npos;
         lf = decoded.find(kLF, lf + 1)) {
        if (needsCR(lf)) {
            text.append(decoded, from, lf - from).push_back(kCR);
            from = lf;
        }
    }
    text.append(decoded, from);
    return text;
}

// Each LF byte that no CR byte precedes gains a CR, and every byte is a unit at most, so most
// notes are told without counting their units.
bool plainNoteFits(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    size_t crs = 0;
    for (size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', lf + 1))
        crs += lf == 0 || bytes[lf - 1] != '\r' ? 1 : 0;
    return bytes.size() + crs <= kNoteMaxTextUnits ||
           platform::utf16Length(bytes) + crs <= kNoteMaxTextUnits;
}

std::string plainNoteBytes(std::u16string_view text) {
    std::u16string withoutCRs;
    withoutCRs.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(withoutCRs),
                 [](char16_t unit) { return unit != kCR; });
    return platform::toUtf8(withoutCRs);
}

bool isEncryptedNote(std::string_view bytes) {
    return encryptedFormat(bytes).has_value();
}

std::optional<NoteFormat> encryptedFormat(std::string_view bytes) {
    if (StrongNoteCodec::hasMagic(bytes))
        return NoteFormat::Strong;
    if (firstHeaderZero(bytes) != 0)
        return NoteFormat::Seed;
    return std::nullopt;
}

std::optional<NoteFormat> encryptedFormatOf(std::u16string_view path) {
    const NoteBytes note = NoteBytes::read(path);
    return note.readResult() == NOTE_OK ? encryptedFormat(note.bytes()) : std::nullopt;
}

int checkNoteFile(const NoteBytes& note) {
    if (int code = note.readResult(); code != NOTE_OK)
        return code;
    if (isDamagedNote(note.bytes()))
        return NOTE_DAMAGED;
    if (!isEncryptedNote(note.bytes()) && !plainNoteFits(note.bytes()))
        return NOTE_TOO_LARGE;
    return NOTE_OK;
}

int checkNoteFile(std::u16string_view path) {
    return checkNoteFile(NoteBytes::read(path));
}

size_t encryptedHeaderLength(const NoteBytes& note) {
    if (note.readResult() != NOTE_OK)
        return 0;
    return StrongNoteCodec::hasMagic(note.bytes()) ? StrongNoteCodec::kHeaderBytes
                                                   : firstHeaderZero(note.bytes());
}

size_t encryptedHeaderLength(std::u16string_view path) {
    return encryptedHeaderLength(NoteBytes::read(path));
}

PasswordCheck notePasswordCheck(const NoteBytes& note, std::u16string_view password) {
    openedStrongNote.forget();
    if (!usablePassword(password) || note.readResult() != NOTE_OK)
        return PasswordCheck::Fails;
    if (StrongNoteCodec::hasMagic(note.bytes()))
        return strongPasswordCheck(note.bytes(), password);
    return seedPasswordOpens(note.bytes(), password) ? PasswordCheck::Opens : PasswordCheck::Fails;
}

PasswordCheck notePasswordCheck(std::u16string_view path, std::u16string_view password) {
    if (!usablePassword(password)) {
        openedStrongNote.forget();
        return PasswordCheck::Fails;
    }
    return notePasswordCheck(NoteBytes::read(path), password);
}

bool checkNotePassword(const NoteBytes& note, std::u16string_view password) {
    return notePasswordCheck(note, password) == PasswordCheck::Opens;
}

bool checkNotePassword(std::u16string_view path, std::u16string_view password) {
    return notePasswordCheck(path, password) == PasswordCheck::Opens;
}

int readNote(const NoteBytes& note, NoteSlot& output, std::u16string_view password,
             size_t headerLength) {
    if (int code = note.readResult(); code != NOTE_OK) {
        openedStrongNote.forget();
        return code;
    }
    const std::string_view bytes = note.bytes();
    if (isDamagedNote(bytes)) {
        openedStrongNote.forget();
        return NOTE_DAMAGED;
    }
    const std::optional<NoteFormat> format = encryptedFormat(bytes);
    const bool encrypted = headerLength != 0 && usablePassword(password) && format;
    if (encrypted && *format == NoteFormat::Strong)
        return readStrong(bytes, output, password);
    openedStrongNote.forget();
    if (encrypted) {
        // A note file's ciphertext holds at most half a slot of text.
        std::u16string text = decryptText(bytes, password);
        output.assign(text);
        platform::secureWipe(text);
        return NOTE_OK;
    }
    std::optional<std::u16string> text = plainNoteText(bytes);
    if (!text)
        return NOTE_TOO_LARGE;
    output.assign(*text);
    return NOTE_OK;
}

int readNote(std::u16string_view path, NoteSlot& output, std::u16string_view password,
             size_t headerLength) {
    return readNote(NoteBytes::read(path), output, password, headerLength);
}

size_t savedNoteBytes(std::u16string_view text, std::u16string_view password, NoteFormat format) {
    if (password.empty())
        return plainNoteBytes(text).size();
    return format == NoteFormat::Strong ? StrongNoteCodec::noteBytes(text.size())
                                        : encryptedFileBytes(text.size(), password.size());
}

int writeNote(std::u16string_view path, std::u16string_view text, std::u16string_view password,
              NoteFormat format, platform::FileWriteResult* failure, DiskState* written) {
    openedStrongNote.forget();
    if (password.empty()) {
        const std::string bytes = plainNoteBytes(text);
        if (bytes.size() > kNoteMaxBytes)
            return NOTE_TOO_LARGE;
        return replaceFile(path, bytes, failure, written);
    }
    if (password.size() > kMaxPasswordUnits)
        return NOTE_ENCRYPT_FAILED;
    if (savedNoteBytes(text, password, format) > kNoteMaxBytes)
        return NOTE_TOO_LARGE;
    if (format == NoteFormat::Strong) {
        std::optional<std::string> sealed = StrongNoteCodec().seal(text, password);
        return sealed ? replaceFile(path, *sealed, failure, written) : NOTE_ENCRYPT_FAILED;
    }
    std::string file = encodeEncrypted(text, password);
    if (!decryptsTo(file, text, password))
        return NOTE_ENCRYPT_FAILED;
    return replaceFile(path, file, failure, written);
}
