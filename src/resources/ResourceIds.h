#pragma once

#include <cstdint>

// Every resource number, command id, control id, timer id and private message number of the
// program, by name. Menus, dialogs, strings, the icon and the pictures are looked up by these
// numbers in src/resources.
namespace res {

// Menus: the browser's and the editor's soft-key bars, and the editor's Tags pop-up.
inline constexpr uint16_t IDR_MENU_BROWSER = 102;
inline constexpr uint16_t IDR_MENU_EDITOR = 132;
inline constexpr uint16_t IDR_MENU_TAGS = 157;

// Dialog templates.
inline constexpr uint16_t IDD_ABOUTBOX = 105;
inline constexpr uint16_t IDD_OPTIONS = 143;
inline constexpr uint16_t IDD_FINDBAR = 144;
inline constexpr uint16_t IDD_PASSWORD = 150;
inline constexpr uint16_t IDD_OPTIONS_MACROS = 152;
inline constexpr uint16_t IDD_OPTIONS_GENERAL = 153;
inline constexpr uint16_t IDD_OPTIONS_FONTS = 154;
inline constexpr uint16_t IDD_OPTIONS_ETC = 155;
inline constexpr uint16_t IDD_EDITOR_TOOLBAR = 156;
inline constexpr uint16_t IDD_OPTIONS_DESKTOP = 158;

// Pictures: the program icon, and the folder and note pictures of the folder tree.
inline constexpr uint16_t IDI_QUORVANE = 149;
inline constexpr uint16_t IDB_FOLDER = 135;
inline constexpr uint16_t IDB_NOTE = 140;

// Strings.
inline constexpr uint16_t IDS_APP_TITLE = 1;
inline constexpr uint16_t IDS_WINDOW_CLASS = 2;

// Private messages of the main window; here they are the calls onOpenFile and onCloseFile.
inline constexpr uint16_t WM_OPENFILE = 1026;  // WM_USER + 2
inline constexpr uint16_t WM_CLOSEFILE = 1027; // WM_USER + 3
// Private messages of a viewer that start the note-change animation; here they are the calls
// MemoViewer::slideInFromLeft and slideInFromRight.
inline constexpr uint16_t WM_SLIDE_FROM_LEFT = 1028;
inline constexpr uint16_t WM_SLIDE_FROM_RIGHT = 1029;

// Timers of the viewer: drag scrolling, coasting and the long press; the two animation
// directions.
inline constexpr uint16_t IDT_SCROLL = 506;
inline constexpr uint16_t IDT_SLIDE_FROM_LEFT = 1025;
inline constexpr uint16_t IDT_SLIDE_FROM_RIGHT = 1026;

// The title bar's ok button, and a dialog's OK and Cancel.
inline constexpr uint16_t IDOK = 1;
inline constexpr uint16_t IDCANCEL = 2;

// Commands the main window takes itself.
inline constexpr uint16_t IDM_MAIN_CLOSE = 40000;
inline constexpr uint16_t IDM_MAIN_ABOUT = 40002;

// Commands of menu 102 (browser mode).
inline constexpr uint16_t BROWSER_NEWFOLDER = 32867;
inline constexpr uint16_t BROWSER_NEWFILE = 32863;
inline constexpr uint16_t BROWSER_QUICKNEWFILE = 32910;
inline constexpr uint16_t BROWSER_OPENFILE = 32864;
inline constexpr uint16_t BROWSER_OPENFILEEDITOR = 32915;
inline constexpr uint16_t BROWSER_FIND_FIND = 32871;
inline constexpr uint16_t BROWSER_FIND_NEXT = 32872;
inline constexpr uint16_t BROWSER_FIND_PREV = 32873;
inline constexpr uint16_t BROWSER_EDIT_COPY = 32883;
inline constexpr uint16_t BROWSER_EDIT_CUT = 32884;
inline constexpr uint16_t BROWSER_EDIT_PASTE = 32885;
inline constexpr uint16_t BROWSER_EDIT_DELETE = 32886;
inline constexpr uint16_t BROWSER_EDIT_RENAME = 32887;
inline constexpr uint16_t BROWSER_EDIT_REFRESH = 32908;
inline constexpr uint16_t BROWSER_OPTION = 32874;
inline constexpr uint16_t BROWSER_EXIT = 32876;

// Commands of menu 132 (editor mode).
inline constexpr uint16_t EDITOR_SMART = 32891;
inline constexpr uint16_t EDITOR_FILE_SAVE = 32827;
inline constexpr uint16_t EDITOR_FILE_CLOSE = 32830;
inline constexpr uint16_t EDITOR_FILE_SAVECLOSE = 32889;
inline constexpr uint16_t EDITOR_FILE_ENCRYPT = 32921;
inline constexpr uint16_t EDITOR_FILE_DECRYPT = 32922;
inline constexpr uint16_t EDITOR_FILE_HOMEDOC = 32943;
inline constexpr uint16_t EDITOR_FILE_PREVDOC = 32925;
inline constexpr uint16_t EDITOR_FILE_NEXTDOC = 32926;
inline constexpr uint16_t EDITOR_EDIT_UNDO = 32820;
inline constexpr uint16_t EDITOR_EDIT_CUT = 32822;
inline constexpr uint16_t EDITOR_EDIT_COPY = 32821;
inline constexpr uint16_t EDITOR_EDIT_PASTE = 32823;
inline constexpr uint16_t EDITOR_EDIT_DELETE = 32838;
inline constexpr uint16_t EDITOR_EDIT_SELECTALL = 32917;
inline constexpr uint16_t EDITOR_EDIT_INSERTDATE = 32895;
inline constexpr uint16_t EDITOR_EDIT_INSERTTIME = 32896;
inline constexpr uint16_t EDITOR_EDIT_INSERTMACRO1 = 32842;
inline constexpr uint16_t EDITOR_EDIT_INSERTMACRO2 = 32843;
inline constexpr uint16_t EDITOR_EDIT_INSERTMACRO3 = 32844;
inline constexpr uint16_t EDITOR_EDIT_INSERTMACRO4 = 32845;
inline constexpr uint16_t EDITOR_EDIT_INSERTMACRO5 = 32846;
inline constexpr uint16_t EDITOR_EDIT_SAVEMACRO1 = 32902;
inline constexpr uint16_t EDITOR_EDIT_SAVEMACRO2 = 32903;
inline constexpr uint16_t EDITOR_EDIT_SAVEMACRO3 = 32904;
inline constexpr uint16_t EDITOR_EDIT_SAVEMACRO4 = 32905;
inline constexpr uint16_t EDITOR_EDIT_SAVEMACRO5 = 32906;
inline constexpr uint16_t EDITOR_FIND_FIND = 32824;
inline constexpr uint16_t EDITOR_FIND_NEXT = 32825;
inline constexpr uint16_t EDITOR_FIND_PREV = 32826;
// Beyond the handheld's menu: the notes linking to the open note, and the note as a PDF file.
inline constexpr uint16_t EDITOR_FIND_LINKSHERE = 32960;
inline constexpr uint16_t EDITOR_FILE_EXPORTPDF = 32961;
// Beyond the handheld's menus, in both modes: every match in all notes listed, and a note
// reached by typing part of its name.
inline constexpr uint16_t BROWSER_FIND_ALL = 32962;
inline constexpr uint16_t BROWSER_GOTO_NOTE = 32963;
inline constexpr uint16_t EDITOR_FIND_ALL = 32964;
inline constexpr uint16_t EDITOR_GOTO_NOTE = 32965;
inline constexpr uint16_t EDITOR_OPTION = 32913;
inline constexpr uint16_t EDITOR_EXIT = 32841;

// Commands of menu 157 (the editor's Tags menu).
inline constexpr uint16_t EDITOR_TAGS_HEADING1 = 32927; // to EDITOR_TAGS_HEADING1 + 4 for level 5
inline constexpr uint16_t EDITOR_TAGS_HEADING2 = 32928;
inline constexpr uint16_t EDITOR_TAGS_HEADING3 = 32929;
inline constexpr uint16_t EDITOR_TAGS_HEADING4 = 32930;
inline constexpr uint16_t EDITOR_TAGS_HEADING5 = 32931;
inline constexpr uint16_t EDITOR_TAGS_ORDERED_INDENT = 32932;
inline constexpr uint16_t EDITOR_TAGS_ORDERED_OUTDENT = 32933;
inline constexpr uint16_t EDITOR_TAGS_UNORDERED_INDENT = 32934;
inline constexpr uint16_t EDITOR_TAGS_UNORDERED_OUTDENT = 32935;
inline constexpr uint16_t EDITOR_TAGS_BOLD = 32936;
inline constexpr uint16_t EDITOR_TAGS_ITALIC = 32937;
inline constexpr uint16_t EDITOR_TAGS_UNDERLINE = 32938;
inline constexpr uint16_t EDITOR_TAGS_STRIKE = 32939;
inline constexpr uint16_t EDITOR_TAGS_HYPERLINK = 32941;

// Child window ids: the two mode windows and the panes inside them.
inline constexpr uint16_t IDC_MODE_EDITOR = 500;
inline constexpr uint16_t IDC_MODE_BROWSER = 501;
inline constexpr uint16_t IDC_EDITBOX = 502;
inline constexpr uint16_t IDC_FOLDERTREE = 503;
inline constexpr uint16_t IDC_FILELIST = 504;
inline constexpr uint16_t IDC_VIEWER = 505;

// Window timers.
inline constexpr int IDT_LONGPRESS = 502; // the edit box's long press
inline constexpr int IDT_AUTOSAVE = 500;  // the editor's save after a pause in the typing

// Controls of the About box.
inline constexpr uint16_t IDC_ABOUT_ICON = 1000;
inline constexpr uint16_t IDC_ABOUT_VERSION = 1001;

// Controls of the password dialog: the password and, in the set form, its confirmation.
inline constexpr uint16_t IDC_PASSWORD = 1002;
inline constexpr uint16_t IDC_PASSWORD_CONFIRM = 1007;

// Buttons of the editor's toolbar (dialog 156).
inline constexpr uint16_t IDC_TOOLBAR_CLOSE = 1009;
inline constexpr uint16_t IDC_TOOLBAR_TAGS = 1010;
inline constexpr uint16_t IDC_TOOLBAR_PREV = 1011;
inline constexpr uint16_t IDC_TOOLBAR_NEXT = 1012;
inline constexpr uint16_t IDC_TOOLBAR_HOME = 1013;

// Controls of the find bar: the text searched for, the check box it never shows, and its three
// buttons.
inline constexpr uint16_t IDC_DOCSEARCH_TEXT = 1007;
inline constexpr uint16_t IDC_DOCSEARCH_CASE = 1008;
inline constexpr uint16_t IDC_DOCSEARCH_NEXT = 1009;
inline constexpr uint16_t IDC_DOCSEARCH_PREV = 1010;
inline constexpr uint16_t IDC_DOCSEARCH_CANCEL = 1011;

// Controls of the options dialog, page by page. Ids repeat across pages (1008 is Bold on the
// Fonts page and Optimize font cache on the etc. page), so a control is found on its page.
inline constexpr uint16_t IDC_OPTIONS_TABS = 1003;
// General.
inline constexpr uint16_t IDC_MEMO_ROOT = 1002;
inline constexpr uint16_t IDC_FILE_PATTERN = 1005;
inline constexpr uint16_t IDC_FOLDER_PATTERN = 1006;
inline constexpr uint16_t IDC_ALWAYS_OPEN_EDITOR = 1047;
inline constexpr uint16_t IDC_SHOW_PREVIEW = 1048;
inline constexpr uint16_t IDC_SAVE_WHEN_PREVIEW = 1049;
inline constexpr uint16_t IDC_OPEN_ON_EXECUTE = 1050;
// Macros.
inline constexpr uint16_t IDC_MACRO_DATE = 1007;
inline constexpr uint16_t IDC_MACRO_TIME = 1022;
inline constexpr uint16_t IDC_MACRO1 = 1023; // to IDC_MACRO1 + 4 for the fifth
inline constexpr uint16_t IDC_MACRO_GROUP = 1030;
// Fonts.
inline constexpr uint16_t IDC_FONT_STYLE = 1028;
inline constexpr uint16_t IDC_FONT_SIZE = 1031;
inline constexpr uint16_t IDC_FONT_BOLD = 1008;
inline constexpr uint16_t IDC_FONT_ITALIC = 1034;
inline constexpr uint16_t IDC_FONT_BACKGROUND = 1032;
inline constexpr uint16_t IDC_FONT_TEXT = 1033;
inline constexpr uint16_t IDC_FONT_FACE = 1039;
// etc.
inline constexpr uint16_t IDC_INDENT_HEAD = 1041;
inline constexpr uint16_t IDC_INDENT_GAP = 1042;
inline constexpr uint16_t IDC_INDENT_NUMBER_GAP = 1043;
inline constexpr uint16_t IDC_AUTO_LIST = 1051;
inline constexpr uint16_t IDC_AUTO_CLOSE_TAG = 1052;
inline constexpr uint16_t IDC_CHANGE_ANIMATION = 1053;
inline constexpr uint16_t IDC_GLYPH_CACHE = 1008;
inline constexpr uint16_t IDC_USE_TOP_MENU = 1009;
// Desktop: the settings a desktop adds, 1060 to 1079, each with a line saying what it does
// (the line's id is its control's plus 10). No other page uses these ids.
inline constexpr uint16_t IDC_LANGUAGE = 1060;
inline constexpr uint16_t IDC_HANDHELD_LOOK = 1061;
inline constexpr uint16_t IDC_AUTO_SAVE = 1062;
inline constexpr uint16_t IDC_WRAP_ANYWHERE = 1063;
inline constexpr uint16_t IDC_STRONG_ENCRYPTION = 1064;
inline constexpr uint16_t kDesktopNoteOffset = 10;
// The pickers beside the typed fields: a folder for the memo root, a colour for each colour.
inline constexpr uint16_t IDC_MEMO_ROOT_BROWSE = 1080;
inline constexpr uint16_t IDC_FONT_BACKGROUND_PICK = 1081;
inline constexpr uint16_t IDC_FONT_TEXT_PICK = 1082;

} // namespace res
