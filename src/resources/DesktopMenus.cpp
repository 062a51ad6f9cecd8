/*
 * Keeps, as constant tables, what the desktop menu bar changes about the tables' menus, and
 * answers lookups on them. Pop-ups are matched by their English source text through findPopup,
 * which desktopMenuOf and desktopPopupTitle both use; commands are matched by number in
 * findDesktopItem. A pop-up or command without a row is no error: the lookups then give nullopt,
 * the pop-up's own text or nullptr, and the caller keeps what the menu table says. Nothing here
 * changes at run time, so calls can come in any order and the pointers and span handed out stay
 * good for the whole run.
 */
#include "resources/DesktopMenus.h"

#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace res {
namespace {

using Menu = DesktopMenu;

// Indexed by the value of DesktopMenu, so the order has to follow the enum: Search is 4 and finds
// "&Search". A title too many does not compile, but one too few leaves an empty title at the end
// without a word from the compiler. The letters after "&" differ from each other, which keeps each
// Alt letter to one menu.
constexpr std::array<platform::UserText, kDesktopMenuCount> kTitles = {
    QV_TRANSLATE_NOOP("DesktopMenus", "&File"),   QV_TRANSLATE_NOOP("DesktopMenus", "&Edit"),
    QV_TRANSLATE_NOOP("DesktopMenus", "&View"),   QV_TRANSLATE_NOOP("DesktopMenus", "&Go"),
    QV_TRANSLATE_NOOP("DesktopMenus", "&Search"), QV_TRANSLATE_NOOP("DesktopMenus", "&Tools"),
    QV_TRANSLATE_NOOP("DesktopMenus", "&Help"),
};

// The tables' pop-ups by the English they are written in.
struct PopupPlace {
    // Must equal the source text in the menu table letter for letter, capitals included.
    std::u16string_view name;
    // nullopt keeps the pop-up a submenu; its row is then there for the title.
    std::optional<Menu> menu;
    // Empty means that the pop-up keeps its own text.
    platform::UserText title = {};
};

// A pop-up renamed in the menu tables has to be renamed here too. Otherwise its row no longer
// matches, and it is treated like any pop-up without a row.
const PopupPlace kPopups[] = {
    {u"File", Menu::File},
    {u"Edit", Menu::Edit},
    {u"Find", Menu::Search},
    {u"Save macro", std::nullopt, QV_TRANSLATE_NOOP("DesktopMenus", "Save as macro")},
};

// For a command that stays where the table puts it and changes its wording alone; separator and
// tick keep their defaults of false.
constexpr DesktopItem item(uint16_t command, platform::UserText text) {
    return {command, text, std::nullopt};
}
// For a command that goes to another menu. It cannot set checkable, which is why the row of
// EDITOR_SMART is written out in braces.
constexpr DesktopItem moved(uint16_t command, platform::UserText text, Menu menu,
                            bool separatorBefore = false) {
    return {command, text, menu, separatorBefore};
}

// A dialog's command ends in "...". Options sits at the end of Edit and Quit at the end of File,
// as on every desktop; the history's moves make the Go menu, as in a web browser, and Go to note
// joins them; Refresh is a view of the disk; Smart is the rendered view, ticked while it is
// shown.
constexpr DesktopItem kItems[] = {
    // Menu 102, the browser.
    item(BROWSER_NEWFOLDER, QV_TRANSLATE_NOOP("DesktopMenus", "New folder")),
    item(BROWSER_NEWFILE, QV_TRANSLATE_NOOP("DesktopMenus", "New note")),
    item(BROWSER_QUICKNEWFILE, QV_TRANSLATE_NOOP("DesktopMenus", "Quick new note")),
    item(BROWSER_OPENFILE, QV_TRANSLATE_NOOP("DesktopMenus", "Open")),
    item(BROWSER_OPENFILEEDITOR, QV_TRANSLATE_NOOP("DesktopMenus", "Open as text")),
    item(BROWSER_FIND_FIND, QV_TRANSLATE_NOOP("DesktopMenus", "Find...")),
    item(BROWSER_FIND_NEXT, QV_TRANSLATE_NOOP("DesktopMenus", "Find next")),
    item(BROWSER_FIND_PREV, QV_TRANSLATE_NOOP("DesktopMenus", "Find previous")),
    item(BROWSER_EDIT_COPY, QV_TRANSLATE_NOOP("DesktopMenus", "Copy")),
    item(BROWSER_EDIT_CUT, QV_TRANSLATE_NOOP("DesktopMenus", "Cut")),
    item(BROWSER_EDIT_PASTE, QV_TRANSLATE_NOOP("DesktopMenus", "Paste")),
    item(BROWSER_EDIT_DELETE, QV_TRANSLATE_NOOP("DesktopMenus", "Delete")),
    item(BROWSER_EDIT_RENAME, QV_TRANSLATE_NOOP("DesktopMenus", "Rename")),
    moved(BROWSER_EDIT_REFRESH, QV_TRANSLATE_NOOP("DesktopMenus", "Refresh"), Menu::View),
    {BROWSER_GOTO_NOTE, {}, Menu::Go},
    moved(BROWSER_OPTION, QV_TRANSLATE_NOOP("DesktopMenus", "Options..."), Menu::Edit, true),
    moved(BROWSER_EXIT, QV_TRANSLATE_NOOP("DesktopMenus", "Quit"), Menu::File, true),
    moved(IDM_MAIN_ABOUT, QV_TRANSLATE_NOOP("DesktopMenus", "About Quorvane"), Menu::Help),

    // Menu 132, the editor.
    {EDITOR_SMART, QV_TRANSLATE_NOOP("DesktopMenus", "Rendered view"), Menu::View, false, true},
    item(EDITOR_FILE_SAVE, QV_TRANSLATE_NOOP("DesktopMenus", "Save")),
    item(EDITOR_FILE_CLOSE, QV_TRANSLATE_NOOP("DesktopMenus", "Close")),
    item(EDITOR_FILE_SAVECLOSE, QV_TRANSLATE_NOOP("DesktopMenus", "Save && Close")),
    item(EDITOR_FILE_ENCRYPT, QV_TRANSLATE_NOOP("DesktopMenus", "Encrypt...")),
    item(EDITOR_FILE_DECRYPT, QV_TRANSLATE_NOOP("DesktopMenus", "Decrypt...")),
    item(EDITOR_FILE_EXPORTPDF, QV_TRANSLATE_NOOP("DesktopMenus", "Export as PDF...")),
    moved(EDITOR_FILE_PREVDOC, QV_TRANSLATE_NOOP("DesktopMenus", "Back"), Menu::Go),
    moved(EDITOR_FILE_NEXTDOC, QV_TRANSLATE_NOOP("DesktopMenus", "Forward"), Menu::Go),
    moved(EDITOR_FILE_HOMEDOC, QV_TRANSLATE_NOOP("DesktopMenus", "First note"), Menu::Go),
    {EDITOR_GOTO_NOTE, {}, Menu::Go, true},
    item(EDITOR_EDIT_UNDO, QV_TRANSLATE_NOOP("DesktopMenus", "Undo")),
    item(EDITOR_EDIT_CUT, QV_TRANSLATE_NOOP("DesktopMenus", "Cut")),
    item(EDITOR_EDIT_COPY, QV_TRANSLATE_NOOP("DesktopMenus", "Copy")),
    item(EDITOR_EDIT_PASTE, QV_TRANSLATE_NOOP("DesktopMenus", "Paste")),
    item(EDITOR_EDIT_DELETE, QV_TRANSLATE_NOOP("DesktopMenus", "Delete")),
    item(EDITOR_EDIT_SELECTALL, QV_TRANSLATE_NOOP("DesktopMenus", "Select all")),
    item(EDITOR_EDIT_INSERTDATE, QV_TRANSLATE_NOOP("DesktopMenus", "Insert date")),
    item(EDITOR_EDIT_INSERTTIME, QV_TRANSLATE_NOOP("DesktopMenus", "Insert time")),
    item(EDITOR_EDIT_INSERTMACRO1, QV_TRANSLATE_NOOP("DesktopMenus", "Insert macro 1")),
    item(EDITOR_EDIT_INSERTMACRO2, QV_TRANSLATE_NOOP("DesktopMenus", "Insert macro 2")),
    item(EDITOR_EDIT_INSERTMACRO3, QV_TRANSLATE_NOOP("DesktopMenus", "Insert macro 3")),
    item(EDITOR_EDIT_INSERTMACRO4, QV_TRANSLATE_NOOP("DesktopMenus", "Insert macro 4")),
    item(EDITOR_EDIT_INSERTMACRO5, QV_TRANSLATE_NOOP("DesktopMenus", "Insert macro 5")),
    item(EDITOR_EDIT_SAVEMACRO1, QV_TRANSLATE_NOOP("DesktopMenus", "Macro 1")),
    item(EDITOR_EDIT_SAVEMACRO2, QV_TRANSLATE_NOOP("DesktopMenus", "Macro 2")),
    item(EDITOR_EDIT_SAVEMACRO3, QV_TRANSLATE_NOOP("DesktopMenus", "Macro 3")),
    item(EDITOR_EDIT_SAVEMACRO4, QV_TRANSLATE_NOOP("DesktopMenus", "Macro 4")),
    item(EDITOR_EDIT_SAVEMACRO5, QV_TRANSLATE_NOOP("DesktopMenus", "Macro 5")),
    item(EDITOR_FIND_FIND, QV_TRANSLATE_NOOP("DesktopMenus", "Find...")),
    item(EDITOR_FIND_NEXT, QV_TRANSLATE_NOOP("DesktopMenus", "Find next")),
    item(EDITOR_FIND_PREV, QV_TRANSLATE_NOOP("DesktopMenus", "Find previous")),
    item(EDITOR_FIND_LINKSHERE, QV_TRANSLATE_NOOP("DesktopMenus", "What links here...")),
    moved(EDITOR_OPTION, QV_TRANSLATE_NOOP("DesktopMenus", "Options..."), Menu::Edit, true),
    moved(EDITOR_EXIT, QV_TRANSLATE_NOOP("DesktopMenus", "Quit"), Menu::File, true),
};

// Compares with text.source, the English text, and not with a translation, so the match does not
// depend on the user's language. Returns nullptr when no row has the name.
const PopupPlace* findPopup(const MenuItem& popup) {
    const auto* place =
        std::find_if(std::begin(kPopups), std::end(kPopups),
                     [&popup](const PopupPlace& p) { return p.name == popup.text.source; });
    return place == std::end(kPopups) ? nullptr : place;
}

} // namespace

// The menu must be one of the enumerators: the array is indexed without a range check.
platform::UserText desktopMenuTitle(DesktopMenu menu) {
    return kTitles[size_t(menu)];
}

// "Find" gives Search. "Save macro" has a row but no menu, and a name without a row finds nothing;
// both give nullopt, so a caller cannot tell the two apart here.
std::optional<DesktopMenu> desktopMenuOf(const MenuItem& popup) {
    const PopupPlace* place = findPopup(popup);
    return place ? place->menu : std::nullopt;
}

platform::UserText desktopPopupTitle(const MenuItem& popup) {
    const PopupPlace* place = findPopup(popup);
    // Both tests are needed: a name without a row has no place to read from, and the rows of
    // "File", "Edit" and "Find" exist with an empty title. "Save macro" becomes "Save as macro",
    // while "Find" stays as it is.
    return place && !place->title.empty() ? place->title : popup.text;
}

// Takes the first row with the command. A second row for the same command would never be found
// here, though desktopItems would still list it, so a command should have one row.
const DesktopItem* findDesktopItem(uint16_t command) {
    const auto* row =
        std::find_if(std::begin(kItems), std::end(kItems),
                     [command](const DesktopItem& item) { return item.command == command; });
    return row == std::end(kItems) ? nullptr : row;
}

// The rows in the order written, which counts for the moved ones: in the editor's Go menu Back,
// Forward and First note come before Go to note, whose row also asks for a separator. Moving a row
// in kItems can therefore move its item on screen.
std::span<const DesktopItem> desktopItems() {
    return kItems;
}

} // namespace res
