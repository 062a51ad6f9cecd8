/*
 * Builds a repeatable English-like note of an exact length, marked up with headings, list items,
 * bold, italic and links. The text grows from words to phrases, sentences, paragraphs and blocks,
 * and one number sequence is passed by reference through them all. Adding, removing or reordering
 * a draw therefore changes the text that follows it.
 */
#include "EnglishNote.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr std::array kWords = {
    "the",        "of",       "and",        "to",        "in",        "is",        "that",
    "for",        "it",       "as",         "was",       "with",      "be",        "by",
    "on",         "not",      "he",         "this",      "are",       "or",        "his",
    "from",       "at",       "which",      "but",       "have",      "an",        "had",
    "they",       "you",      "were",       "their",     "one",       "all",       "we",
    "can",        "her",      "has",        "there",     "been",      "if",        "more",
    "when",       "will",     "would",      "who",       "so",        "no",        "meeting",
    "project",    "garden",   "morning",    "library",   "question",  "answer",    "summer",
    "letter",     "kitchen",  "window",     "mountain",  "practice",  "reading",   "journey",
    "evening",    "together", "quickly",    "carefully", "probably",  "important", "different",
    "several",    "remember", "understand", "decided",   "finished",  "started",   "written",
    "planned",    "notebook", "schedule",   "thoughts",  "weather",   "station",   "neighbour",
    "recipe",     "bicycle",  "holiday",    "tomorrow",  "yesterday", "afternoon", "conversation",
    "well-known", "and/or",   "everything", "somewhere", "although",  "because",   "through",
    "between",
};

// A small fixed sequence of numbers, so that the note is the same in every run.
class Sequence {
public:
    // Returns a number from 0 to below - 1, so below must not be 0. The state wraps modulo 2^32,
    // and the shift drops its low bits, which repeat soonest in such a generator.
    uint32_t next(uint32_t below) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % below;
    }

private:
    uint32_t state_ = 20240601u;
};

std::string word(Sequence& s) {
    return kWords[s.next(uint32_t(kWords.size()))];
}

// Some words, now and then set off in bold or italic or as a link.
std::string phrase(Sequence& s, int words) {
    std::string text;
    for (int i = 0; i < words; ++i)
        text += (i ? " " : "") + word(s);
    // Ten of the twelve draws leave the phrase plain. A link takes one more draw for its target.
    switch (s.next(12)) {
    case 0:
        return "**" + text + "**";
    case 1:
        return "//" + text + "//";
    case 2:
        return "[[Notes/" + word(s) + ".txt|" + text + "]]";
    default:
        return text;
    }
}

std::string sentence(Sequence& s) {
    std::string text;
    int phrases = 2 + int(s.next(4));
    for (int i = 0; i < phrases; ++i) {
        std::string p = phrase(s, 2 + int(s.next(5)));
        text += i ? (s.next(4) == 0 ? ", " : " ") + p : p;
    }
    // A phrase that opens with markup starts with '*', '/' or '[', so it keeps its lower case.
    if (text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text + (s.next(8) == 0 ? "; " : ". ");
}

std::string paragraph(Sequence& s) {
    std::string text;
    int sentences = 2 + int(s.next(5));
    for (int i = 0; i < sentences; ++i)
        text += sentence(s);
    text.pop_back(); // the blank after the last sentence
    return text;
}

// The n-th block: mostly paragraphs, a heading every ten blocks, some list items.
std::string block(Sequence& s, int n) {
    // Block 0 counts too, so a note opens with a heading.
    if (n % 10 == 0)
        return "== " + phrase(s, 3) + " ==\r\n";
    switch (s.next(6)) {
    case 0:
        return "* " + sentence(s) + sentence(s) + "\r\n";
    case 1:
        return "## " + sentence(s) + "\r\n";
    default:
        return paragraph(s) + "\r\n\r\n";
    }
}

} // namespace

std::u16string englishNote(size_t units) {
    Sequence s;
    std::string text;
    for (int n = 0; text.size() < units; ++n)
        text += block(s, n);
    // The last block usually overshoots, so the cut can fall inside a word, a mark or a line end.
    // The text is all ASCII, so one byte becomes one UTF-16 unit and the length stays exact.
    text.resize(units);
    return std::u16string(text.begin(), text.end());
}
