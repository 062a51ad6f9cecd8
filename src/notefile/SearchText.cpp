/*
 * Tests a note file in two steps, the cheap one first: a byte search can only rule a note out, and
 * what it leaves is decoded and searched as UTF-16. The constructor settles once whether the byte
 * step applies.
 */
#include "notefile/SearchText.h"

#include "notefile/NoteFile.h"
#include "platform/FileRead.h"
#include "platform/Text.h"

#include <optional>

namespace {

bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// Every unit is a character of its own or half of a whole pair, and none is a CR.
bool encodesPlainly(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit == u'\r')
            return false;
        if (!isSurrogate(unit))
            continue;
        // D83D followed by DE00 is a whole pair; DE00 on its own fails the first comparison.
        bool pairs =
            unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (!pairs)
            return false;
        ++i;
    }
    return true;
}

} // namespace

SearchText::SearchText(std::u16string text) : text_(std::move(text)) {
    bytesDecide_ = !text_.empty() && encodesPlainly(text_);
    if (bytesDecide_)
        bytes_ = platform::toUtf8(text_);
}

bool SearchText::foundIn(std::string_view fileBytes) const {
    if (fileBytes.size() > kNoteMaxBytes || ruledOutBy(fileBytes))
        return false;
    // Finding the bytes is not yet a match: a, LF, b may stand in the file, but the decoded note
    // holds a, CR, LF, b.
    std::optional<std::u16string> note = plainNoteText(fileBytes);
    return note && note->find(text_) != std::u16string::npos;
}

bool SearchText::ruledOutBy(std::string_view fileBytes) const {
    return bytesDecide_ && fileBytes.find(bytes_) == std::string_view::npos;
}

bool SearchText::foundInNote(std::u16string_view path) const {
    platform::FileContents file = platform::readSmallFile(path, kNoteMaxBytes);
    return file.status == platform::FileContents::Status::Ok && foundIn(file.bytes);
}
