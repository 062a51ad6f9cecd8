#pragma once

#include <array>
#include <cstdint>

class Config;

// The seven text styles the options dialog edits one at a time, in the order of its list: the
// five headings, "Normal" (the viewer's body text) and "Editor" (the edit box). The dialog keeps
// what the user has set for each here until it stores them into the settings record.
class StyleWorkingCopy {
public:
    enum Style : uint8_t { Heading1, Heading2, Heading3, Heading4, Heading5, Normal, Editor };
    static constexpr int kStyleCount = 7;

    struct Values {
        uint8_t size = 0;
        uint32_t background = 0;
        uint32_t text = 0;
        bool bold = false;
        bool italic = false;

        bool operator==(const Values&) const = default;
    };

    // Which of a style's values the dialog lets the user change.
    struct Editable {
        bool size;
        bool background;
        bool text;
        bool bold;
        bool italic;

        bool operator==(const Editable&) const = default;
    };

    static Editable editable(Style style);

    // Bold is a weight above 400; "Normal" has no italic and "Editor" neither bold nor italic.
    void fill(const Config& config);
    // Headings store weight 900 when bold and 400 otherwise, and their italic; "Normal" stores
    // weight 400 whatever its bold says (its box is disabled); "Editor" its size and colours.
    void writeTo(Config& config) const;

    Values& operator[](Style style) { return values_[style]; }
    const Values& operator[](Style style) const { return values_[style]; }

private:
    std::array<Values, kStyleCount> values_{};
};
