#pragma once

#include "editor/EditorLayout.h"
#include "editor/NoteOnDisk.h"
#include "notefile/NoteFile.h"
#include "platform/MessageBox.h"
#include "shell/WikiMode.h"
#include "viewer/MemoViewerOwner.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class EditBox;
class EditorToolbar;
class FindBar;
class FontSet;
class MemoViewer;
class NoteBytes;
class OptionsDialog;
class QTimer;
class SearchCommands;
class TextMatcher;
class WikiModeBrowser;
struct FoundPlace;

// The editor mode: the open note as text in the edit box or rendered in the viewer, the two
// taking turns in one rectangle ("Smart" switches), with the toolbar above them when UseTopMenu
// is on. Every change of the text marks the note modified, which puts "*" into the title; Save
// writes the text back, encrypted while a password is in force. Home, Prev and Next move through
// the history of the notes visited, with a slide of the pages when ChangeAnimation is on.
//
// Commands come from the menu bar, the ok button and the toolbar (onCommand) and from the edit
// box's popup and its own keys (onEditCommand), and take the same actions either way. A save that
// fails is never silent: the user is told why and the note stays modified, so whatever was going to
// follow the save (closing, moving on, the rendered view) does not happen.
class WikiModeEditor : public WikiMode, public MemoViewerOwner {
public:
    // The view on screen, and the one Smart switches to.
    enum View : uint8_t { NoView = 0, EditView = 1, WikiView = 2 };
    static constexpr int kMacroSlots = 5;
    // The longest text the find bar takes (the device's 256-unit buffer less its terminator).
    static constexpr int kMaxFindTextUnits = 255;
    // The question before unsaved edits are left, with the note's name; its buttons say what
    // they do (unsavedButtons).
    static constexpr platform::UserText kUnsavedQuestion =
        QV_TRANSLATE_NOOP("WikiModeEditor", "Save the changes to “%1” before closing?");
    // The same question about text typed into the editor shown at start, which has no note:
    // saving keeps it as a new note in the memo root.
    static constexpr platform::UserText kUnsavedWithoutNoteQuestion = QV_TRANSLATE_NOOP(
        "WikiModeEditor", "The text typed here belongs to no note. Save it as a new note in the "
                          "memo folder before closing?");
    static constexpr platform::UserText kWrongPassword =
        QV_TRANSLATE_NOOP("WikiModeEditor", "The password is wrong. The note stays encrypted.");
    static platform::ButtonLabels unsavedButtons();

    // The options dialog that Option opens; the browser, whose Option and Exit run while its
    // menu bar is up over the editor and which makes the notes that links name; the fonts the
    // notes are parsed with.
    WikiModeEditor(OptionsDialog& options, WikiModeBrowser& browser, const FontSet& fonts);
    ~WikiModeEditor() override;

    void createWindow(Shell& shell) override;
    // Makes the toolbar, the edit box and the viewer and takes the macro texts. Until a note is
    // opened the edit box is shown, empty.
    void init(Config& config, DocTree& tree, DocBuffer& document) override;
    // When shown, the viewer has the keyboard focus while it shows a note, else the edit box.
    void setVisible(bool visible) override;
    void onPaint(QPainter&) override {}
    void onSize(int width, int height) override;
    // Takes the commands of the editor's menu bar, the ok button and the toolbar. Returns
    // kNotHandled, also after acting, so that the main window's own commands stay reachable;
    // the browser's Option and Exit (its menu bar is up over the editor when InitMode shows the
    // editor first) go to the browser, with its result.
    int onCommand(uint16_t command) override;
    int onNotify(const Notification& notification) override;
    // A timer of the mode window fired (IDT_AUTOSAVE: the typing may have paused long enough).
    void onTimer(int id);
    // A command chosen in the edit box's popup or asked for by the box's keys: those of the
    // Edit menu.
    void onEditCommand(uint16_t command);
    // A click on a toolbar button, or a command chosen in the Tags menu it opens or by the Tags
    // menu's keys. The Tags commands change the text only while the edit box is shown.
    void onToolbarCommand(uint16_t id);

    // The Tags menu's text transformations on the edit box, each one undo step.
    void doMenuHeading(int level);
    void doMenuIndent(char16_t marker, bool indent);
    void doMenuFont(char16_t marker);
    void doMenuHyperlink();
    // The typing aids, as the edit box runs them after a typed character.
    void doSmartIndent();
    void doSmartFont(char16_t ch);
    void doSmartHeading();

    // Find: the find bar along the bottom, made on the first Find; the edit box and the viewer
    // share what is above it. Shown again while it is shown, it only takes the keyboard.
    void showFindBar();
    // Cancel and closing the note. The keyboard the bar had goes back to the view shown.
    void hideFindBar();
    // A button or key of the find bar: Next, Prev or Cancel.
    void onFindBarCommand(uint16_t id);
    // Find next and Find prev on the edit box's text, with the find bar's text (empty before
    // the bar was first shown). A hit shown in the rendered view switches to the edit box; the
    // find bar keeps the keyboard when it had it, so that Enter there goes on to the next hit.
    void findInNote(bool forward);
    std::u16string findText() const;

    // Lays the children out for a mode window of this size.
    void setModeSize(int width, int height);
    // The edit box's font: Facename at EditSize points, regular weight.
    void setEditorFont();
    // Puts the document buffer's text into the edit box as a note just opened (not modified),
    // then shows it rendered when it has text and openInEditor is not set, else the edit box.
    void refresh(bool openInEditor);
    void showEditor();
    // Renders the edit box's text: stored in the current slot, parsed, shown from the edit box's
    // first visible line.
    void showWikiViewer();
    // The password the opened note is saved with, and the format it was opened in, which it
    // keeps until Encrypt; an empty password means the note is plain.
    void setPassword(std::u16string_view password, NoteFormat format = NoteFormat::Seed);

    // With AutoSave on, the note saves itself this long after the last change, when the program
    // loses the keyboard to another one, and before another note opens or the editor closes,
    // each through save(). A save that fails, or a change on disk that the user does not save
    // over, stops it until a save succeeds or another note is opened, so it asks once. The
    // editor of no note (no path) never saves itself.
    static constexpr uint32_t kAutoSaveDelayMs = 2000;

    // Save: writes the edit box's text to the note's file. False, with the reason shown and the
    // note still modified, when nothing was written. When another program changed or removed
    // the file since it was read here, the user is asked first: save over it, take the other
    // version (opened again, the edits dropped), or go back to editing with nothing changed.
    bool save();
    // The open note's file as read when the note was opened.
    void rememberDisk(const DiskState& read) { disk_.remember(read); }
    // Another program may have changed the open note's file: unedited, the note is read again;
    // over unsaved edits the user chooses; a file gone or unreadable is told and the text kept.
    // Each change is dealt with once. Only while the editor is shown.
    void checkNoteOnDisk();
    // The note-change commands; false when the history has no note that way. True also when the
    // user cancelled at the unsaved prompt or the note could not be opened (the user was told).
    bool moveHomeDocument();
    bool movePrevDocument() override;
    bool moveNextDocument() override;
    DocNode* createFileByPath(std::u16string_view base, std::u16string_view target) override;
    // Search all notes and Go to note open a note as following a link does: the unsaved
    // question first, then the note pushed on the history and opened, in the edit box with the
    // place's match selected for the search, as a link opens it for Go to note.
    void openFoundNote(DocNode* note, const TextMatcher& matcher, FoundPlace place);
    void goToNote(DocNode* note);
    // Search all notes: the text selected in the edit box (on one line) is searched at once.
    void searchAllNotes();
    // None before init.
    SearchCommands* searchCommands() const { return searchCommands_.get(); }

    EditBox* editBox() const { return editBox_; }
    MemoViewer* viewer() const { return viewer_; }
    EditorToolbar* toolbar() const { return toolbar_; }
    FindBar* findBar() const { return findBar_; }
    bool findBarShown() const { return findBarShown_; }
    const EditorLayout& layout() const { return layout_; }
    View shownView() const { return shownView_; }
    View smartTarget() const { return smartTarget_; }
    bool modified() const { return modified_; }
    bool encrypted() const { return encrypted_; }
    // The format an encrypted note is saved in.
    NoteFormat format() const { return format_; }
    const std::optional<std::u16string>& macroText(int slot) const { return macroText_[slot]; }

private:
    enum class Move { Home, Prev, Next };

    QWidget* mainWindow() const;
    bool moveDocument(Move move);
    void openNoteLinkingHere();
    bool openAsLink(DocNode* note, bool showEditBox);
    bool askUnsaved();
    bool autoSaving() const;
    void autoSave();
    void closeNote();
    void smart();
    void encrypt();
    void decrypt();
    void insertPattern(std::u16string_view pattern);
    void saveMacro(int slot);
    void exitProgram();
    bool keepTextWithoutNote();
    bool saveAsNewNote();
    bool editBoxShown() const { return shownView_ == EditView; }
    void runTagsCommand(uint16_t command);
    void layOutChildren(int width, int height);
    bool findBarHasFocus() const;
    void focusShownView();
    void onEdited();
    void markModified();
    void clearModified();
    void updateTitle();
    std::u16string_view noteName() const;
    bool mayReplaceFile(std::u16string_view path);
    bool reloadFromDisk(const NoteBytes& note);
    void tellCannotReload(const NoteBytes& note);
    std::optional<std::u16string_view> noteFolderName() const;

    OptionsDialog& options_;
    WikiModeBrowser& browser_;
    const FontSet& fonts_;
    // Children of the mode window, made by init.
    EditBox* editBox_ = nullptr;
    MemoViewer* viewer_ = nullptr;
    EditorToolbar* toolbar_ = nullptr;
    FindBar* findBar_ = nullptr; // made on the first Find
    EditorLayout layout_;
    View smartTarget_ = NoView;
    View shownView_ = NoView;
    bool modified_ = false;
    bool encrypted_ = false;
    NoteFormat format_ = NoteFormat::Seed;
    // The find bar is shown, and the edit box and the viewer end above it.
    bool findBarShown_ = false;
    NoteOnDisk disk_;
    QTimer* autoSaveTimer_ = nullptr;
    uint32_t lastEditTick_ = 0;
    bool autoSaveHeld_ = false;
    std::unique_ptr<SearchCommands> searchCommands_;
    // Filled from Macro1 to Macro5; Save macro replaces one until the program ends.
    std::array<std::optional<std::u16string>, kMacroSlots> macroText_;
};
