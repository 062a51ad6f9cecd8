/*
 * Describes the program's dialogs, docked bars and options pages as constant data: arrays of
 * controls, each tied by kDialogs to a size, a font and a style. Small constexpr helpers build the
 * shapes that recur, so a page's rows differ mainly in id, text and place. A rect is left, top,
 * width and height, counted from the corner of the control's own template. Code elsewhere gets a
 * template by its id through findDialog and has to supply the behaviour, since nothing here reacts
 * to input. Fields that a row leaves out take the defaults declared with DialogControl and
 * DialogTemplate.
 */
#include "resources/Dialogs.h"

#include "resources/FindById.h"
#include "resources/ResourceIds.h"

namespace res {
namespace {

using namespace style;

// The version line is joined at compile time from two adjacent literals, so QV_VERSION has to be a
// string literal. It goes through asWritten and not through the translation macro, because a name
// and a number are the same in every language. The icon ends at 12 + 20 = 32, which leaves 4 above
// the text at 36.
constexpr DialogControl kAboutControls[] = {
    {.id = IDC_ABOUT_ICON,
     .kind = ControlKind::Icon,
     .rect = {12, 12, 20, 20},
     .image = IDI_QUORVANE},
    {.id = IDC_ABOUT_VERSION,
     .kind = ControlKind::Static,
     .text = platform::UserText::asWritten(u"Quorvane v" QV_VERSION),
     .rect = {12, 36, 70, 8},
     .style = WS_VISIBLE | SS_NOPREFIX},
};

// The set form shows both fields, the enter form only the first (the dialog's code decides).
constexpr DialogControl kPasswordControls[] = {
    {.id = IDC_PASSWORD,
     .kind = ControlKind::Edit,
     .rect = {7, 7, 122, 12},
     .style = WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
    {.id = IDC_PASSWORD_CONFIRM,
     .kind = ControlKind::Edit,
     .rect = {7, 23, 122, 12},
     .style = WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
    {.id = IDOK,
     .kind = ControlKind::PushButton,
     .text = QV_TRANSLATE_NOOP("PasswordDialog", "OK"),
     .rect = {18, 41, 48, 14},
     .style = WS_VISIBLE | BS_DEFPUSHBUTTON},
    {.id = IDCANCEL,
     .kind = ControlKind::PushButton,
     .text = QV_TRANSLATE_NOOP("PasswordDialog", "Cancel"),
     .rect = {70, 41, 48, 14}},
};

// The editor's button bar lays its buttons out itself whenever it is sized, all of them at the
// Close button's size; the places here are where they start.
constexpr DialogControl toolbarButton(uint16_t id, platform::UserText text, int16_t x) {
    // Only the left edge varies; top, width and height are the same for the whole bar, so x + 28
    // is where a button ends.
    return {.id = id, .kind = ControlKind::PushButton, .text = text, .rect = {x, 2, 28, 12}};
}

// The three moves stand together and the outer buttons stand apart: Close covers 3 to 31, Prev,
// Home and Next touch each other from 38 to 122, and Tags covers 129 to 157. That leaves gaps of 7
// on both sides of the group and a margin of 3 at each end of the bar, which is 160 wide.
constexpr DialogControl kToolbarControls[] = {
    toolbarButton(IDC_TOOLBAR_CLOSE, QV_TRANSLATE_NOOP("EditorToolbar", "Close"), 3),
    toolbarButton(IDC_TOOLBAR_PREV, QV_TRANSLATE_NOOP("EditorToolbar", "Prev"), 38),
    toolbarButton(IDC_TOOLBAR_HOME, QV_TRANSLATE_NOOP("EditorToolbar", "Home"), 66),
    toolbarButton(IDC_TOOLBAR_NEXT, QV_TRANSLATE_NOOP("EditorToolbar", "Next"), 94),
    toolbarButton(IDC_TOOLBAR_TAGS, QV_TRANSLATE_NOOP("EditorToolbar", "Tags"), 129),
};

// The find bar docked at the bottom of the browser: the text, then Prev, Next and Cancel. The
// case check box is never shown: the search always tells capitals from small letters.
constexpr DialogControl kFindBarControls[] = {
    {.id = IDC_DOCSEARCH_TEXT,
     .kind = ControlKind::Edit,
     .rect = {6, 6, 144, 14},
     .style = WS_VISIBLE | ES_AUTOHSCROLL},
    {.id = IDC_DOCSEARCH_CASE,
     .kind = ControlKind::CheckBox,
     .text = QV_TRANSLATE_NOOP("FindBar", "Case sensitive"),
     .rect = {60, 6, 60, 10},
     .style = 0},
    {.id = IDC_DOCSEARCH_PREV,
     .kind = ControlKind::PushButton,
     .text = QV_TRANSLATE_NOOP("FindBar", "Prev"),
     .rect = {6, 24, 36, 14}},
    {.id = IDC_DOCSEARCH_NEXT,
     .kind = ControlKind::PushButton,
     .text = QV_TRANSLATE_NOOP("FindBar", "Next"),
     .rect = {42, 24, 36, 14}},
    {.id = IDC_DOCSEARCH_CANCEL,
     .kind = ControlKind::PushButton,
     .text = QV_TRANSLATE_NOOP("FindBar", "Cancel"),
     .rect = {114, 24, 36, 14}},
};

// The options pages' controls share three shapes; each page stacks them from the top, one
// label above each edit.
constexpr int16_t kPageMargin = 4;
// Derived by hand from the width in optionsPage: 167 - 2 * 4 = 159. A change to that width or to
// kPageMargin has to be carried over here, or full-width controls no longer end at the right
// margin, 163.
constexpr int16_t kPageInside = 159; // a page's width less both margins

// A line of text 8 high. In the stacked rows the edit starts 10 below the label's top, which
// leaves 2 between them, and the next label follows 28 below the last: 4, 32, 60.
constexpr DialogControl label(platform::UserText text, int16_t x, int16_t y, int16_t cx) {
    // No id is given, so labels all carry the default one and cannot be told apart by it. Text
    // that code has to find needs a control with an id of its own, as desktopNote makes.
    return {.kind = ControlKind::Static, .text = text, .rect = {x, y, cx, 8}};
}

// A field of one line, 12 high. The macro page passes IDC_MACRO1 to IDC_MACRO1 + 4, so those five
// ids have to stay consecutive and unused by other controls.
constexpr DialogControl edit(uint16_t id, int16_t x, int16_t y, int16_t cx) {
    // A style given here replaces the default as a whole and is not added to it, so WS_VISIBLE has
    // to be named again beside ES_AUTOHSCROLL.
    return {.id = id,
            .kind = ControlKind::Edit,
            .rect = {x, y, cx, 12},
            .style = WS_VISIBLE | ES_AUTOHSCROLL};
}

// The box is 10 high, and the pages stack several of them 14 apart, for example at 90, 104, 118
// and 132, which leaves 4 between two boxes.
constexpr DialogControl checkBox(uint16_t id, platform::UserText text, int16_t x, int16_t y,
                                 int16_t cx) {
    return {.id = id, .kind = ControlKind::CheckBox, .text = text, .rect = {x, y, cx, 10}};
}

// The button is 14 high, 2 more than an edit. Beside a field it is therefore placed 1 higher, so
// that their middles agree: a button at 13 and an edit at 14 both have theirs at 20.
constexpr DialogControl pushButton(uint16_t id, platform::UserText text, int16_t x, int16_t y,
                                   int16_t cx) {
    return {.id = id, .kind = ControlKind::PushButton, .text = text, .rect = {x, y, cx, 14}};
}

// A picker's button beside its field, which keeps the rest of the page's width.
constexpr int16_t kBrowseWidth = 46;
// A colour's field covers 4 to 64 and its button 68 to 118, so the gap is 4, as it is beside the
// Browse button.
constexpr int16_t kColourButtonWidth = 50;

// The tabs are the one control the options dialog owns. The pages are templates of their own in
// kDialogs, so a new page needs a row there and not an entry here.
constexpr DialogControl kOptionsControls[] = {
    {.id = IDC_OPTIONS_TABS, .kind = ControlKind::TabControl, .rect = {1, 0, 159, 180}},
};

// The root folder's row shares the inside width between field and button: the edit is 159 - 46 - 4
// = 109 wide and ends at 113, and the button starts at 4 + 159 - 46 = 117 and ends at 163, the
// right margin. Both follow kBrowseWidth, so a longer caption needs that one number changed.
constexpr DialogControl kGeneralControls[] = {
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Memo root folder"), kPageMargin, 4, kPageInside),
    edit(IDC_MEMO_ROOT, kPageMargin, 14, kPageInside - kBrowseWidth - 4),
    pushButton(IDC_MEMO_ROOT_BROWSE, QV_TRANSLATE_NOOP("OptionsDialog", "Browse..."),
               kPageMargin + kPageInside - kBrowseWidth, 13, kBrowseWidth),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "File name pattern"), kPageMargin, 32, kPageInside),
    edit(IDC_FILE_PATTERN, kPageMargin, 42, kPageInside),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Folder name pattern"), kPageMargin, 60, kPageInside),
    edit(IDC_FOLDER_PATTERN, kPageMargin, 70, kPageInside),
    checkBox(IDC_ALWAYS_OPEN_EDITOR, QV_TRANSLATE_NOOP("OptionsDialog", "Always open in Editor"),
             kPageMargin, 90, kPageInside),
    checkBox(IDC_SHOW_PREVIEW, QV_TRANSLATE_NOOP("OptionsDialog", "Show preview in Browser mode"),
             kPageMargin, 104, kPageInside),
    checkBox(IDC_SAVE_WHEN_PREVIEW, QV_TRANSLATE_NOOP("OptionsDialog", "Save when switch preview"),
             kPageMargin, 118, kPageInside),
    checkBox(IDC_OPEN_ON_EXECUTE, QV_TRANSLATE_NOOP("OptionsDialog", "Open last file on execute"),
             kPageMargin, 132, kPageInside),
};

// The group box comes first, so that the edits inside it lie above it.
constexpr DialogControl kMacrosControls[] = {
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Date format"), kPageMargin, 4, kPageInside),
    edit(IDC_MACRO_DATE, kPageMargin, 14, kPageInside),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Time format"), kPageMargin, 32, kPageInside),
    edit(IDC_MACRO_TIME, kPageMargin, 42, kPageInside),
    {.id = IDC_MACRO_GROUP,
     .kind = ControlKind::GroupBox,
     .text = QV_TRANSLATE_NOOP("OptionsDialog", "Macro"),
     .rect = {kPageMargin, 60, kPageInside, 98}},
    edit(IDC_MACRO1, 10, 74, 147),
    edit(IDC_MACRO1 + 1, 10, 90, 147),
    edit(IDC_MACRO1 + 2, 10, 106, 147),
    edit(IDC_MACRO1 + 3, 10, 122, 147),
    edit(IDC_MACRO1 + 4, 10, 138, 147),
};

// Size, Bold and Italic share a row: the edit ends at 44, Bold covers 52 to 102 and Italic 106 to
// 163. The check boxes start at 43, 1 below the edit's top, because they are 2 lower in height and
// so line up with its middle. The two "Choose..." buttons have the same text and are told apart by
// their ids.
constexpr DialogControl kFontsControls[] = {
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Select font"), kPageMargin, 4, kPageInside),
    {.id = IDC_FONT_STYLE, .kind = ControlKind::ComboBox, .rect = {kPageMargin, 14, 100, 12}},
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Size"), kPageMargin, 32, 40),
    edit(IDC_FONT_SIZE, kPageMargin, 42, 40),
    checkBox(IDC_FONT_BOLD, QV_TRANSLATE_NOOP("OptionsDialog", "Bold"), 52, 43, 50),
    checkBox(IDC_FONT_ITALIC, QV_TRANSLATE_NOOP("OptionsDialog", "Italic"), 106, 43, 57),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Background color"), kPageMargin, 60, kPageInside),
    edit(IDC_FONT_BACKGROUND, kPageMargin, 70, 60),
    pushButton(IDC_FONT_BACKGROUND_PICK, QV_TRANSLATE_NOOP("OptionsDialog", "Choose..."), 68, 69,
               kColourButtonWidth),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Text color"), kPageMargin, 88, kPageInside),
    edit(IDC_FONT_TEXT, kPageMargin, 98, 60),
    pushButton(IDC_FONT_TEXT_PICK, QV_TRANSLATE_NOOP("OptionsDialog", "Choose..."), 68, 97,
               kColourButtonWidth),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Font name"), kPageMargin, 116, kPageInside),
    {.id = IDC_FONT_FACE,
     .kind = ControlKind::FontBox,
     .rect = {kPageMargin, 126, kPageInside, 12},
     .style = WS_VISIBLE | ES_AUTOHSCROLL},
};

// Each indent's label sits left of its edit.
constexpr DialogControl kEtcControls[] = {
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Indent space"), kPageMargin, 6, 110),
    edit(IDC_INDENT_HEAD, 118, 4, 45),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Unordered list indent"), kPageMargin, 22, 110),
    edit(IDC_INDENT_GAP, 118, 20, 45),
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Ordered list indent"), kPageMargin, 38, 110),
    edit(IDC_INDENT_NUMBER_GAP, 118, 36, 45),
    checkBox(IDC_AUTO_LIST, QV_TRANSLATE_NOOP("OptionsDialog", "Insert list tag automatically"),
             kPageMargin, 56, kPageInside),
    checkBox(IDC_AUTO_CLOSE_TAG, QV_TRANSLATE_NOOP("OptionsDialog", "Close font tag automatically"),
             kPageMargin, 70, kPageInside),
    checkBox(IDC_CHANGE_ANIMATION,
             QV_TRANSLATE_NOOP("OptionsDialog", "Show animation when document change"), kPageMargin,
             84, kPageInside),
    checkBox(IDC_GLYPH_CACHE, QV_TRANSLATE_NOOP("OptionsDialog", "Optimize font cache"),
             kPageMargin, 98, kPageInside),
    checkBox(IDC_USE_TOP_MENU, QV_TRANSLATE_NOOP("OptionsDialog", "Use top menu"), kPageMargin, 112,
             kPageInside),
};

// The Desktop page: one setting a row, each with a few lines below it saying what it does.
// A check box setting takes the next row:
//     desktopCheckBox(IDC_X, QV_TRANSLATE_NOOP("OptionsDialog", "..."), row),
//     desktopNote(IDC_X, QV_TRANSLATE_NOOP("OptionsDialog", "..."), row),
constexpr int16_t kDesktopRowHeight = 44;
// A check box is 10 high and the language list 12, so the note starts 4 or 2 below its control.
constexpr int16_t kDesktopNoteTop = 14;    // below the row's control
// Three times the 8 that label gives one line. With the 14 above it a row uses 38 of its 44, and
// the other 6 separate it from the next; a longer note needs both this and kDesktopRowHeight
// raised.
constexpr int16_t kDesktopNoteHeight = 24; // three lines

// Rows count from 0: row 0 starts at 4 and row 4 at 4 + 4 * 44 = 180. The last note then ends at
// 180 + 14 + 24 = 218, inside the page's height of 257. A sixth row would end at 262, past that
// height.
constexpr int16_t desktopRowTop(int row) {
    return int16_t(4 + row * kDesktopRowHeight);
}

// The row number alone decides the height on the page, so two settings given the same number would
// lie on top of each other.
constexpr DialogControl desktopCheckBox(uint16_t id, platform::UserText text, int row) {
    return checkBox(id, text, kPageMargin, desktopRowTop(row), kPageInside);
}

// Takes the id of the setting it explains, not one of its own, and the same row number as that
// setting's control, or the text appears under another setting.
constexpr DialogControl desktopNote(uint16_t settingId, platform::UserText text, int row) {
    // The note's id is the setting's plus a fixed offset, so either can be worked out from the
    // other; no other control on the page may use that sum. The casts are needed because the
    // additions yield int, which braces refuse to narrow.
    return {.id = uint16_t(settingId + kDesktopNoteOffset),
            .kind = ControlKind::Static,
            .text = text,
            .rect = {kPageMargin, int16_t(desktopRowTop(row) + kDesktopNoteTop), kPageInside,
                     kDesktopNoteHeight}};
}

// Language is written out because its control is a list and not a check box. The label is 8 high
// and the list 12, so the label starts 2 lower to share its middle; it ends at 54, and the list
// covers 56 to 163. Each row number is written by hand for both the control and its note, so
// moving a setting means changing both.
constexpr DialogControl kDesktopControls[] = {
    label(QV_TRANSLATE_NOOP("OptionsDialog", "Language"), kPageMargin, desktopRowTop(0) + 2, 50),
    {.id = IDC_LANGUAGE, .kind = ControlKind::ComboBox, .rect = {56, desktopRowTop(0), 107, 12}},
    desktopNote(IDC_LANGUAGE,
                QV_TRANSLATE_NOOP("OptionsDialog",
                                  "The language of menus and messages, from the next start on."),
                0),
    desktopCheckBox(IDC_HANDHELD_LOOK, QV_TRANSLATE_NOOP("OptionsDialog", "Handheld look"), 1),
    desktopNote(IDC_HANDHELD_LOOK,
                QV_TRANSLATE_NOOP("OptionsDialog",
                                  "The window as on a handheld: a title strip with ok above, two "
                                  "soft keys below, dialogs over the whole window. From the next "
                                  "start on."),
                1),
    desktopCheckBox(IDC_AUTO_SAVE, QV_TRANSLATE_NOOP("OptionsDialog", "Save notes automatically"),
                    2),
    desktopNote(IDC_AUTO_SAVE,
                QV_TRANSLATE_NOOP("OptionsDialog",
                                  "The open note is saved two seconds after the last change, "
                                  "when you switch to another program and before another note "
                                  "opens or the editor closes."),
                2),
    desktopCheckBox(IDC_WRAP_ANYWHERE,
                    QV_TRANSLATE_NOOP("OptionsDialog", "Break lines at any character"), 3),
    desktopNote(IDC_WRAP_ANYWHERE,
                QV_TRANSLATE_NOOP("OptionsDialog",
                                  "On: a line breaks at the first character that does not fit, "
                                  "inside words too. Off: lines break between words."),
                3),
    desktopCheckBox(IDC_STRONG_ENCRYPTION,
                    QV_TRANSLATE_NOOP("OptionsDialog", "Encrypt in the strong format"), 4),
    desktopNote(IDC_STRONG_ENCRYPTION,
                QV_TRANSLATE_NOOP("OptionsDialog",
                                  "On: a copied note withstands password guessing and a changed "
                                  "one is told. Off: the seed format, which every reader of "
                                  "these notes opens."),
                4),
};

// An options page: a child of the options dialog, placed by the dialog's code.
constexpr DialogTemplate optionsPage(uint16_t id, std::span<const DialogControl> controls) {
    // Gives the pages one size, font and style, so that they can take each other's place under the
    // tabs. The template holds a span and not a copy: the controls passed in have to outlive it,
    // as the arrays at namespace scope do.
    return {.id = id,
            .width = 167,
            .height = 257,
            .fontFace = u"Tahoma",
            .fontPoints = 8,
            .style = WS_CHILD,
            .controls = controls};
}

// Every template that code asks for by id needs a row here, with an id no other row has. WS_CHILD
// marks those that live inside another window: the find bar, the editor's button bar and, through
// optionsPage, the options pages. About, Password and Options leave the style at its default. Only
// About and Password bring a caption.
constexpr DialogTemplate kDialogs[] = {
    {.id = IDD_ABOUTBOX,
     .caption = QV_TRANSLATE_NOOP("AboutDialog", "About Quorvane"),
     .width = 156,
     .height = 129,
     .fontFace = u"Tahoma",
     .fontPoints = 9,
     .controls = kAboutControls},
    {.id = IDD_PASSWORD,
     .caption = QV_TRANSLATE_NOOP("PasswordDialog", "Password"),
     .width = 136,
     .height = 62,
     .fontFace = u"MS Shell Dlg",
     .fontPoints = 8,
     .controls = kPasswordControls},
    {.id = IDD_FINDBAR,
     .width = 158,
     .height = 43,
     .fontFace = u"Tahoma",
     .fontPoints = 8,
     .style = WS_CHILD,
     .controls = kFindBarControls},
    {.id = IDD_OPTIONS,
     .width = 160,
     .height = 298,
     .fontFace = u"Tahoma",
     .fontPoints = 8,
     .controls = kOptionsControls},
    optionsPage(IDD_OPTIONS_MACROS, kMacrosControls),
    optionsPage(IDD_OPTIONS_GENERAL, kGeneralControls),
    optionsPage(IDD_OPTIONS_FONTS, kFontsControls),
    optionsPage(IDD_OPTIONS_ETC, kEtcControls),
    optionsPage(IDD_OPTIONS_DESKTOP, kDesktopControls),
    {.id = IDD_EDITOR_TOOLBAR,
     .width = 160,
     .height = 16,
     .fontFace = u"Tahoma",
     .fontPoints = 8,
     .style = WS_CHILD,
     .controls = kToolbarControls},
};

} // namespace

// kDialogs is private to this file, so this is the way in for other code: a dialog whose controls
// are written but which has no row in that table cannot be found.
const DialogTemplate* findDialog(uint16_t id) {
    return findById<DialogTemplate>(kDialogs, id);
}

} // namespace res
