#pragma once

#include <string>
#include <string_view>

// The text the document search looks for, and the test of one note file against it. A note is
// taken as the note reader gives it without a password: a plain note's text with CR LF line ends
// (an encrypted note is its stored bytes read as such text, so it practically never matches),
// and the text is looked for exactly, capitals told from small letters. A note the reader
// refuses (larger than it reads, a folder, missing or unreadable) never matches, not even the
// empty text.
//
// Most notes do not hold the text, so a note is first looked at as bytes: when the text's own
// UTF-8 bytes are not in the file, the note cannot hold the text (reading only skips a byte
// order mark, keeps bytes that are not UTF-8 as units of their own and adds CRs), and the
// reading is skipped. A text that holds a CR or a unit of a broken pair may owe its match to
// what reading adds or keeps, so for such a text every note is read.
class SearchText {
public:
    explicit SearchText(std::u16string text);

    const std::u16string& text() const { return text_; }

    // The note file's bytes, read whole (at most a note file's size limit).
    bool foundIn(std::string_view fileBytes) const;
    // The bytes alone show that the note cannot hold the text; false when only reading it can
    // tell (and for the empty text, which every note holds).
    bool ruledOutBy(std::string_view fileBytes) const;
    // Reads the note file at the path; safe on any thread.
    bool foundInNote(std::u16string_view path) const;

private:
    std::u16string text_;
    std::string bytes_; // the text as a plain note stores it, when a byte test can rule a note out
    bool bytesDecide_ = false;
};
