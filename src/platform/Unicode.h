#pragma once

// What the search through the notes asks of Unicode.
namespace platform {

// Unicode simple case folding: the one code point that a letter and its other cases share
// ("A" and "a" give "a", "Σ", "σ" and "ς" give "σ", "K" (Kelvin) gives "k"); everything without
// case (Hangul, digits) stays itself. Never changes the number of code points, so a folded
// match covers exactly the characters of the original.
char32_t foldCase(char32_t c);

// Whether the character belongs to a word: letters, marks (an accent belongs to its letter),
// decimal digits, letter numbers, connector punctuation such as "_", and the zero-width
// joiners. Spaces, punctuation and symbols end a word.
bool isWordCharacter(char32_t c);

} // namespace platform
