#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class EditControl;

// The closing text a typing aid put right after the caret ("**" after a typed "**", "|]]" after
// "[[", "=" after a heading's "="), for as long as the user types inside it. Once the span
// between the opening and the closer holds something other than the opening mark itself, typing
// the closer's next character steps over it instead of inserting a second one (a "]" takes an
// empty label's "|" with it), and Enter right before the closer leaves the closer on its line.
// Until then every key does what the aids alone do, so "***" and "===" still build as they
// always did.
//
// The state ends when the caret leaves the span, when the closer is used up, and when the text
// changes anywhere but inside the span. A selection inside the span keeps it, so that what is
// typed over the selection is still followed by the closer typed over. A change from inside the
// span through the whole closers of inner tags (a link's target completed with its "|]]")
// leaves the outer tags' closers pending. The closer is kept as a distance from the end of the
// text, so typing inside the span moves nothing. Positions are the EditControl's.
//
// The edit box drives it: the closer's own edits and the key being handled come through
// insert, typeOver and passBeforeBreak, followed by check once the keystroke is done; every
// other change and caret move is reported with onTextChange and check.
class PendingCloser {
public:
    // Inserts closer at `at`, the caret, and leaves the caret before it; `mark` is the character
    // whose pair was typed. A closer inserted right before the pending one joins it, so the
    // closers of nested tags and the growing "=" run of a heading are typed over in turn. False
    // when the edit control refused the text.
    bool insert(EditControl& edit, size_t at, std::u16string_view closer, char16_t mark);

    // Typing `typed` with the caret where it is: true when it stepped over the closer, in which
    // case the key inserts nothing.
    bool typeOver(EditControl& edit, char16_t typed);
    // Enter: with the caret right before the closer, the caret goes past it, where the line
    // break is then inserted. The state ends either way: a line break inside the span would
    // leave its closer on another line.
    void passBeforeBreak(EditControl& edit);

    // `removed` units at `at` were replaced by `added` units, by something else than the
    // keystroke being handled.
    void onTextChange(const EditControl& edit, size_t at, size_t removed, size_t added);
    // Ends the state unless the selection lies inside the span (or reaches from there to the
    // end of inner closers) and the closer is still whole after it.
    void check(const EditControl& edit);

    bool active() const { return !closer_.empty(); }
    void clear() {
        closer_.clear();
        parts_.clear();
    }

private:
    // One tag's closer within closer_, the innermost first.
    struct Part {
        size_t length;
        size_t spanStart; // just after the tag's opening marks
        char16_t mark;
    };

    size_t closerAt(const EditControl& edit) const;
    // The caret is right before the closer and the span holds more than the opening mark.
    bool armed(const EditControl& edit) const;
    // Whether the closer's first `units` are the closers of whole inner tags, outer ones after.
    bool endsInnerParts(size_t units) const;
    // The closer's first `units` are gone: stepped over or replaced.
    void useUp(size_t units);

    size_t tail_ = 0; // from the closer's start to the end of the text
    std::u16string closer_;
    std::vector<Part> parts_;
};
