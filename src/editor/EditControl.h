#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the editor's text commands need of an edit box, in the device edit control's text
// model: line ends are CR LF in the text it gives and takes, and every position (selection,
// caret) counts a line end as two units. Positions are full width, so a command works at unit
// 100,000 as at unit 10. The text never grows past kNoteMaxTextUnits units: a change that would
// take it past the limit is refused whole and reported, never cut.
class EditControl {
public:
    struct Selection {
        size_t start = 0; // start <= end; the caret when the selection is empty
        size_t end = 0;

        bool empty() const { return start == end; }
        bool operator==(const Selection&) const = default;
    };

    // Changes made while a Step lives are one undo step. Steps nest: an inner one joins the
    // outer, so a typing aid run inside the keystroke's step becomes part of that keystroke.
    class Step {
    public:
        explicit Step(EditControl& edit) : edit_(edit) { edit_.beginStep(); }
        ~Step() { edit_.endStep(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        EditControl& edit_;
    };

    virtual std::u16string text() const = 0;
    virtual size_t length() const = 0;
    virtual Selection selection() const = 0;
    // Selects from anchor to caret (either order), each cut to the text's length; a position
    // between the CR and the LF of a line end counts as the one before the CR.
    virtual void setSelection(size_t anchor, size_t caret) = 0;
    // Replaces the selection with text, its line ends made CR LF, leaving the caret after it;
    // one undo step. False, with nothing changed and the limit reported, when the result would
    // not fit.
    virtual bool replaceSelection(std::u16string_view text) = 0;
    virtual void scrollCaret() = 0;
    // Where the first line shown in the box starts.
    virtual size_t firstVisibleLineStart() const = 0;
    virtual void undo() = 0;
    virtual void takeFocus() = 0;
    // Tells the user that a change was refused because the note would grow past the limit.
    virtual void reportLimit() = 0;

    // Whether taking `removed` units out and putting `added` in keeps the text within the
    // limit; when it would not, the limit is reported and the caller changes nothing.
    bool fits(size_t removed, size_t added);

protected:
    ~EditControl() = default;

    virtual void beginStep() = 0;
    virtual void endStep() = 0;
};
