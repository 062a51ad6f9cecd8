/*
 * Copies the styles' values between the settings record and an array that can be edited without
 * touching the record. One table of member pointers drives both directions: fill() reads through
 * it, writeTo() stores through it, and null pointers mark what a style lacks.
 */
#include "settings/StyleWorkingCopy.h"

#include "settings/Config.h"

namespace {

template <class T> using Member = T Config::*;

constexpr uint16_t kNormalWeight = 400;
constexpr uint16_t kBoldWeight = 900;

// Where a style's values live in the record; weight and italic are null where the style has
// none of its own.
struct StyleFields {
    Member<uint8_t> size;
    Member<uint32_t> background;
    Member<uint32_t> text;
    Member<uint16_t> weight;
    Member<uint32_t> italic;
    StyleWorkingCopy::Editable editable;
};

constexpr StyleWorkingCopy::Editable kHeading{true, true, true, true, true};

// Indexed by Style, so the rows must keep the enum's order; a swapped row would load and store
// another style's settings.
const StyleFields kFields[StyleWorkingCopy::kStyleCount] = {
    {&Config::H1Size, &Config::H1BgColor, &Config::H1FgColor, &Config::H1Weight, &Config::H1Italic,
     kHeading},
    {&Config::H2Size, &Config::H2BgColor, &Config::H2FgColor, &Config::H2Weight, &Config::H2Italic,
     kHeading},
    {&Config::H3Size, &Config::H3BgColor, &Config::H3FgColor, &Config::H3Weight, &Config::H3Italic,
     kHeading},
    {&Config::H4Size, &Config::H4BgColor, &Config::H4FgColor, &Config::H4Weight, &Config::H4Italic,
     kHeading},
    {&Config::H5Size, &Config::H5BgColor, &Config::H5FgColor, &Config::H5Weight, &Config::H5Italic,
     kHeading},
    {&Config::NormalSize,
     &Config::NormalBgColor,
     &Config::NormalFgColor,
     &Config::NormalWeight,
     nullptr,
     {true, true, true, false, false}},
    {&Config::EditSize,
     &Config::EditBgColor,
     &Config::EditFgColor,
     nullptr,
     nullptr,
     {true, false, false, false, false}},
};

} // namespace

StyleWorkingCopy::Editable StyleWorkingCopy::editable(Style style) {
    return kFields[style].editable;
}

void StyleWorkingCopy::fill(const Config& config) {
    for (int i = 0; i < kStyleCount; ++i) {
        const StyleFields& f = kFields[i];
        // The null checks come first because a null member pointer must not be applied to config.
        // A weight of 700 loads as bold and, for a heading, is written back as 900.
        values_[i] = {config.*f.size, config.*f.background, config.*f.text,
                      f.weight && config.*f.weight > kNormalWeight,
                      f.italic && config.*f.italic != 0};
    }
}

void StyleWorkingCopy::writeTo(Config& config) const {
    for (int i = 0; i < kStyleCount; ++i) {
        const StyleFields& f = kFields[i];
        const Values& v = values_[i];
        config.*f.size = v.size;
        config.*f.background = v.background;
        config.*f.text = v.text;
        // Only the heading rows have an italic pointer, and each of those has a weight too, so
        // weight needs no check of its own here.
        if (f.italic) { // a heading
            config.*f.weight = v.bold ? kBoldWeight : kNormalWeight;
            config.*f.italic = v.italic ? 1 : 0;
        } else if (f.weight) {
            // Reached by Normal alone; Editor has neither pointer and falls through both branches.
            config.*f.weight = kNormalWeight;
        }
    }
}
