#pragma once

#include "editor/EditBox.h"
#include "settings/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A shown edit box with both typing aids on, and the notation the editor tests write texts in:
// "\n" for a line end (CR LF in the box), "^" for the caret, "‹" and "›" around a selection.
class EditBoxFixture : public testing::Test {
public:
    EditBoxFixture();
    ~EditBoxFixture() override;

    // Puts the marked text in after `before` (unmarked, CR LF line ends) and selects as marked.
    void setMarked(std::u16string_view marked, std::u16string_view before = {});
    // The box's text after `before`, marked; a failure when the box does not start with it.
    std::u16string marked(std::u16string_view before = {}) const;
    // Types keys: "\n" is Enter, anything else its character.
    void type(std::u16string_view keys);
    // Commits each character through the input method, as Hangul typing does.
    void commit(std::u16string_view text);

    // The notation for any box: the text and selection a marked text stands for (CR LF line
    // ends), and a box's text marked.
    struct Marked {
        std::u16string text;
        EditControl::Selection selection;
    };
    static Marked unmark(std::u16string_view marked);
    static std::u16string mark(const EditBox& box);

    // At least 100,000 units of lines that nothing in the tests looks for.
    static std::u16string farFiller();
    // The marked notation's line ends as the box holds them.
    static std::u16string crlf(std::u16string_view text);
    // A table row's name as a test name: letters and digits, the rest "_".
    static std::string caseName(const char* name);

    Config config;
    EditBox box{config};
};
