/*
 * Describes the menus as constant trees and finds one by its number. Every table is an array of
 * items; a pop-up item holds a view of another table, so the inner tables are defined first and
 * the bars last. findMenu returns the row of kMenus whose bar is the root of such a tree. A
 * command item carries only its text, id and starting state: its keys are looked up by the same id
 * in MenuKeys.cpp, where a new command needs a row too, or loadShortcuts finds no keys for it.
 */
#include "resources/Menus.h"

#include "resources/FindById.h"
#include "resources/ResourceIds.h"

namespace res {
namespace {

// Items start enabled unless the third argument says otherwise.
constexpr MenuItem command(std::u16string_view text, uint16_t id, bool grayed = false) {
    // The closing empty braces are the sub-items, which a command doesn't have.
    return {MenuItem::Kind::Command, text, id, grayed, {}};
}

// Keeps a view of items, not a copy, so the table passed in must outlive the menu; the constexpr
// tables here do.
constexpr MenuItem popup(std::u16string_view text, std::span<const MenuItem> items) {
    // A pop-up has no command of its own, hence id 0. Code that looks items up by id must not take
    // that 0 for a command.
    return {MenuItem::Kind::Popup, text, 0, false, items};
}

// One value copied into each table that needs a dividing line.
constexpr MenuItem kSeparator = MenuItem::separator();
// Gives the bare bool argument of command() a readable name in the tables.
constexpr bool kGrayed = true;

// Menu 102: the browser mode's soft keys "File" and "Menu".
constexpr MenuItem kBrowserFile[] = {
    command(u"New folder", BROWSER_NEWFOLDER),
    command(u"New file", BROWSER_NEWFILE),
    command(u"Quick new file", BROWSER_QUICKNEWFILE),
    command(u"Open file in Viewer", BROWSER_OPENFILE),
    command(u"Open file in Editor", BROWSER_OPENFILEEDITOR),
};
// The editor has the same three entries under ids of its own, so the same key, such as F3, sends a
// different command in each mode.
constexpr MenuItem kBrowserFind[] = {
    command(u"Find", BROWSER_FIND_FIND),
    command(u"Find next", BROWSER_FIND_NEXT),
    command(u"Find prev", BROWSER_FIND_PREV),
};
// Copy, Cut and Paste start out grayed. Items run left to right, then down, so the separator falls
// between Rename and Refresh.
constexpr MenuItem kBrowserEdit[] = {
    command(u"Copy", BROWSER_EDIT_COPY, kGrayed),   command(u"Cut", BROWSER_EDIT_CUT, kGrayed),
    command(u"Paste", BROWSER_EDIT_PASTE, kGrayed), command(u"Delete", BROWSER_EDIT_DELETE),
    command(u"Rename", BROWSER_EDIT_RENAME),        kSeparator,
    command(u"Refresh", BROWSER_EDIT_REFRESH),
};
// About has the same id here and in the editor's menu, so its single key row serves both; Option
// and Exit have an id for each mode.
constexpr MenuItem kBrowserMenu[] = {
    popup(u"Find", kBrowserFind),       popup(u"Edit", kBrowserEdit),
    command(u"Option", BROWSER_OPTION), command(u"About", IDM_MAIN_ABOUT),
    command(u"Exit", BROWSER_EXIT),
};
// The root of the tree: its entries are the top level, and everything else hangs below them.
constexpr MenuItem kBrowserBar[] = {
    popup(u"File", kBrowserFile),
    popup(u"Menu", kBrowserMenu),
};

// Menu 132: the editor mode's soft keys "Smart" (a command) and "Menu".
constexpr MenuItem kEditorFile[] = {
    command(u"Save", EDITOR_FILE_SAVE),
    command(u"Close", EDITOR_FILE_CLOSE),
    command(u"Save && Close", EDITOR_FILE_SAVECLOSE),
    kSeparator,
    command(u"Encrypt", EDITOR_FILE_ENCRYPT),
    command(u"Decrypt", EDITOR_FILE_DECRYPT),
    kSeparator,
    command(u"Home document", EDITOR_FILE_HOMEDOC),
    command(u"Prev document", EDITOR_FILE_PREVDOC),
    command(u"Next document", EDITOR_FILE_NEXTDOC),
    kSeparator,
    command(u"Export as PDF", EDITOR_FILE_EXPORTPDF),
};
// Each slot pairs with an "Insert macro" item of the same number: slot 1 is saved with Ctrl+Alt+1
// and inserted with Alt+1.
constexpr MenuItem kEditorSaveMacro[] = {
    command(u"Save macro 1", EDITOR_EDIT_SAVEMACRO1),
    command(u"Save macro 2", EDITOR_EDIT_SAVEMACRO2),
    command(u"Save macro 3", EDITOR_EDIT_SAVEMACRO3),
    command(u"Save macro 4", EDITOR_EDIT_SAVEMACRO4),
    command(u"Save macro 5", EDITOR_EDIT_SAVEMACRO5),
};
// Holds the deepest nesting of the editor's menu: Menu, Edit, Save macro, then the five slots.
// Code that walks the tables must therefore follow pop-ups to any depth, not just one level.
constexpr MenuItem kEditorEdit[] = {
    command(u"Undo", EDITOR_EDIT_UNDO),
    command(u"Cut", EDITOR_EDIT_CUT),
    command(u"Copy", EDITOR_EDIT_COPY),
    command(u"Paste", EDITOR_EDIT_PASTE),
    command(u"Delete", EDITOR_EDIT_DELETE),
    kSeparator,
    command(u"Select all", EDITOR_EDIT_SELECTALL),
    kSeparator,
    command(u"Insert Date", EDITOR_EDIT_INSERTDATE),
    command(u"Insert Time", EDITOR_EDIT_INSERTTIME),
    kSeparator,
    command(u"Insert macro 1", EDITOR_EDIT_INSERTMACRO1),
    command(u"Insert macro 2", EDITOR_EDIT_INSERTMACRO2),
    command(u"Insert macro 3", EDITOR_EDIT_INSERTMACRO3),
    command(u"Insert macro 4", EDITOR_EDIT_INSERTMACRO4),
    command(u"Insert macro 5", EDITOR_EDIT_INSERTMACRO5),
    kSeparator,
    popup(u"Save macro", kEditorSaveMacro),
};
// The last entry has no counterpart in the browser's Find menu.
constexpr MenuItem kEditorFind[] = {
    command(u"Find", EDITOR_FIND_FIND),
    command(u"Find next", EDITOR_FIND_NEXT),
    command(u"Find prev", EDITOR_FIND_PREV),
    kSeparator,
    command(u"What links here", EDITOR_FIND_LINKSHERE),
};
// About comes before Option here, the other way round from the browser's menu.
constexpr MenuItem kEditorMenu[] = {
    popup(u"File", kEditorFile),       popup(u"Edit", kEditorEdit),
    popup(u"Find", kEditorFind),       kSeparator,
    command(u"About", IDM_MAIN_ABOUT), command(u"Option", EDITOR_OPTION),
    command(u"Exit", EDITOR_EXIT),
};
// "Smart" is a command right on the bar, so code that builds a bar must accept commands at the top
// level as well as pop-ups.
constexpr MenuItem kEditorBar[] = {
    command(u"Smart", EDITOR_SMART),
    popup(u"Menu", kEditorMenu),
};

// Menu 157: the editor's Tags menu, opened from the toolbar; one pop-up, "Top Menu".
constexpr MenuItem kTagsHeading[] = {
    command(u"Heading 1", EDITOR_TAGS_HEADING1), command(u"Heading 2", EDITOR_TAGS_HEADING2),
    command(u"Heading 3", EDITOR_TAGS_HEADING3), command(u"Heading 4", EDITOR_TAGS_HEADING4),
    command(u"Heading 5", EDITOR_TAGS_HEADING5),
};
// Only the headings have a pop-up of their own; the other tags are commands at this level.
constexpr MenuItem kTagsTopMenu[] = {
    popup(u"Heading", kTagsHeading),
    kSeparator,
    command(u"Ordered indent", EDITOR_TAGS_ORDERED_INDENT),
    command(u"Ordered outdent", EDITOR_TAGS_ORDERED_OUTDENT),
    command(u"Unordered indent", EDITOR_TAGS_UNORDERED_INDENT),
    command(u"Unordered outdent", EDITOR_TAGS_UNORDERED_OUTDENT),
    kSeparator,
    command(u"Bold", EDITOR_TAGS_BOLD),
    command(u"Italic", EDITOR_TAGS_ITALIC),
    command(u"Underline", EDITOR_TAGS_UNDERLINE),
    command(u"Strike", EDITOR_TAGS_STRIKE),
    kSeparator,
    command(u"Hyperlink", EDITOR_TAGS_HYPERLINK),
};
// The bar has a single entry, so the tags themselves start one level further down.
constexpr MenuItem kTagsBar[] = {
    popup(u"Top Menu", kTagsTopMenu),
};

// Ids must be unique, since the search stops at the first match.
constexpr Menu kMenus[] = {
    {IDR_MENU_BROWSER, kBrowserBar},
    {IDR_MENU_EDITOR, kEditorBar},
    {IDR_MENU_TAGS, kTagsBar},
};

} // namespace

// Returns nullptr for an unknown number; otherwise the pointer leads into constant data and stays
// valid for the whole run.
const Menu* findMenu(uint16_t id) {
    // As in findDialog, the element type must be named for the array to convert to a span.
    return findById<Menu>(kMenus, id);
}

} // namespace res
