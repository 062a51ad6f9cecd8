/*
 * Moves the fields of a Config to and from a key in a SettingsStore, driven by the rows of one
 * table. Loading visits each row, takes the stored bytes if they decode to the row's kind and fit,
 * and otherwise uses the row's default. The save operations share one routine that opens the key,
 * writes the rows a predicate picks and closes the key again. The decoding and encoding helpers
 * are pairs, so a change to the byte layout on one side needs the same change on the other.
 */
#include "settings/Config.h"

#include "platform/Text.h"
#include "platform/UserFolders.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <variant>

// One row per stored value drives load and save. How a value meets its field:
//   number  4-byte Number; the field keeps the low 8, 16 or 32 bits; written zero-extended.
//   flag    1-byte Binary; any non-zero byte is on; written as the field's low byte.
//   text    Text of 2 bytes per unit, no terminator; the field ends at the first zero unit.
// Every read offers 256 bytes, so a text of more than 128 units is missing to us. A stored value
// of another kind or size than its row's, or a text that does not fit its field with a
// terminator, reads as the default too: cutting would turn a path or a mode name into another
// one, while the default is always a value the program knows.
namespace {

using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

constexpr size_t kReadBytes = 256;

// A pointer to a field of Config, not to one object's data, so a single constant table serves any
// Config. The alternative held by IntegerField also carries the field's width, which setInteger
// uses to narrow.
template <class T> using Member = T Config::*;
using IntegerField = std::variant<Member<uint8_t>, Member<uint16_t>, Member<uint32_t>>;

enum class SettingKind : uint8_t { Number, Flag, Text };

// Which operation writes a value: save, saveLastFilename, or neither (read-only tuning values).
enum class WrittenBy : uint8_t { Save, SaveLastFilename, Nothing };

// Kind decides which half of a row counts: the integer members for numbers and flags, the text
// members for texts. The other half keeps its initial values and must not be used.
struct Setting {
    const char16_t* name;
    SettingKind kind;
    WrittenBy writtenBy;
    // Numbers and flags.
    IntegerField integer{};
    uint32_t integerDefault = 0;
    // Texts; textUnits is the field's width, terminator included. textDefaultOf, when set, gives
    // a default that depends on the machine.
    Member<std::u16string> text = nullptr;
    size_t textUnits = 0;
    const char16_t* textDefault = u"";
    // Takes precedence over textDefault when it is not null.
    std::u16string (*textDefaultOf)() = nullptr;
};

// The default is not checked against the field's width here; setInteger narrows it at load like a
// stored number, so a default of 300 for an 8-bit field would become 44.
constexpr Setting number(const char16_t* name, IntegerField field, uint32_t byDefault,
                         WrittenBy writtenBy = WrittenBy::Save) {
    return {name, SettingKind::Number, writtenBy, field, byDefault};
}

// Accepts 32-bit fields only, so a row that names a narrower field does not compile.
constexpr Setting flag(const char16_t* name, Member<uint32_t> field, uint32_t byDefault) {
    return {name, SettingKind::Flag, WrittenBy::Save, field, byDefault};
}

// The units must match the width noted beside the field in Config, since storedText measures
// against this number and the std::u16string itself has no limit.
constexpr Setting text(const char16_t* name, Member<std::u16string> field, size_t units,
                       const char16_t* byDefault, WrittenBy writtenBy = WrittenBy::Save) {
    Setting s{name, SettingKind::Text, writtenBy};
    s.text = field;
    s.textUnits = units;
    s.textDefault = byDefault;
    return s;
}

// Keeps the function rather than its result, so the default is worked out during a load that needs
// it and not while the table is being built.
Setting computedText(const char16_t* name, Member<std::u16string> field, size_t units,
                     std::u16string (*byDefault)()) {
    Setting s = text(name, field, units, u"");
    s.textDefaultOf = byDefault;
    return s;
}

// Rows marked this way are loaded, but no save picks them, so a value put into the store by hand
// stays as it is.
constexpr WrittenBy kNotSaved = WrittenBy::Nothing;

// The names are the keys of values already stored: renaming one makes load miss the old value and
// take the default. A new setting needs a field in Config and a row here; without the row it is
// neither loaded nor saved.
const Setting kSettings[] = {
    number(u"ViewerBorderTop", &Config::ViewerBorderTop, 5, kNotSaved),
    number(u"ViewerBorderLeft", &Config::ViewerBorderLeft, 5, kNotSaved),
    number(u"ViewerBorderRight", &Config::ViewerBorderRight, 5, kNotSaved),
    number(u"ViewerBorderBottom", &Config::ViewerBorderBottom, 5, kNotSaved),
    number(u"TreeBorderTop", &Config::TreeBorderTop, 5, kNotSaved),
    number(u"TreeBorderLeft", &Config::TreeBorderLeft, 5, kNotSaved),
    number(u"TreeBorderRight", &Config::TreeBorderRight, 5, kNotSaved),
    number(u"TreeBorderBottom", &Config::TreeBorderBottom, 5, kNotSaved),
    number(u"PreviewBorderTop", &Config::PreviewBorderTop, 5, kNotSaved),
    number(u"PreviewBorderLeft", &Config::PreviewBorderLeft, 5, kNotSaved),
    number(u"PreviewBorderRight", &Config::PreviewBorderRight, 5, kNotSaved),
    number(u"PreviewBorderBottom", &Config::PreviewBorderBottom, 5, kNotSaved),
    number(u"BrowserVerRatio", &Config::BrowserVerRatio, 50),
    number(u"BrowserHorRatio", &Config::BrowserHorRatio, 50),
    text(u"BrowserMode", &Config::BrowserMode, 32, u"treePreview"),
    computedText(u"DefaultDir", &Config::DefaultDir, 64, &Config::defaultDir),
    text(u"FolderPattern", &Config::FolderPattern, 257, u"New folder"),
    text(u"FilePattern", &Config::FilePattern, 257, u"New file"),
    text(u"LastFilename", &Config::LastFilename, 258, u"", WrittenBy::SaveLastFilename),
    text(u"InitMode", &Config::InitMode, 8, u"browser"),
    flag(u"AlwaysOpenEditor", &Config::AlwaysOpenEditor, 0),
    flag(u"SaveWhenPreview", &Config::SaveWhenPreview, 0),
    flag(u"OpenOnExecute", &Config::OpenOnExecute, 0),
    text(u"MacroDate", &Config::MacroDate, 64, u"[YYYY]-[MM]-[DD] [WEEKDAY]"),
    text(u"MacroTime", &Config::MacroTime, 64, u"[hh]:[mm]:[ss]"),
    text(u"Macro1", &Config::Macro1, 64, u""),
    text(u"Macro2", &Config::Macro2, 64, u""),
    text(u"Macro3", &Config::Macro3, 64, u""),
    text(u"Macro4", &Config::Macro4, 64, u""),
    text(u"Macro5", &Config::Macro5, 64, u""),
    number(u"H1Size", &Config::H1Size, 13),
    number(u"H2Size", &Config::H2Size, 12),
    number(u"H3Size", &Config::H3Size, 11),
    number(u"H4Size", &Config::H4Size, 10),
    number(u"H5Size", &Config::H5Size, 9),
    number(u"NormalSize", &Config::NormalSize, 9),
    number(u"EditSize", &Config::EditSize, 9),
    number(u"H1Weight", &Config::H1Weight, 900),
    number(u"H2Weight", &Config::H2Weight, 900),
    number(u"H3Weight", &Config::H3Weight, 900),
    number(u"H4Weight", &Config::H4Weight, 900),
    number(u"H5Weight", &Config::H5Weight, 900),
    number(u"NormalWeight", &Config::NormalWeight, 400),
    number(u"H1BgColor", &Config::H1BgColor, 0x770000),
    number(u"H2BgColor", &Config::H2BgColor, 0x990000),
    number(u"H3BgColor", &Config::H3BgColor, 0xbb0000),
    number(u"H4BgColor", &Config::H4BgColor, 0xdd0000),
    number(u"H5BgColor", &Config::H5BgColor, 0xff0000),
    number(u"NormalBgColor", &Config::NormalBgColor, 0xffffff),
    number(u"EditBgColor", &Config::EditBgColor, 0xffffff),
    number(u"H1FgColor", &Config::H1FgColor, 0xffffff),
    number(u"H2FgColor", &Config::H2FgColor, 0xffffff),
    number(u"H3FgColor", &Config::H3FgColor, 0xffffff),
    number(u"H4FgColor", &Config::H4FgColor, 0xffffff),
    number(u"H5FgColor", &Config::H5FgColor, 0xffffff),
    number(u"NormalFgColor", &Config::NormalFgColor, 0),
    number(u"EditFgColor", &Config::EditFgColor, 0),
    flag(u"H1Cleartype", &Config::H1Cleartype, 1),
    flag(u"H2Cleartype", &Config::H2Cleartype, 1),
    flag(u"H3Cleartype", &Config::H3Cleartype, 1),
    flag(u"H4Cleartype", &Config::H4Cleartype, 1),
    flag(u"H5Cleartype", &Config::H5Cleartype, 1),
    flag(u"NormalCleartype", &Config::NormalCleartype, 1),
    flag(u"H1Italic", &Config::H1Italic, 0),
    flag(u"H2Italic", &Config::H2Italic, 0),
    flag(u"H3Italic", &Config::H3Italic, 0),
    flag(u"H4Italic", &Config::H4Italic, 0),
    flag(u"H5Italic", &Config::H5Italic, 0),
    number(u"IndentHead", &Config::IndentHead, 13),
    number(u"IndentGap", &Config::IndentGap, 13),
    number(u"IndentNumbreGap", &Config::IndentNumbreGap, 13),
    text(u"Facename", &Config::Facename, 32, u"Tahoma"),
    number(u"ScrollInterval", &Config::ScrollInterval, 33),
    number(u"ScrollDecrease", &Config::ScrollDecrease, 2),
    flag(u"AutoListNumbering", &Config::AutoListNumbering, 1),
    flag(u"AutoCloseTag", &Config::AutoCloseTag, 1),
    flag(u"ChangeAnimation", &Config::ChangeAnimation, 0),
    number(u"OrgGlyphCache", &Config::OrgGlyphCache, 0),
    flag(u"UseTopMenu", &Config::UseTopMenu, 1),
    text(u"Language", &Config::Language, 16, u""),
    flag(u"AutoSave", &Config::AutoSave, 0),
    flag(u"StrongEncryption", &Config::StrongEncryption, 0),
    flag(u"HandheldLook", &Config::HandheldLook, 0),
    flag(u"WrapAnywhere", &Config::WrapAnywhere, 0),
    // Kept for other tools: carried through load and save unchanged.
    text(u"Version", &Config::Version, 10, u""),
    text(u"EditorMode", &Config::EditorMode, 16, u"dual"),
    flag(u"SyncFirstline", &Config::SyncFirstline, 0),
    flag(u"ScrollBuffering", &Config::ScrollBuffering, 1),
};

// Narrower fields widen with zeros, so an 8-bit 200 comes back as 200 and not as a negative
// number.
uint32_t integerOf(const Config& config, const IntegerField& field) {
    return std::visit([&](auto member) -> uint32_t { return config.*member; }, field);
}

// Keeps the low bits that fit the field.
void setInteger(Config& config, const IntegerField& field, uint32_t value) {
    std::visit(
        [&](auto member) {
            using Field = std::remove_reference_t<decltype(config.*member)>;
            // The cast drops the high bits: 300 (0x12C) stored into an 8-bit field leaves 0x2C,
            // which is 44.
            config.*member = static_cast<Field>(value);
        },
        field);
}

// Lowest byte first: the bytes 00 00 77 00 give 0x770000.
std::optional<uint32_t> storedNumber(const Value& value) {
    if (value.kind != Kind::Number || value.bytes.size() != 4)
        return std::nullopt;
    const std::vector<uint8_t>& b = value.bytes;
    // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Returns the byte as it is rather than 0 or 1, so a stored 2 stays 2 in the field and is written
// back as 2.
std::optional<uint32_t> storedFlag(const Value& value) {
    if (value.kind != Kind::Binary || value.bytes.size() != 1)
        return std::nullopt;
    return value.bytes[0];
}

// An empty value of kind Text gives an empty text, which counts as found and so replaces a default
// that is not empty.
std::optional<std::u16string> storedText(const Value& value, size_t fieldUnits) {
    if (value.kind != Kind::Text || value.bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string text;
    for (size_t i = 0; i < value.bytes.size(); i += 2) {
        char16_t unit = char16_t(value.bytes[i] | value.bytes[i + 1] << 8);
        // Accepts values stored with a terminator, and whatever follows it is ignored.
        if (unit == 0)
            break;
        text += unit;
    }
    // One unit is kept for the terminator: InitMode has 8 units, so the 7 of "browser" fit while a
    // text of 8 is refused.
    if (text.size() >= fieldUnits)
        return std::nullopt;
    return text;
}

// The reverse of storedNumber: it gives four bytes whatever the field's width, because
// storedNumber refuses any other size.
Value numberValue(uint32_t number) {
    return {Kind::Number,
            {uint8_t(number), uint8_t(number >> 8), uint8_t(number >> 16), uint8_t(number >> 24)}};
}

// Low byte first, as storedText reads it: u"A" becomes 41 00.
Value textValue(const std::u16string& text) {
    Value value{Kind::Text, {}};
    value.bytes.reserve(2 * text.size());
    for (char16_t unit : text) {
        value.bytes.push_back(uint8_t(unit));
        value.bytes.push_back(uint8_t(unit >> 8));
    }
    return value;
}

std::u16string defaultText(const Setting& s) {
    return s.textDefaultOf ? s.textDefaultOf() : std::u16string(s.textDefault);
}

// Meant for numbers and flags only: any kind but Number is decoded as a flag. loadSetting has
// dealt with texts before it calls this.
std::optional<uint32_t> storedInteger(const Value& value, SettingKind kind) {
    return kind == SettingKind::Number ? storedNumber(value) : storedFlag(value);
}

// store is null when the key could not be opened: every value then takes its default.
void loadSetting(Config& config, const Setting& s, SettingsStore* store) {
    // Stays empty when there is no store or no value. A value that fails to decode becomes empty
    // one step later, so both cases end at the same default.
    std::optional<Value> stored;
    if (store)
        stored = store->readValue(s.name, kReadBytes);
    if (s.kind == SettingKind::Text) {
        std::optional<std::u16string> t = stored ? storedText(*stored, s.textUnits) : std::nullopt;
        config.*s.text = t ? std::move(*t) : defaultText(s);
        return;
    }
    std::optional<uint32_t> n = stored ? storedInteger(*stored, s.kind) : std::nullopt;
    // The default takes the same path as a stored number, so both are narrowed alike.
    setInteger(config, s.integer, n.value_or(s.integerDefault));
}

Value valueOf(const Config& config, const Setting& s) {
    switch (s.kind) {
    case SettingKind::Number:
        return numberValue(integerOf(config, s.integer));
    case SettingKind::Flag:
        return {Kind::Binary, {uint8_t(integerOf(config, s.integer))}};
    case SettingKind::Text:
        break;
    }
    // Texts leave the switch by break, so the function still ends in a return after the last case.
    return textValue(config.*s.text);
}

// A failure leaves the stored values as they were and says why.
template <class Which>
StoreResult writeSettings(const Config& config, SettingsStore* store, Which which) {
    // Without a store nothing is written, yet the result equals that of a successful save: a
    // default StoreResult.
    if (!store)
        return {};
    // Returns before any write and without closing, since no key was opened.
    if (!store->createKey())
        return store->lastResult();
    for (const Setting& s : kSettings) {
        if (which(s))
            store->writeValue(s.name, valueOf(config, s));
    }
    // Closing comes before the result is chosen, and lastResult is asked only if closing failed.
    return store->closeKey() ? StoreResult{} : store->lastResult();
}

// The lambda holds its own copy of the value, so it stays valid after this function returns.
auto writtenBy(WrittenBy by) {
    return [by](const Setting& s) { return s.writtenBy == by; };
}

} // namespace

// Reached through the DefaultDir row when the stored folder is missing or refused.
std::u16string Config::defaultDir() {
    return platform::fromUtf8(platform::documentsFolder().string());
}

int Config::load() {
    // Null both when no store is set and when its key does not open. The loop then fills in
    // defaults, and closeKey below is called only after a successful openKey.
    SettingsStore* open = store_ && store_->openKey() ? store_ : nullptr;
    for (const Setting& s : kSettings)
        loadSetting(*this, s, open);
    if (open)
        open->closeKey();
    // The same result on every path, so a caller cannot tell from it whether anything was found in
    // the store.
    return 1;
}

StoreResult Config::save() {
    return writeSettings(*this, store_, writtenBy(WrittenBy::Save));
}

// Writes a single row, so other fields changed in memory are not stored along with it.
StoreResult Config::saveLastFilename() {
    return writeSettings(*this, store_, writtenBy(WrittenBy::SaveLastFilename));
}

// Both rows are marked Save as well, so save writes them too; this one leaves the remaining
// settings in the store alone.
StoreResult Config::saveBrowserRatios() {
    const IntegerField ratios[] = {&Config::BrowserVerRatio, &Config::BrowserHorRatio};
    return writeSettings(*this, store_, [&ratios](const Setting& s) {
        // Variants are equal only when they hold the same alternative and the same member pointer,
        // so this picks exactly the two rows. The kind test keeps out text rows, whose integer
        // member is just an initial null pointer.
        return s.kind == SettingKind::Number &&
               std::ranges::find(ratios, s.integer) != std::end(ratios);
    });
}
