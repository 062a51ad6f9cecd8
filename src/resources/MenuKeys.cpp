#include "resources/MenuKeys.h"

#include "resources/ResourceIds.h"

#include <QString>

#include <algorithm>

namespace res {
namespace {

using Standard = QKeySequence::StandardKey;

// The desktop's own key wherever it has a standard action for the command; the others stay
// clear of the keys a text field acts on (the keys that type, the arrows, Home, End, Backspace
// and Delete, alone or with Shift or Ctrl). One table for both modes: the two menu bars never
// show at once, so a key may mean one thing in the browser and another in the editor.
constexpr MenuKey kMenuKeys[] = {
    // Menu 102, the browser.
    {BROWSER_NEWFOLDER, "Ctrl+Shift+N"},
    {BROWSER_NEWFILE, "Ctrl+N", Standard::New},
    {BROWSER_QUICKNEWFILE, "Ctrl+Alt+N"},
    {BROWSER_OPENFILE, "Ctrl+O", Standard::Open},
    {BROWSER_OPENFILEEDITOR, "Ctrl+E"},
    {BROWSER_FIND_FIND, "Ctrl+F", Standard::Find},
    {BROWSER_FIND_NEXT, "F3", Standard::FindNext},
    {BROWSER_FIND_PREV, "Shift+F3", Standard::FindPrevious},
    {BROWSER_FIND_ALL, "Ctrl+Shift+F"},
    {BROWSER_GOTO_NOTE, "Ctrl+J"},
    {BROWSER_EDIT_COPY, "Ctrl+C", Standard::Copy},
    {BROWSER_EDIT_CUT, "Ctrl+X", Standard::Cut},
    {BROWSER_EDIT_PASTE, "Ctrl+V", Standard::Paste},
    // Only in the tree: Delete in the preview or on a button must not delete the selected note.
    // Neither Delete takes the desktop's other delete keys (Ctrl+D on some desktops), which
    // delete a character in a text field and stay the field's.
    {BROWSER_EDIT_DELETE, "Del", Standard::UnknownKey, IDC_FOLDERTREE},
    {BROWSER_EDIT_RENAME, "F2"},
    {BROWSER_EDIT_REFRESH, "F5", Standard::Refresh},
    {BROWSER_OPTION, "Ctrl+,", Standard::Preferences},
    {IDM_MAIN_ABOUT, "F1"}, // the program's only help; in both menus
    {BROWSER_EXIT, "Ctrl+Q", Standard::Quit},

    // Menu 132, the editor. The edit box keeps Delete for itself; its Ctrl+Z, Ctrl+X, Ctrl+C,
    // Ctrl+V and Ctrl+A run the commands below.
    {EDITOR_SMART, "Ctrl+E"},
    {EDITOR_FILE_SAVE, "Ctrl+S", Standard::Save},
    {EDITOR_FILE_CLOSE, "Ctrl+W", Standard::Close},
    {EDITOR_FILE_SAVECLOSE, "Ctrl+Return; Ctrl+Enter"}, // what the "ok" button does
    {EDITOR_FILE_ENCRYPT, "Ctrl+Shift+E"},
    {EDITOR_FILE_DECRYPT, "Ctrl+Shift+D"},
    {EDITOR_FILE_EXPORTPDF, "Ctrl+P", Standard::Print}, // the desktop's key for paper or PDF
    {EDITOR_FILE_HOMEDOC, "Alt+Home"},
    {EDITOR_FILE_PREVDOC, "Alt+Left", Standard::Back},
    {EDITOR_FILE_NEXTDOC, "Alt+Right", Standard::Forward},
    {EDITOR_EDIT_UNDO, "Ctrl+Z", Standard::Undo},
    {EDITOR_EDIT_CUT, "Ctrl+X", Standard::Cut},
    {EDITOR_EDIT_COPY, "Ctrl+C", Standard::Copy},
    {EDITOR_EDIT_PASTE, "Ctrl+V", Standard::Paste},
    {EDITOR_EDIT_DELETE, "Del"},
    {EDITOR_EDIT_SELECTALL, "Ctrl+A", Standard::SelectAll},
    {EDITOR_EDIT_INSERTDATE, "Alt+Shift+D"},
    {EDITOR_EDIT_INSERTTIME, "Alt+Shift+T"},
    {EDITOR_EDIT_INSERTMACRO1, "Alt+1"},
    {EDITOR_EDIT_INSERTMACRO2, "Alt+2"},
    {EDITOR_EDIT_INSERTMACRO3, "Alt+3"},
    {EDITOR_EDIT_INSERTMACRO4, "Alt+4"},
    {EDITOR_EDIT_INSERTMACRO5, "Alt+5"},
    {EDITOR_EDIT_SAVEMACRO1, "Ctrl+Alt+1"},
    {EDITOR_EDIT_SAVEMACRO2, "Ctrl+Alt+2"},
    {EDITOR_EDIT_SAVEMACRO3, "Ctrl+Alt+3"},
    {EDITOR_EDIT_SAVEMACRO4, "Ctrl+Alt+4"},
    {EDITOR_EDIT_SAVEMACRO5, "Ctrl+Alt+5"},
    {EDITOR_FIND_FIND, "Ctrl+F", Standard::Find},
    {EDITOR_FIND_NEXT, "F3", Standard::FindNext},
    {EDITOR_FIND_PREV, "Shift+F3", Standard::FindPrevious},
    {EDITOR_FIND_LINKSHERE, "Ctrl+Shift+B"},
    {EDITOR_FIND_ALL, "Ctrl+Shift+F"},
    {EDITOR_GOTO_NOTE, "Ctrl+J"},
    {EDITOR_OPTION, "Ctrl+,", Standard::Preferences},
    {EDITOR_EXIT, "Ctrl+Q", Standard::Quit},

    // Menu 157, the Tags menu: bulleted list levels on the brackets, numbered ones with Alt.
    {EDITOR_TAGS_HEADING1, "Ctrl+1"},
    {EDITOR_TAGS_HEADING2, "Ctrl+2"},
    {EDITOR_TAGS_HEADING3, "Ctrl+3"},
    {EDITOR_TAGS_HEADING4, "Ctrl+4"},
    {EDITOR_TAGS_HEADING5, "Ctrl+5"},
    {EDITOR_TAGS_ORDERED_INDENT, "Ctrl+Alt+]"},
    {EDITOR_TAGS_ORDERED_OUTDENT, "Ctrl+Alt+["},
    {EDITOR_TAGS_UNORDERED_INDENT, "Ctrl+]"},
    {EDITOR_TAGS_UNORDERED_OUTDENT, "Ctrl+["},
    {EDITOR_TAGS_BOLD, "Ctrl+B", Standard::Bold},
    {EDITOR_TAGS_ITALIC, "Ctrl+I", Standard::Italic},
    {EDITOR_TAGS_UNDERLINE, "Ctrl+U", Standard::Underline},
    {EDITOR_TAGS_STRIKE, "Ctrl+Shift+X"},
    {EDITOR_TAGS_HYPERLINK, "Ctrl+K"},
};

} // namespace

std::span<const MenuKey> menuKeys() {
    return kMenuKeys;
}

const MenuKey* findMenuKey(uint16_t command) {
    const auto* row =
        std::find_if(std::begin(kMenuKeys), std::end(kMenuKeys),
                     [command](const MenuKey& key) { return key.command == command; });
    return row == std::end(kMenuKeys) ? nullptr : row;
}

QList<QKeySequence> loadShortcuts(uint16_t command) {
    const MenuKey* row = findMenuKey(command);
    if (!row)
        return {};
    QList<QKeySequence> keys = QKeySequence::listFromString(
        QString::fromLatin1(row->keys.data(), qsizetype(row->keys.size())),
        QKeySequence::PortableText);
    if (row->standard != QKeySequence::UnknownKey) {
        for (const QKeySequence& key : QKeySequence::keyBindings(row->standard)) {
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

} // namespace res
