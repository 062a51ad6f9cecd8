/*
 * Holds the program's three menus as compile-time tables and looks one up by its resource number.
 * Each menu is a tree: the small builder functions make the items, an array of items forms one
 * level, and a pop-up item points at the array one level below it. Arrays are therefore defined
 * bottom up, the deepest level first and the bar last, and the closing table ties each bar to its
 * number. Nothing is allocated or changed at run time, so pointers and spans into these tables
 * stay valid for the whole run.
 */
#include "resources/Menus.h"

#include "resources/FindById.h"
#include "resources/ResourceIds.h"

namespace res {
namespace {

// The braces fill MenuItem by position (kind, text, command, grayed, items), so reordering the
// fields of that struct means reordering them here and in popup(). The empty last value leaves a
// command without a submenu.
constexpr MenuItem command(platform::UserText text, uint16_t id, bool grayed = false) {
    return {MenuItem::Kind::Command, text, id, grayed, {}};
}

constexpr MenuItem popup(platform::UserText text, std::span<const MenuItem> items) {
    return {MenuItem::Kind::Popup, text, 0, false, items};
}

// One value serves every dividing line, since each array takes its own copy and a separator
// carries no id to tell it apart.
constexpr MenuItem kSeparator = MenuItem::separator();
// Gives the bare `true` in a command() call a readable name.
constexpr bool kGrayed = true;

// Menu 102: the browser mode's soft keys "File" and "Menu".
constexpr MenuItem kBrowserFile[] = {
    command(QV_TRANSLATE_NOOP("Menus", "New folder"), BROWSER_NEWFOLDER),
    command(QV_TRANSLATE_NOOP("Menus", "New file"), BROWSER_NEWFILE),
    command(QV_TRANSLATE_NOOP("Menus", "Quick new file"), BROWSER_QUICKNEWFILE),
    command(QV_TRANSLATE_NOOP("Menus", "Open file in Viewer"), BROWSER_OPENFILE),
    command(QV_TRANSLATE_NOOP("Menus", "Open file in Editor"), BROWSER_OPENFILEEDITOR),
};
// "Find" is both the pop-up's title and its first command, so items are told apart by id, not by
// text.
constexpr MenuItem kBrowserFind[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Find"), BROWSER_FIND_FIND),
    command(QV_TRANSLATE_NOOP("Menus", "Find next"), BROWSER_FIND_NEXT),
    command(QV_TRANSLATE_NOOP("Menus", "Find prev"), BROWSER_FIND_PREV),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Search all notes..."), BROWSER_FIND_ALL),
    command(QV_TRANSLATE_NOOP("Menus", "Go to note..."), BROWSER_GOTO_NOTE),
};
// Copy, Cut and Paste carry the grayed flag here, while the editor's commands of the same names do
// not.
constexpr MenuItem kBrowserEdit[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Copy"), BROWSER_EDIT_COPY, kGrayed),
    command(QV_TRANSLATE_NOOP("Menus", "Cut"), BROWSER_EDIT_CUT, kGrayed),
    command(QV_TRANSLATE_NOOP("Menus", "Paste"), BROWSER_EDIT_PASTE, kGrayed),
    command(QV_TRANSLATE_NOOP("Menus", "Delete"), BROWSER_EDIT_DELETE),
    command(QV_TRANSLATE_NOOP("Menus", "Rename"), BROWSER_EDIT_RENAME),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Refresh"), BROWSER_EDIT_REFRESH),
};
// About has the same id in both modes, whereas Option and Exit have one id per mode.
constexpr MenuItem kBrowserMenu[] = {
    popup(QV_TRANSLATE_NOOP("Menus", "Find"), kBrowserFind),
    popup(QV_TRANSLATE_NOOP("Menus", "Edit"), kBrowserEdit),
    command(QV_TRANSLATE_NOOP("Menus", "Option"), BROWSER_OPTION),
    command(QV_TRANSLATE_NOOP("Menus", "About"), IDM_MAIN_ABOUT),
    command(QV_TRANSLATE_NOOP("Menus", "Exit"), BROWSER_EXIT),
};
constexpr MenuItem kBrowserBar[] = {
    popup(QV_TRANSLATE_NOOP("Menus", "File"), kBrowserFile),
    popup(QV_TRANSLATE_NOOP("Menus", "Menu"), kBrowserMenu),
};

// Menu 132: the editor mode's soft keys "Smart" (a command) and "Menu".
constexpr MenuItem kEditorFile[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Save"), EDITOR_FILE_SAVE),
    command(QV_TRANSLATE_NOOP("Menus", "Close"), EDITOR_FILE_CLOSE),
    command(QV_TRANSLATE_NOOP("Menus", "Save && Close"), EDITOR_FILE_SAVECLOSE),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Encrypt"), EDITOR_FILE_ENCRYPT),
    command(QV_TRANSLATE_NOOP("Menus", "Decrypt"), EDITOR_FILE_DECRYPT),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Home document"), EDITOR_FILE_HOMEDOC),
    command(QV_TRANSLATE_NOOP("Menus", "Prev document"), EDITOR_FILE_PREVDOC),
    command(QV_TRANSLATE_NOOP("Menus", "Next document"), EDITOR_FILE_NEXTDOC),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Export as PDF"), EDITOR_FILE_EXPORTPDF),
};
// The deepest level of the tables: bar, Menu, Edit, Save macro.
constexpr MenuItem kEditorSaveMacro[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Save macro 1"), EDITOR_EDIT_SAVEMACRO1),
    command(QV_TRANSLATE_NOOP("Menus", "Save macro 2"), EDITOR_EDIT_SAVEMACRO2),
    command(QV_TRANSLATE_NOOP("Menus", "Save macro 3"), EDITOR_EDIT_SAVEMACRO3),
    command(QV_TRANSLATE_NOOP("Menus", "Save macro 4"), EDITOR_EDIT_SAVEMACRO4),
    command(QV_TRANSLATE_NOOP("Menus", "Save macro 5"), EDITOR_EDIT_SAVEMACRO5),
};
// The macro ids run in step with the macro numbers: "Insert macro 3" is 32842 + 2 = 32844, and
// "Save macro 3" is 32902 + 2 = 32904.
constexpr MenuItem kEditorEdit[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Undo"), EDITOR_EDIT_UNDO),
    command(QV_TRANSLATE_NOOP("Menus", "Cut"), EDITOR_EDIT_CUT),
    command(QV_TRANSLATE_NOOP("Menus", "Copy"), EDITOR_EDIT_COPY),
    command(QV_TRANSLATE_NOOP("Menus", "Paste"), EDITOR_EDIT_PASTE),
    command(QV_TRANSLATE_NOOP("Menus", "Delete"), EDITOR_EDIT_DELETE),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Select all"), EDITOR_EDIT_SELECTALL),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Insert Date"), EDITOR_EDIT_INSERTDATE),
    command(QV_TRANSLATE_NOOP("Menus", "Insert Time"), EDITOR_EDIT_INSERTTIME),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Insert macro 1"), EDITOR_EDIT_INSERTMACRO1),
    command(QV_TRANSLATE_NOOP("Menus", "Insert macro 2"), EDITOR_EDIT_INSERTMACRO2),
    command(QV_TRANSLATE_NOOP("Menus", "Insert macro 3"), EDITOR_EDIT_INSERTMACRO3),
    command(QV_TRANSLATE_NOOP("Menus", "Insert macro 4"), EDITOR_EDIT_INSERTMACRO4),
    command(QV_TRANSLATE_NOOP("Menus", "Insert macro 5"), EDITOR_EDIT_INSERTMACRO5),
    kSeparator,
    popup(QV_TRANSLATE_NOOP("Menus", "Save macro"), kEditorSaveMacro),
};
// These ids differ from the browser's even where the texts match: "Find next" is 32825 here and
// 32872 there.
constexpr MenuItem kEditorFind[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Find"), EDITOR_FIND_FIND),
    command(QV_TRANSLATE_NOOP("Menus", "Find next"), EDITOR_FIND_NEXT),
    command(QV_TRANSLATE_NOOP("Menus", "Find prev"), EDITOR_FIND_PREV),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "What links here"), EDITOR_FIND_LINKSHERE),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Search all notes..."), EDITOR_FIND_ALL),
    command(QV_TRANSLATE_NOOP("Menus", "Go to note..."), EDITOR_GOTO_NOTE),
};
// The three pop-ups refer to arrays that must already be defined above, as a constexpr table
// cannot use a later one.
constexpr MenuItem kEditorMenu[] = {
    popup(QV_TRANSLATE_NOOP("Menus", "File"), kEditorFile),
    popup(QV_TRANSLATE_NOOP("Menus", "Edit"), kEditorEdit),
    popup(QV_TRANSLATE_NOOP("Menus", "Find"), kEditorFind),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "About"), IDM_MAIN_ABOUT),
    command(QV_TRANSLATE_NOOP("Menus", "Option"), EDITOR_OPTION),
    command(QV_TRANSLATE_NOOP("Menus", "Exit"), EDITOR_EXIT),
};
// The first entry is a plain command, so code walking a bar cannot assume that every top-level
// item has a submenu.
constexpr MenuItem kEditorBar[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Smart"), EDITOR_SMART),
    popup(QV_TRANSLATE_NOOP("Menus", "Menu"), kEditorMenu),
};

// Menu 157: the editor's Tags menu, opened from the toolbar; one pop-up, "Top Menu".
constexpr MenuItem kTagsHeading[] = {
    command(QV_TRANSLATE_NOOP("Menus", "Heading 1"), EDITOR_TAGS_HEADING1),
    command(QV_TRANSLATE_NOOP("Menus", "Heading 2"), EDITOR_TAGS_HEADING2),
    command(QV_TRANSLATE_NOOP("Menus", "Heading 3"), EDITOR_TAGS_HEADING3),
    command(QV_TRANSLATE_NOOP("Menus", "Heading 4"), EDITOR_TAGS_HEADING4),
    command(QV_TRANSLATE_NOOP("Menus", "Heading 5"), EDITOR_TAGS_HEADING5),
};
// The ids follow the table's order from 32932 to 32939, but Hyperlink is 32941, so an id cannot be
// worked out from an item's position.
constexpr MenuItem kTagsTopMenu[] = {
    popup(QV_TRANSLATE_NOOP("Menus", "Heading"), kTagsHeading),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Ordered indent"), EDITOR_TAGS_ORDERED_INDENT),
    command(QV_TRANSLATE_NOOP("Menus", "Ordered outdent"), EDITOR_TAGS_ORDERED_OUTDENT),
    command(QV_TRANSLATE_NOOP("Menus", "Unordered indent"), EDITOR_TAGS_UNORDERED_INDENT),
    command(QV_TRANSLATE_NOOP("Menus", "Unordered outdent"), EDITOR_TAGS_UNORDERED_OUTDENT),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Bold"), EDITOR_TAGS_BOLD),
    command(QV_TRANSLATE_NOOP("Menus", "Italic"), EDITOR_TAGS_ITALIC),
    command(QV_TRANSLATE_NOOP("Menus", "Underline"), EDITOR_TAGS_UNDERLINE),
    command(QV_TRANSLATE_NOOP("Menus", "Strike"), EDITOR_TAGS_STRIKE),
    kSeparator,
    command(QV_TRANSLATE_NOOP("Menus", "Hyperlink"), EDITOR_TAGS_HYPERLINK),
};
// The tag commands sit one level below this single entry, so a caller wanting them directly has to
// step into its `items`.
constexpr MenuItem kTagsBar[] = {
    popup(QV_TRANSLATE_NOOP("Menus", "Top Menu"), kTagsTopMenu),
};

// Ids must be unique here, because the lookup stops at the first match and a second row with the
// same number would never be found.
constexpr Menu kMenus[] = {
    {IDR_MENU_BROWSER, kBrowserBar},
    {IDR_MENU_EDITOR, kEditorBar},
    {IDR_MENU_TAGS, kTagsBar},
};

} // namespace

// `<Menu>` is spelled out because the compiler cannot deduce it from a plain array, which only
// converts to a span once the type is known. For example, 132 skips the first row and returns the
// address of the second, while 133 matches none and gives nullptr, which callers must check for.
const Menu* findMenu(uint16_t id) {
    return findById<Menu>(kMenus, id);
}

} // namespace res
