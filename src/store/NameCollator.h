#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

// The order of sibling names: locale-aware and case-sensitive (names differing only in case
// are never equal).
//
// Under a real language locale it is that locale's collation. The C and POSIX locales (C.UTF-8
// included) only know code-unit order, which would put "B.txt" before "a.txt"; there the
// collator uses a language-neutral order instead, the same on every machine: names compare
// without regard to case first, and a tie is decided at the first character that differs in
// case, small letters first ("a.txt" < "A.txt" < "b.txt" < "B.txt").
class NameCollator {
public:
    // The user's collation, from LC_ALL, LC_COLLATE or LANG.
    NameCollator();
    // A given locale; an unknown name gives the language-neutral order.
    explicit NameCollator(const std::string& localeName);

    // Negative, zero or positive as a sorts before, with or after b. Zero only for equal names.
    int compare(std::u16string_view a, std::u16string_view b) const;
    // Appends the name's sort key, so that sorting many names looks at each one once: where two
    // keys differ, their order as unsigned bytes (a key before any longer key it begins) is the
    // order of compare(). Names that differ in case only have equal keys; compare() orders them.
    void appendKey(std::u16string_view name, std::string& key) const;
    bool isLanguageNeutral() const { return !facet_; }

    static int compareNeutral(std::u16string_view a, std::u16string_view b);
    // The first eight bytes of a name's neutral key, big-endian, zero-padded.
    static uint64_t neutralKeyHead(std::u16string_view name);
    // A unit as the neutral order sees it first: a capital as its small letter.
    static char16_t fold(char16_t unit) {
        if (unit < 0x80)
            return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
        return foldBeyondAscii(unit);
    }

private:
    static char16_t foldBeyondAscii(char16_t unit);
    static void appendNeutralKey(std::u16string_view name, std::string& key);

    std::optional<std::locale> locale_;
    const std::collate<wchar_t>* facet_ = nullptr;
};
