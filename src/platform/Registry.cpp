// The store file: one per root in the config folder, "user.reg" for HKEY_CURRENT_USER and
// "machine.reg" for HKEY_LOCAL_MACHINE. UTF-8 text, one item per line:
//
//   # Quorvane registry: HKEY_CURRENT_USER
//   [\Software\Harrowfin Quorvane\configs]
//   "AlwaysOpenEditor"=binary:01
//   "BrowserMode"=text:"treePreview"
//   "H1BgColor"=number:0x00770000
//   "Macro1"=text:"100%0025 %0022done%0022"
//
// A "[path]" line starts a key (the path is everything between the first "[" and the line's
// final "]"); the value lines below it belong to that key. A value line is a quoted name, "=",
// and one of
//   number:0x<8 hex digits>     a 32-bit number
//   binary:<hex digit pairs>    bytes, possibly none
//   text:"<units>"              UTF-16 units, stored without terminator
// In paths, names and texts every character stands for itself except "%XXXX" (four hex digits),
// which is one UTF-16 unit. The writer escapes "%", '"', control characters and unpaired
// surrogates, so any name and any text round-trips exactly and a line never breaks, while
// ordinary settings (paths, Korean macro texts) stay readable. Empty lines and lines starting
// with "#" are ignored (a save does not write them back); a CR before the LF and a leading byte
// order mark are dropped.
//
// Recovery: a line that does not parse costs only its own value. Such a line (a bad number or
// escape, an unknown kind, a stray line, bytes that are not UTF-8, a value given twice, where the
// first one counts) is kept with its key and written back after the key's values, exactly as it
// was, until that value is written afresh. A key whose path does not parse, with every line under
// it, and any line before the first key are kept the same way at the top of the file. A key
// given twice is one key. So a save never loses what it could not read, and a hand edit gone
// wrong is still there to mend.
// A file that is there but cannot be read at all (a folder, a FIFO, larger than kMaxFileBytes,
// a read error) reads as holding no keys and is never replaced. A save replaces the whole file
// atomically (platform/AtomicFile.h), so a crash or a full disk leaves either the old file or the
// new one, never a mix.
//
// Ownership: only a store file is ever written. A file that does not start with the header line
// and in which not one line reads as a key ("[\..." a path from a root) or a value is something
// else (another program's file put or linked here, random bytes): it reads as holding no keys and
// is never replaced, so a save cannot turn it into "unread lines" under a header. An empty file
// holds nothing a save could lose and is a store file. A symbolic link is followed only to a
// store file by the same rule: one that leads to no file or loops is never followed, since a save
// through it would create a file elsewhere.
#include "platform/Registry.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <sys/stat.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;
using Reason = StoreResult::Reason;

constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr char16_t kEscape = u'%';
constexpr char16_t kQuote = u'"';
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::u16string_view kNumberTag = u"number:0x";
constexpr std::u16string_view kBinaryTag = u"binary:";
constexpr std::u16string_view kTextTag = u"text:\"";
constexpr std::string_view kHeader = "# Quorvane registry: ";
constexpr char16_t kKeySeparator = u'\\';
constexpr size_t kNumberDigits = 8;
constexpr size_t kEscapeDigits = 4;

bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Length of the surrogate pair or single unit at text[i]; 0 for an unpaired surrogate.
size_t characterLength(std::u16string_view text, size_t i) {
    if (isHigh(text[i]))
        return i + 1 < text.size() && isLow(text[i + 1]) ? 2 : 0;
    return isLow(text[i]) ? 0 : 1;
}

bool needsEscape(char16_t u) {
    return u < 0x20 || u == 0x7F || u == kEscape || u == kQuote;
}

std::string hex(uint32_t value, size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(digits, '0');
    for (size_t i = digits; i-- > 0; value >>= 4)
        out[i] = kDigits[value & 0xF];
    return out;
}

std::string escaped(std::u16string_view text) {
    std::u16string plain;
    for (size_t i = 0; i < text.size();) {
        size_t n = characterLength(text, i);
        if (n == 0 || needsEscape(text[i])) {
            plain += kEscape;
            for (char c : hex(text[i], kEscapeDigits))
                plain += char16_t(c);
            ++i;
            continue;
        }
        plain += text.substr(i, n);
        i += n;
    }
    return toUtf8(plain);
}

std::optional<uint32_t> parseHex(std::u16string_view digits) {
    uint32_t value = 0;
    for (char16_t c : digits) {
        int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                    : c >= u'a' && c <= u'f' ? c - u'a' + 10
                    : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                             : -1;
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | uint32_t(digit);
    }
    return value;
}

// The units an escaped field stands for; nothing when an escape is malformed or the field holds
// a raw unpaired surrogate (which is how the decoder marks bytes that are not UTF-8).
std::optional<std::u16string> unescaped(std::u16string_view field) {
    std::u16string out;
    for (size_t i = 0; i < field.size();) {
        if (field[i] == kEscape) {
            std::optional<uint32_t> unit = field.size() - i > kEscapeDigits
                                               ? parseHex(field.substr(i + 1, kEscapeDigits))
                                               : std::nullopt;
            if (!unit)
                return std::nullopt;
            out += char16_t(*unit);
            i += 1 + kEscapeDigits;
            continue;
        }
        size_t n = characterLength(field, i);
        if (n == 0)
            return std::nullopt;
        out += field.substr(i, n);
        i += n;
    }
    return out;
}

std::vector<uint8_t> utf16Bytes(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * text.size());
    for (char16_t u : text) {
        bytes.push_back(uint8_t(u));
        bytes.push_back(uint8_t(u >> 8));
    }
    return bytes;
}

std::u16string utf16Text(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += char16_t(bytes[i] | bytes[i + 1] << 8);
    return text;
}

std::optional<Value> parseNumber(std::u16string_view digits) {
    std::optional<uint32_t> n = digits.size() == kNumberDigits ? parseHex(digits) : std::nullopt;
    if (!n)
        return std::nullopt;
    return Value{Kind::Number,
                 {uint8_t(*n), uint8_t(*n >> 8), uint8_t(*n >> 16), uint8_t(*n >> 24)}};
}

std::optional<Value> parseBinary(std::u16string_view digits) {
    if (digits.size() % 2 != 0)
        return std::nullopt;
    Value value{Kind::Binary, {}};
    for (size_t i = 0; i < digits.size(); i += 2) {
        std::optional<uint32_t> byte = parseHex(digits.substr(i, 2));
        if (!byte)
            return std::nullopt;
        value.bytes.push_back(uint8_t(*byte));
    }
    return value;
}

std::optional<Value> parseText(std::u16string_view quoted) {
    if (quoted.empty() || quoted.back() != kQuote)
        return std::nullopt;
    std::u16string_view field = quoted.substr(0, quoted.size() - 1);
    std::optional<std::u16string> text =
        field.find(kQuote) == field.npos ? unescaped(field) : std::nullopt;
    if (!text)
        return std::nullopt;
    return Value{Kind::Text, utf16Bytes(*text)};
}

std::optional<Value> parseValue(std::u16string_view v) {
    if (v.starts_with(kNumberTag))
        return parseNumber(v.substr(kNumberTag.size()));
    if (v.starts_with(kBinaryTag))
        return parseBinary(v.substr(kBinaryTag.size()));
    if (v.starts_with(kTextTag))
        return parseText(v.substr(kTextTag.size()));
    return std::nullopt;
}

// Parses the lines of a store file; a line it cannot take is kept as it was (see the top).
class StoreParser {
public:
    void parseLine(std::u16string_view line) {
        if (line.ends_with(u'\r'))
            line.remove_suffix(1);
        if (!line.empty())
            holdsAnything_ = true;
        if (line.empty() || line.front() == u'#')
            return;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            std::optional<std::u16string> path = unescaped(line.substr(1, line.size() - 2));
            key_ = path ? &contents_.keys[*path] : nullptr;
            if (path && path->starts_with(kKeySeparator))
                readsAsStore_ = true;
            if (path)
                return;
        } else if (key_ && line.front() == kQuote) {
            addValue(line);
            return;
        }
        contents_.unkeyed.emplace_back(line);
    }

    Registry::Contents take() { return std::move(contents_); }
    // A key from a root or a value read, or nothing at all in the file (see the top).
    bool readsAsStore() const { return readsAsStore_ || !holdsAnything_; }

private:
    void addValue(std::u16string_view line) {
        std::u16string_view rest = line.substr(1); // after the name's opening quote
        size_t close = rest.find(kQuote);
        std::optional<std::u16string> name =
            close == rest.npos ? std::nullopt : unescaped(rest.substr(0, close));
        std::optional<Value> value = name && rest.substr(close + 1, 1) == u"="
                                         ? parseValue(rest.substr(close + 2))
                                         : std::nullopt;
        if (value)
            readsAsStore_ = true;
        if (value && key_->values.try_emplace(*name, std::move(*value)).second)
            return;
        key_->unread.push_back({std::move(name), std::u16string(line)});
    }

    Registry::Contents contents_;
    Registry::Key* key_ = nullptr; // none before the first key and after a path that is unreadable
    bool readsAsStore_ = false;
    bool holdsAnything_ = false;
};

// A file that is not there yet is simply empty; one that is there but unreadable must stay.
bool isMissing(const FileContents& contents) {
    return contents.status == FileContents::Status::Failed &&
           (contents.error == ENOENT || contents.error == ENOTDIR);
}

StoreResult found(Reason reason, int error = 0) {
    StoreResult result;
    result.reason = reason;
    result.error = error;
    return result;
}

Registry::Contents refused(Reason problem, int error = 0) {
    Registry::Contents none;
    none.problem = problem;
    none.error = error;
    return none;
}

// What a symbolic link leads to, when it leads to no file or loops; None for anything else.
Registry::Contents brokenLink(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        ::stat(file.c_str(), &info) == 0)
        return {};
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || error == ELOOP)
        return refused(Reason::BrokenLink);
    return refused(Reason::ReadFailed, error);
}

Registry::Contents readStore(const fs::path& file) {
    if (Registry::Contents link = brokenLink(file); link.problem != Reason::None)
        return link;
    FileContents contents = readSmallFile(fromUtf8(file.native()), kMaxFileBytes);
    switch (contents.status) {
    case FileContents::Status::Ok:
        break;
    case FileContents::Status::TooLarge:
        return refused(Reason::TooLarge);
    case FileContents::Status::IsFolder:
        return refused(Reason::Folder);
    case FileContents::Status::NotRegular:
        return refused(Reason::SpecialFile);
    case FileContents::Status::Failed:
        return isMissing(contents) ? Registry::Contents{}
                                   : refused(Reason::ReadFailed, contents.error);
    }
    std::u16string text = fromUtf8(contents.bytes);
    const size_t first = text.starts_with(kByteOrderMark) ? 1 : 0;
    const bool headed = std::u16string_view(text).substr(first).starts_with(fromUtf8(kHeader));
    StoreParser parser;
    for (size_t start = first; start < text.size();) {
        size_t end = std::min(text.find(u'\n', start), text.size());
        parser.parseLine(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
    }
    if (!headed && !parser.readsAsStore())
        return refused(Reason::NotSettings);
    return parser.take();
}

std::string formatValue(const Value& value) {
    switch (value.kind) {
    case Kind::Number: {
        const std::vector<uint8_t>& b = value.bytes;
        return "number:0x" + hex(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24, 8);
    }
    case Kind::Binary: {
        std::string out = "binary:";
        for (uint8_t byte : value.bytes)
            out += hex(byte, 2);
        return out;
    }
    case Kind::Text:
        break;
    }
    return "text:\"" + escaped(utf16Text(value.bytes)) + "\"";
}

// Unread lines go back as the bytes they were read from (fromUtf8 and toUtf8 are lossless).
std::string formatStore(const Registry::Contents& contents, const char* rootName) {
    std::ostringstream out;
    out << kHeader << rootName << "\n";
    for (const std::u16string& line : contents.unkeyed)
        out << toUtf8(line) << "\n";
    for (const auto& [path, key] : contents.keys) {
        out << "\n[" << escaped(path) << "]\n";
        for (const auto& [name, value] : key.values)
            out << '"' << escaped(name) << "\"=" << formatValue(value) << "\n";
        for (const Registry::UnreadLine& line : key.unread)
            out << toUtf8(line.text) << "\n";
    }
    return out.str();
}

// Creates the config folder first; the replacement itself is writeFileAtomically's, so a
// failure leaves the old file as it was and no temporary file behind.
FileWriteResult replaceFile(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return writeFileAtomically(fromUtf8(file.native()), bytes);
}

const char* rootName(Registry::Root root) {
    return root == Registry::Root::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

bool suitsKind(const Value& value) {
    switch (value.kind) {
    case Kind::Number:
        return value.bytes.size() == 4;
    case Kind::Text:
        return value.bytes.size() % 2 == 0;
    case Kind::Binary:
        break;
    }
    return true;
}

} // namespace

Registry::Registry(fs::path configFolder, Root root, std::u16string keyPath)
    : file_(storeFile(configFolder, root)), root_(root), keyPath_(std::move(keyPath)) {}

fs::path Registry::storeFile(const fs::path& configFolder, Root root) {
    return configFolder / (root == Root::CurrentUser ? "user.reg" : "machine.reg");
}

bool Registry::openKey() {
    contents_ = readStore(file_);
    result_ = found(contents_.problem, contents_.error);
    auto it = contents_.keys.find(keyPath_);
    key_ = it == contents_.keys.end() ? nullptr : &it->second;
    writable_ = false;
    changed_ = false;
    return key_ != nullptr;
}

bool Registry::createKey() {
    contents_ = readStore(file_);
    result_ = found(contents_.problem, contents_.error);
    if (contents_.problem != Reason::None) {
        contents_ = {};
        return false;
    }
    changed_ = !contents_.keys.contains(keyPath_);
    key_ = &contents_.keys[keyPath_];
    writable_ = true;
    return true;
}

bool Registry::closeKey() {
    if (writable_ && changed_) {
        std::string bytes = formatStore(contents_, rootName(root_));
        if (bytes.size() > kMaxFileBytes) { // a larger file would not be read back
            result_ = found(Reason::TooLarge);
        } else if (FileWriteResult written = replaceFile(file_, bytes); !written.ok()) {
            result_ = found(Reason::WriteFailed);
            result_.write = written;
        }
    }
    contents_ = {};
    key_ = nullptr;
    writable_ = false;
    changed_ = false;
    return result_.ok();
}

StoreResult Registry::lastResult() const {
    StoreResult result = result_;
    result.file = fromUtf8(file_.native());
    return result;
}

std::optional<SettingsStore::Value> Registry::readValue(const std::u16string& name,
                                                        size_t maxBytes) {
    if (!key_)
        return std::nullopt;
    auto it = key_->values.find(name);
    if (it == key_->values.end() || it->second.bytes.size() > maxBytes)
        return std::nullopt;
    return it->second;
}

bool Registry::writeValue(const std::u16string& name, const Value& value) {
    if (!writable_ || !suitsKind(value))
        return false;
    auto [it, inserted] = key_->values.try_emplace(name, value);
    if (inserted || it->second != value) {
        it->second = value;
        changed_ = true;
    }
    // The fresh value takes the place of what could not be read of it.
    if (std::erase_if(key_->unread, [&](const UnreadLine& line) { return line.name == name; }))
        changed_ = true;
    return true;
}

std::vector<std::u16string> Registry::valueNames() const {
    std::vector<std::u16string> names;
    if (key_) {
        for (const auto& entry : key_->values)
            names.push_back(entry.first);
    }
    return names;
}

} // namespace platform
