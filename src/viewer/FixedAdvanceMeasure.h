#pragma once

#include "viewer/TextMeasure.h"

// Every unit is advance pixels wide and every line lineHeight pixels high, in every style: the
// layout's numbers can then be worked out by hand.
class FixedAdvanceMeasure : public TextMeasure {
public:
    FixedAdvanceMeasure(int advance, int lineHeight) : advance_(advance), lineHeight_(lineHeight) {}

    int lineHeight(const TextStyle&) const override { return lineHeight_; }
    int fitCount(const TextStyle& style, std::u16string_view run, int maxWidth) const override;
    int width(const TextStyle& style, std::u16string_view run) const override;

private:
    int advance_;
    int lineHeight_;
};
