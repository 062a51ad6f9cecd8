/*
 * Compares the browser, editor and tags menus with a full written-out picture of each. dumpMenu
 * finds a menu by number and dump walks its items recursively into one string, so a single
 * comparison covers order, nesting, texts, command numbers and grayed items. Any deliberate change
 * to a menu has to be repeated in the text here.
 */
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One line per item, indented by depth: "text id", "grayed" when grayed, "text >" for a pop-up
// (its items follow, one level deeper) and "----" for a separator.
void dump(std::span<const res::MenuItem> items, int depth, std::string& out) {
    for (const res::MenuItem& item : items) {
        // Two spaces a level: an item within a pop-up within a pop-up is at depth 2 and gets four.
        out += std::string(size_t(depth) * 2, ' ');
        std::string text(item.text.source.begin(), item.text.source.end()); // all ASCII
        switch (item.kind) {
        case res::MenuItem::Kind::Separator:
            out += "----\n";
            break;
        case res::MenuItem::Kind::Popup:
            out += text + " >\n";
            dump(item.items, depth + 1, out);
            break;
        case res::MenuItem::Kind::Command:
            // The stored text is printed unchanged, so a doubled ampersand stays doubled, as in
            // Save && Close. The grayed mark is added for commands alone.
            out +=
                text + " " + std::to_string(item.command) + (item.grayed ? " grayed" : "") + "\n";
            break;
        }
    }
}

std::string dumpMenu(uint16_t id) {
    const res::Menu* menu = res::findMenu(id);
    // A missing menu becomes a text that matches no expected dump, so the test fails with a
    // readable difference instead of following a null pointer.
    if (!menu)
        return "no menu";
    std::string out;
    dump(menu->items, 0, out);
    return out;
}

TEST(Menus, BrowserMenuHasEveryItemInOrder) {
    // The raw string opens right after the parenthesis and closes on a line of its own, because
    // the dump has no leading newline but ends with one.
    EXPECT_EQ(dumpMenu(res::IDR_MENU_BROWSER), R"(File >
  New folder 32867
  New file 32863
  Quick new file 32910
  Open file in Viewer 32864
  Open file in Editor 32915
Menu >
  Find >
    Find 32871
    Find next 32872
    Find prev 32873
    ----
    Search all notes... 32962
    Go to note... 32963
  Edit >
    Copy 32883 grayed
    Cut 32884 grayed
    Paste 32885 grayed
    Delete 32886
    Rename 32887
    ----
    Refresh 32908
  Option 32874
  About 40002
  Exit 32876
)");
}

TEST(Menus, EditorMenuHasEveryItemInOrder) {
    // Smart is a command standing at the top level beside the pop-up. About has the same number as
    // in the browser menu, while the Find commands have numbers of their own.
    EXPECT_EQ(dumpMenu(res::IDR_MENU_EDITOR), R"(Smart 32891
Menu >
  File >
    Save 32827
    Close 32830
    Save && Close 32889
    ----
    Encrypt 32921
    Decrypt 32922
    ----
    Home document 32943
    Prev document 32925
    Next document 32926
    ----
    Export as PDF 32961
  Edit >
    Undo 32820
    Cut 32822
    Copy 32821
    Paste 32823
    Delete 32838
    ----
    Select all 32917
    ----
    Insert Date 32895
    Insert Time 32896
    ----
    Insert macro 1 32842
    Insert macro 2 32843
    Insert macro 3 32844
    Insert macro 4 32845
    Insert macro 5 32846
    ----
    Save macro >
      Save macro 1 32902
      Save macro 2 32903
      Save macro 3 32904
      Save macro 4 32905
      Save macro 5 32906
  Find >
    Find 32824
    Find next 32825
    Find prev 32826
    ----
    What links here 32960
    ----
    Search all notes... 32964
    Go to note... 32965
  ----
  About 40002
  Option 32913
  Exit 32841
)");
}

TEST(Menus, TagsMenuHasEveryItemInOrder) {
    EXPECT_EQ(dumpMenu(res::IDR_MENU_TAGS), R"(Top Menu >
  Heading >
    Heading 1 32927
    Heading 2 32928
    Heading 3 32929
    Heading 4 32930
    Heading 5 32931
  ----
  Ordered indent 32932
  Ordered outdent 32933
  Unordered indent 32934
  Unordered outdent 32935
  ----
  Bold 32936
  Italic 32937
  Underline 32938
  Strike 32939
  ----
  Hyperlink 32941
)");
}

TEST(Menus, UnknownNumberFindsNoMenu) {
    EXPECT_EQ(res::findMenu(0), nullptr);
    // The number of a dialog must not be found as a menu, though findDialog knows it.
    EXPECT_EQ(res::findMenu(res::IDD_ABOUTBOX), nullptr);
}

} // namespace
