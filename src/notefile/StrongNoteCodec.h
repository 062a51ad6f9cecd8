#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The strong encrypted note format: the password stretched with Argon2id, the text sealed with
// XChaCha20-Poly1305. The layout and the checks are described at the top of the source file.
class StrongNoteCodec {
public:
    // The cost of stretching a password, stored in every note so that it can be raised later.
    struct Limits {
        uint32_t passes;
        uint32_t memoryKiB;
        bool operator==(const Limits&) const = default;
    };

    // What opening a note's bytes with a password gave.
    enum class Opened {
        Text,          // the password opened the note; the text is in the result
        Damaged,       // the bytes are not a sound strong note, whatever the password
        WrongPassword, // the bytes are sound and the password does not open them
        NoMemory,      // the stretch could not get its memory
    };

    // About 0.3 s and 64 MiB for one stretch on a current desktop.
    static constexpr Limits kDefaultLimits{8, 64 * 1024};
    // What a note may ask for before anything is allocated; beyond it the note counts as
    // damaged rather than let a crafted header claim gigabytes or minutes.
    static constexpr uint32_t kMaxPasses = 16;
    static constexpr uint32_t kMaxMemoryKiB = 1024 * 1024;
    // Magic, version, limits, salt and nonce: what the sealed text is bound to.
    static constexpr size_t kHeaderBytes = 57;

    explicit StrongNoteCodec(Limits limits = kDefaultLimits) : limits_(limits) {}

    // Whether the bytes begin with the strong format's magic, sound or not.
    static bool hasMagic(std::string_view bytes);

    // The size of the note a text of textUnits units is sealed into.
    static size_t noteBytes(size_t textUnits);

    // The limits a sound note was sealed with; nullopt when the bytes are damaged. No password
    // is needed: every byte is covered by the checksum at the end.
    static std::optional<Limits> limitsOf(std::string_view bytes);

    // Opens the note with the password. On Text, text holds the note's units; otherwise text is
    // left empty. Every intermediate copy of the key and of the text is wiped.
    static Opened open(std::string_view bytes, std::u16string_view password, std::u16string& text);

    // Seals the text under the password with a fresh salt and nonce; nullopt when the password
    // is empty or the stretch could not get its memory.
    std::optional<std::string> seal(std::u16string_view text, std::u16string_view password) const;

private:
    Limits limits_;
};
