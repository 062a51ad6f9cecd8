#pragma once

#include <string>

// What a text style's font should look like, independent of any toolkit: the Qt side turns each
// description into one font when the viewer's fonts are made.
struct FontDescription {
    int pixelHeight = 0; // character (em) height in pixels; 0 leaves the toolkit's default size
    int weight = 400;    // 400 normal, 900 heavy; 0 or less means normal
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool clearType = false; // smoothed, sub-pixel quality wanted; otherwise the default quality
    std::u16string faceName;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};
