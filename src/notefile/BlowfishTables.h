#pragma once

#include <cstdint>

// The cipher's working tables: 18 round subkeys and four substitution boxes of 256 words.
struct BlowfishState {
    uint32_t p[18];
    uint32_t s[4][256];
};

// The published initial values every key schedule starts from.
extern const BlowfishState kBlowfishInitialState;
