#pragma once

#include "browser/BrowserLayout.h"
#include "notefile/DiskState.h"
#include "platform/UserText.h"
#include "shell/WikiMode.h"

#include <string>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class DocumentSearch;
class EditControl;
class FindBar;
class FolderBrowser;
class FontSet;
class MemoViewer;
class NoteBytes;
class OptionsDialog;
class PaneDivider;
class PasswordPrompt;
class QTreeWidgetItem;
class QWidget;
class SearchCommands;
class TextMatcher;
class TreeWatch;
struct FoundPlace;
struct DocNode;

// The browser mode: the memo tree in the folder tree pane and, beside or below it, the preview
// of the note selected there. The BrowserMode setting decides which panes there are and where
// (BrowserLayout); selecting a note reads it into the shared document buffer, parses it and
// shows it in the preview. Notes and folders that links name are made here, through the tree
// pane, so that they appear in it at once.
//
// Its menu (102) makes folders and notes, opens, deletes, renames and rescans them, and searches
// the text of all notes through the find bar docked at the bottom. The search runs while the
// window goes on working; anything that changes the tree's items stops it first.
//
// What other programs do in the memo folder comes in through the tree watch: the tree pane
// takes in the folders that changed, and the preview reads its note again when its file
// changed (saying so when it is gone), while the browser is shown.
class WikiModeBrowser : public WikiMode {
public:
    // What the browser says: its questions and reports, and the preview's lines for a note it
    // cannot show.
    static constexpr platform::UserText kRootDeleteText =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "The memo root folder cannot be deleted.");
    static constexpr platform::UserText kDeleteNoteQuestion =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "Delete “%1”?");
    static constexpr platform::UserText kDeleteFolderQuestion =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "Delete the folder “%1” and everything in it?");
    static constexpr platform::UserText kSearchEndText = QV_TRANSLATE_NOOP(
        "WikiModeBrowser", "The search reached the end. Search again from the beginning?");
    static constexpr platform::UserText kSearchStartText = QV_TRANSLATE_NOOP(
        "WikiModeBrowser", "The search reached the beginning. Search again from the end?");
    //: Above the list of the notes and folders the disk refused to delete.
    static constexpr platform::UserText kCannotDelete =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "Can not delete:");
    static constexpr platform::UserText kCannotMakeFolder =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "Can not create folder");
    static constexpr platform::UserText kCannotMakeFile =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "Can not create file");
    static constexpr platform::UserText kTooLargeText =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "=== The file is too large to read. ===");
    static constexpr platform::UserText kWrongPasswordText =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "=== The password entered is wrong. ===");
    static constexpr platform::UserText kEncryptedText =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "=== The file is encrypted. ===");
    static constexpr platform::UserText kNoMemoryText = QV_TRANSLATE_NOOP(
        "WikiModeBrowser", "=== There is not enough memory to check the password. ===");
    static constexpr platform::UserText kUnreadableText =
        QV_TRANSLATE_NOOP("WikiModeBrowser", "=== This is not a file that can be read. ===");
    static constexpr platform::UserText kDamagedText = QV_TRANSLATE_NOOP(
        "WikiModeBrowser",
        "=== The file is damaged: its encrypted text was cut short or changed. ===");
    static constexpr platform::UserText kGoneText = QV_TRANSLATE_NOOP(
        "WikiModeBrowser", "=== The note was deleted or renamed by another program. ===");

    // The fonts the preview's notes are parsed with, built before any note is selected; the
    // options dialog that Option opens.
    WikiModeBrowser(const FontSet& fonts, OptionsDialog& options);
    ~WikiModeBrowser() override;

    void createWindow(Shell& shell) override;
    // Lays the panes out, creates the tree pane (filled, its root expanded and selected) and the
    // preview.
    // In the desktop look, a divider the mouse drags lies between the two panes.
    void init(Config& config, DocTree& tree, DocBuffer& document) override;
    // When shown, the tree pane has the keyboard focus.
    void setVisible(bool visible) override;
    void onPaint(QPainter&) override {}
    void onSize(int width, int height) override;
    // The commands of menu 102 but About: 0 when taken, kNotHandled for any other. Commands on
    // notes do nothing in the layouts whose tree lists no notes (a search finds nothing there).
    int onCommand(uint16_t command) override;
    // Passes the notification to the pane whose control id sent it.
    int onNotify(const Notification& notification) override;

    // Computes the panes of a window of this size and sets the tree's show-documents flag.
    void setModeSize(int width, int height);
    // The note or folder selected in the tree, in the layouts whose tree lists notes; nullptr
    // otherwise.
    DocNode* getSelectedFile() const;
    // Reads the note into the preview (in the layouts with a preview): its text, or one
    // bracketed line saying why it cannot be shown.
    void selectFile(std::u16string_view fullPath);
    // The preview shows the tree's selected note from the top.
    void updatePreview();
    // The window came to the front: the tree watch looks at what it cannot watch, and the
    // notes on show are checked.
    void onWindowActivated();
    // A folder or note was renamed here: the preview's note, when it is the one renamed or lies
    // below it, goes on showing under its new path.
    void onNodeRenamed(std::u16string_view oldPath, const DocNode& renamed);

    // Make a folder or a note in the tree and show it as the last child of the parent's item;
    // nullptr when it cannot be made.
    QTreeWidgetItem* createFolderInTree(QTreeWidgetItem* parentItem, DocNode* parentFolder,
                                        std::optional<std::u16string_view> pattern = {});
    QTreeWidgetItem* createFileInTree(QTreeWidgetItem* parentItem, DocNode* parentFolder,
                                      std::optional<std::u16string_view> name = {});
    // A new note in the memo root, named by FilePattern and shown in the tree; nullptr, after
    // an error box owned by owner, when the disk refuses it.
    DocNode* createNoteInRoot(QWidget* owner);
    // The note at a tree path such as «/Ideas/Monday», made with its missing folders when it
    // does not exist. An existing note counts whether the last component names it with or
    // without its ".txt". nullptr for a path without its leading "/", a component that names no
    // entry ("", ".", ".."), or anything the tree refuses to make.
    DocNode* createFileByPathInTree(std::u16string_view treePath);
    // The same for a link's target: from the root when it begins with "/", else below base
    // (the tree path of the linking note's folder).
    DocNode* createFileByPath(std::u16string_view base, std::u16string_view target);

    // Search all notes opens a note as Open file in Editor does, in a new history sequence and
    // with the place's match selected; Go to note as Enter on the note in the tree does. In every
    // layout: both look at the tree, not at the pane.
    void openFoundNote(DocNode* note, const TextMatcher& matcher, FoundPlace place);
    void goToNote(DocNode* note);
    // None before init.
    SearchCommands* searchCommands() const { return searchCommands_.get(); }

    // The find bar's commands by control id: Next, Prev and Cancel; others are ignored.
    void onFileSearchMessage_Command(uint16_t id);
    // Ends a running search: the tree's items are about to change, or the window goes.
    void stopDocumentSearch();
    bool searching() const;

    BrowserLayout::Mode layoutMode() const { return layoutMode_; }
    const BrowserLayout& layout() const { return layout_; }
    FolderBrowser* folderTree() const { return folderTree_; }
    MemoViewer* preview() const { return preview_; }
    // None until the first Find.
    FindBar* findBar() const { return findBar_; }
    bool findBarShown() const { return findBarShown_; }
    DocumentSearch* documentSearch() const { return search_.get(); }
    TreeWatch* treeWatch() const { return treeWatch_; }
    // None in the handheld look; hidden while there are not two panes.
    PaneDivider* divider() const { return divider_; }

private:
    void onCommand_BROWSER_NEWFOLDER();
    void onCommand_BROWSER_NEWFILE();
    void onCommand_BROWSER_QUICKNEWFILE();
    void onCommand_BROWSER_OPENFILE(bool showEditBox);
    void onCommand_BROWSER_FIND_FIND();
    void onFileSearchCommand_IDC_DOCSEARCH_NEXT();
    void onFileSearchCommand_IDC_DOCSEARCH_PREV();
    void onFileSearchCommand_IDC_DOCSEARCH_CANCEL();
    void onCommand_BROWSER_EDIT_DELETE();
    void onCommand_BROWSER_EDIT_RENAME();
    void onCommand_BROWSER_EDIT_REFRESH();
    void onCommand_BROWSER_OPTION();
    void onCommand_BROWSER_EXIT();

    std::pair<QTreeWidgetItem*, DocNode*> folderToCreateIn() const;
    QTreeWidgetItem* makeInSelectedFolder(bool folder);
    bool openInNewSequence(DocNode* note, bool showEditBox);
    void selectInTree(DocNode* note);
    bool warnOfLinksTo(const DocNode& node);
    void reportKept(const std::vector<DocNode*>& kept);
    void searchFrom(QTreeWidgetItem* from, bool forward);
    void onSearchFinished(QTreeWidgetItem* hit, bool forward);
    void layOut();
    int paneHeight(int height) const;
    void placeDivider(int width, int height);
    void onDividerDragged(int position);
    void readIntoPreview(std::u16string_view fullPath, const NoteBytes& note,
                         PasswordPrompt& prompt);
    void checkPreview();
    DocNode* showMade(DocNode* made);

    const FontSet& fonts_;
    OptionsDialog& options_;
    BrowserLayout::Mode layoutMode_ = BrowserLayout::Blank;
    BrowserLayout layout_;
    FolderBrowser* folderTree_ = nullptr; // children of the mode window
    MemoViewer* preview_ = nullptr;
    FindBar* findBar_ = nullptr;
    bool findBarShown_ = false;
    std::unique_ptr<DocumentSearch> search_;
    std::unique_ptr<SearchCommands> searchCommands_;
    TreeWatch* treeWatch_ = nullptr; // a child of the mode window, which goes before the tree
    PaneDivider* divider_ = nullptr; // a child of the mode window
    // The split ratios when the divider was taken hold of.
    BrowserLayout::Ratios dragStart_;
    // The note the preview last read, and its file as read.
    std::u16string previewPath_;
    DiskState previewDisk_;
};
