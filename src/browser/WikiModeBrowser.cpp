#include "browser/WikiModeBrowser.h"

#include "browser/BacklinkSearch.h"
#include "browser/DocumentSearch.h"
#include "browser/FindBar.h"
#include "browser/FolderBrowser.h"
#include "browser/FoundPlace.h"
#include "browser/LinkWarning.h"
#include "browser/PaneDivider.h"
#include "browser/SearchCommands.h"
#include "browser/TreeWatch.h"
#include "notefile/DocBuffer.h"
#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "notefile/PasswordPrompt.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/TemplateDialog.h"
#include "resources/Captions.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "shell/Shell.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/MemoViewer.h"
#include "viewer/WikiParser.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A read-only folder of thousands of notes names the first few.
constexpr size_t kKeptNamed = 10;
// The thinnest divider the mouse takes hold of comfortably, in pixels.
constexpr int kDividerThickness = 6;

// Reading a note again after another program changed it asks for no password: an encrypted
// note whose password is not remembered shows as encrypted.
class NoPasswordPrompt : public PasswordPrompt {
public:
    bool ask(Form, PasswordBuffer&) override { return false; }
};

constexpr std::u16string_view kNoteExtension = u".txt";

// The components after the leading "/"; nullopt when one of them names no entry of a folder.
std::optional<std::vector<std::u16string_view>> pathComponents(std::u16string_view path) {
    std::vector<std::u16string_view> components;
    size_t from = 1;
    for (;;) {
        size_t slash = path.find(u'/', from);
        std::u16string_view c = path.substr(from, slash == path.npos ? path.npos : slash - from);
        if (c.empty() || c == u"." || c == u"..")
            return std::nullopt;
        components.push_back(c);
        if (slash == path.npos)
            return components;
        from = slash + 1;
    }
}

DocNode* childNamed(DocNode* folder, std::u16string_view name) {
    for (DocNode* child = folder->firstChild; child; child = child->next) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

// The note a link's last component names: by its whole name, else by the name with ".txt".
DocNode* noteNamed(DocNode* folder, std::u16string_view component) {
    DocNode* exact = childNamed(folder, component);
    if (exact && exact->isDocument())
        return exact;
    std::u16string withExtension(component);
    withExtension += kNoteExtension;
    DocNode* note = childNamed(folder, withExtension);
    return note && note->isDocument() ? note : nullptr;
}

} // namespace

WikiModeBrowser::WikiModeBrowser(const FontSet& fonts, OptionsDialog& options)
    : fonts_(fonts), options_(options) {}

WikiModeBrowser::~WikiModeBrowser() = default;

void WikiModeBrowser::createWindow(Shell& shell) {
    createModeWindow(shell, res::IDC_MODE_BROWSER);
}

void WikiModeBrowser::init(Config& config, DocTree& tree, DocBuffer& document) {
    WikiMode::init(config, tree, document);
    layoutMode_ = BrowserLayout::modeOf(config.BrowserMode);
    setModeSize(window()->width(), window()->height());

    folderTree_ = new FolderBrowser(*shell_, window(), layout_.tree);
    if (layout_.showDocuments)
        folderTree_->setShowDocuments(*layout_.showDocuments);
    folderTree_->init(*this, config, tree, document);

    preview_ = new MemoViewer(*shell_, window(), fonts_);
    preview_->moveTo(layout_.preview);
    preview_->init(config, tree, document);

    search_ = std::make_unique<DocumentSearch>(*folderTree_, *window());
    search_->progress = [this](int tested, int total) {
        onCommand_BROWSER_FIND_FIND(); // where Cancel and Escape stop it
        findBar_->showProgress(tested, total);
    };
    search_->ended = [this] {
        if (findBar_)
            findBar_->hideProgress();
    };

    searchCommands_ = std::make_unique<SearchCommands>(
        *window(), tree,
        [this](DocNode* note, const TextMatcher& matcher, FoundPlace place) {
            openFoundNote(note, matcher, place);
        },
        [this](DocNode* note) { goToNote(note); });

    if (!config.HandheldLook) {
        divider_ = new PaneDivider(window());
        divider_->pressed = [this] {
            dragStart_ = {config_->BrowserVerRatio, config_->BrowserHorRatio};
        };
        divider_->dragged = [this](int position) { onDividerDragged(position); };
        divider_->released = [this] { shell_->tellSettingsNotSaved(config_->saveBrowserRatios()); };
        placeDivider(window()->width(), paneHeight(window()->height()));
    }

    treeWatch_ = new TreeWatch(tree, window());
    treeWatch_->folderChanged = [this](DocNode* folder, const std::vector<DocNode*>& added) {
        folderTree_->takeInChanges(folder, added);
    };
    treeWatch_->addNoteListener([this](const TreeWatch::NoteChange& change) {
        if (change.includes(previewPath_))
            checkPreview();
    });
    treeWatch_->watchTree();
}

// A search must not select its hit under the editor: that would read the note into the
// document buffer the editor shows.
void WikiModeBrowser::setVisible(bool visible) {
    if (!visible) {
        stopDocumentSearch();
        if (searchCommands_)
            searchCommands_->hide();
    }
    WikiMode::setVisible(visible);
    if (visible && folderTree_)
        folderTree_->setFocus();
}

// The window hears of its size as soon as it is made, before init has given it the settings.
// A desktop window changes size at any time, so a shown find bar is placed again too.
void WikiModeBrowser::onSize(int width, int height) {
    if (!config_)
        return;
    if (findBarShown_)
        findBar_->place(width, height);
    setModeSize(width, paneHeight(height));
    if (folderTree_)
        folderTree_->moveTo(layout_.tree);
    if (preview_)
        preview_->moveTo(layout_.preview);
    placeDivider(width, paneHeight(height));
}

// The panes end above a shown find bar.
int WikiModeBrowser::paneHeight(int height) const {
    return findBarShown_ ? height - findBar_->height() - 1 : height;
}

// Over the gap between the panes, centred on the split and never too thin to take hold of.
void WikiModeBrowser::placeDivider(int width, int height) {
    if (!divider_)
        return;
    const bool twoPanes = !layout_.tree.isEmpty() && !layout_.preview.isEmpty();
    divider_->setVisible(twoPanes);
    if (!twoPanes)
        return;
    const bool across = layout_.sideBySide;
    divider_->setSideBySide(across);
    const int gap = across ? config_->TreeBorderRight + config_->PreviewBorderLeft
                           : config_->TreeBorderBottom + config_->PreviewBorderTop;
    const int thickness = std::max(gap, kDividerThickness);
    const int split = across ? layout_.splitX : layout_.splitY;
    if (across)
        divider_->setGeometry(split - thickness / 2, 0, thickness, height);
    else
        divider_->setGeometry(0, split - thickness / 2, width, thickness);
    divider_->raise();
}

// The panes follow the divider while it moves; the ratios are stored when the drag ends.
void WikiModeBrowser::onDividerDragged(int position) {
    const int height = paneHeight(window()->height());
    const BrowserLayout::Ratios ratios =
        BrowserLayout::dragRatios(window()->width(), height, dragStart_, position);
    config_->BrowserVerRatio = ratios.ver;
    config_->BrowserHorRatio = ratios.hor;
    layOut();
}

void WikiModeBrowser::layOut() {
    onSize(window()->width(), window()->height());
}

int WikiModeBrowser::onCommand(uint16_t command) {
    switch (command) {
    case res::BROWSER_NEWFOLDER:
        onCommand_BROWSER_NEWFOLDER();
        break;
    case res::BROWSER_NEWFILE:
        onCommand_BROWSER_NEWFILE();
        break;
    case res::BROWSER_QUICKNEWFILE:
        onCommand_BROWSER_QUICKNEWFILE();
        break;
    case res::BROWSER_OPENFILE:
        onCommand_BROWSER_OPENFILE(false);
        break;
    case res::BROWSER_OPENFILEEDITOR:
        onCommand_BROWSER_OPENFILE(true);
        break;
    case res::BROWSER_FIND_FIND:
        onCommand_BROWSER_FIND_FIND();
        break;
    case res::BROWSER_FIND_NEXT:
        onFileSearchCommand_IDC_DOCSEARCH_NEXT();
        break;
    case res::BROWSER_FIND_PREV:
        onFileSearchCommand_IDC_DOCSEARCH_PREV();
        break;
    case res::BROWSER_FIND_ALL:
        searchCommands_->searchAll();
        break;
    case res::BROWSER_GOTO_NOTE:
        searchCommands_->goToNote();
        break;
    case res::BROWSER_EDIT_COPY:
    case res::BROWSER_EDIT_CUT:
    case res::BROWSER_EDIT_PASTE:
        break;
    case res::BROWSER_EDIT_DELETE:
        onCommand_BROWSER_EDIT_DELETE();
        break;
    case res::BROWSER_EDIT_RENAME:
        onCommand_BROWSER_EDIT_RENAME();
        break;
    case res::BROWSER_EDIT_REFRESH:
        onCommand_BROWSER_EDIT_REFRESH();
        break;
    case res::BROWSER_OPTION:
        onCommand_BROWSER_OPTION();
        break;
    case res::BROWSER_EXIT:
        onCommand_BROWSER_EXIT();
        break;
    default:
        return kNotHandled;
    }
    return 0;
}

// The selected item, or the root item when nothing is selected; a note's own folder. None when
// the item has lost its node to a rescan.
std::pair<QTreeWidgetItem*, DocNode*> WikiModeBrowser::folderToCreateIn() const {
    QTreeWidgetItem* item = folderTree_->selectedItem();
    if (!item)
        item = folderTree_->rootItem();
    DocNode* node = folderTree_->nodeOf(item);
    if (node && node->isDocument())
        return {item->parent(), node->parent};
    return {item, node};
}

// A new folder or note in the folder to create in, selected; none (with an error box when the
// disk refused) when it could not be made.
QTreeWidgetItem* WikiModeBrowser::makeInSelectedFolder(bool folder) {
    stopDocumentSearch();
    auto [item, parent] = folderToCreateIn();
    if (!parent)
        return nullptr;
    QTreeWidgetItem* made =
        folder ? createFolderInTree(item, parent) : createFileInTree(item, parent);
    if (!made) {
        platform::messageBox(window(), translated(folder ? kCannotMakeFolder : kCannotMakeFile),
                             res::kCaptionError, platform::MB_OK | platform::MB_ICONERROR);
        return nullptr;
    }
    folderTree_->selectItem(made);
    return made;
}

void WikiModeBrowser::onCommand_BROWSER_NEWFOLDER() {
    if (makeInSelectedFolder(true))
        folderTree_->beginRename();
}

void WikiModeBrowser::onCommand_BROWSER_NEWFILE() {
    if (BrowserLayout::treeListsNotes(layoutMode_) && makeInSelectedFolder(false))
        folderTree_->beginRename();
}

void WikiModeBrowser::onCommand_BROWSER_QUICKNEWFILE() {
    if (!BrowserLayout::treeListsNotes(layoutMode_))
        return;
    if (QTreeWidgetItem* made = makeInSelectedFolder(false))
        openInNewSequence(folderTree_->nodeOf(made), false);
}

// Open file in Viewer (the rendered view when the note has text) and Open file in Editor.
void WikiModeBrowser::onCommand_BROWSER_OPENFILE(bool showEditBox) {
    if (!BrowserLayout::treeListsNotes(layoutMode_))
        return;
    DocNode* node = folderTree_->selectedNode();
    if (node && node->isDocument())
        openInNewSequence(node, showEditBox);
}

// Opening from the browser starts the history anew with the note.
bool WikiModeBrowser::openInNewSequence(DocNode* note, bool showEditBox) {
    DocHistory& history = document_->history;
    history.clear();
    history.push(note);
    return shell_->onOpenFile(history.forward(), showEditBox);
}

void WikiModeBrowser::openFoundNote(DocNode* note, const TextMatcher& matcher, FoundPlace place) {
    selectInTree(note);
    if (!openInNewSequence(note, true))
        return;
    if (EditControl* text = shell_->editorText())
        selectFoundPlace(*text, matcher, place);
}

void WikiModeBrowser::goToNote(DocNode* note) {
    selectInTree(note);
    openInNewSequence(note, config_->AlwaysOpenEditor != 0);
}

// So that the tree shows the note when the editor closes, in the layouts whose tree lists it.
void WikiModeBrowser::selectInTree(DocNode* note) {
    if (!BrowserLayout::treeListsNotes(layoutMode_))
        return;
    if (QTreeWidgetItem* item = folderTree_->itemOf(note))
        folderTree_->selectItem(item);
}

void WikiModeBrowser::onCommand_BROWSER_FIND_FIND() {
    if (findBarShown_)
        return;
    if (!findBar_)
        findBar_ = new FindBar(*window(), [this](uint16_t id) { onFileSearchMessage_Command(id); });
    findBarShown_ = true;
    layOut();
    findBar_->window()->show();
    findBar_->textBox()->setFocus();
}

void WikiModeBrowser::onFileSearchMessage_Command(uint16_t id) {
    switch (id) {
    case res::IDC_DOCSEARCH_NEXT:
        onFileSearchCommand_IDC_DOCSEARCH_NEXT();
        break;
    case res::IDC_DOCSEARCH_PREV:
        onFileSearchCommand_IDC_DOCSEARCH_PREV();
        break;
    case res::IDC_DOCSEARCH_CANCEL:
        onFileSearchCommand_IDC_DOCSEARCH_CANCEL();
        break;
    default:
        break;
    }
}

void WikiModeBrowser::onFileSearchCommand_IDC_DOCSEARCH_NEXT() {
    searchFrom(folderTree_->selectedItem(), true);
}

void WikiModeBrowser::onFileSearchCommand_IDC_DOCSEARCH_PREV() {
    searchFrom(folderTree_->selectedItem(), false);
}

// Cancel stops a running search too. The focus, which was in the bar, goes back to the tree.
void WikiModeBrowser::onFileSearchCommand_IDC_DOCSEARCH_CANCEL() {
    stopDocumentSearch();
    if (!findBarShown_)
        return;
    bool hadFocus = findBar_->window()->isAncestorOf(QApplication::focusWidget());
    findBar_->window()->hide();
    findBarShown_ = false;
    layOut();
    if (hadFocus)
        folderTree_->setFocus();
}

// In the layouts whose tree lists no notes, and with nothing selected, the walk has nothing to
// read and the search ends at once, with its question like any other that found nothing.
void WikiModeBrowser::searchFrom(QTreeWidgetItem* from, bool forward) {
    if (!BrowserLayout::treeListsNotes(layoutMode_))
        from = nullptr;
    search_->finished = [this, forward](QTreeWidgetItem* hit) { onSearchFinished(hit, forward); };
    search_->start(
        from, forward ? DocumentSearch::Direction::Forward : DocumentSearch::Direction::Backward,
        findBar_ ? findBar_->text() : std::u16string());
}

// OK at the question starts the same search again from the root item; it ends, like every
// search, from the event loop, so that each question comes after the last one has gone.
void WikiModeBrowser::onSearchFinished(QTreeWidgetItem* hit, bool forward) {
    if (hit) {
        folderTree_->selectItem(hit);
        return;
    }
    int answer = platform::messageBox(
        window(), translated(forward ? kSearchEndText : kSearchStartText), res::kCaptionSearch,
        platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
    if (answer != platform::IDOK)
        return;
    folderTree_->selectItem(folderTree_->rootItem());
    searchFrom(folderTree_->rootItem(), forward);
}

void WikiModeBrowser::stopDocumentSearch() {
    if (search_)
        search_->stop();
}

bool WikiModeBrowser::searching() const {
    return search_ && search_->running();
}

// What the disk kept stays in the tree: a note refused stays as it was, and a folder shows what
// is left in it.
void WikiModeBrowser::onCommand_BROWSER_EDIT_DELETE() {
    stopDocumentSearch();
    QTreeWidgetItem* item = folderTree_->selectedItem();
    DocNode* node = folderTree_->nodeOf(item);
    if (!node)
        return;
    if (node == tree_->root()) {
        platform::messageBox(window(), translated(kRootDeleteText), res::kCaptionKoreanWarning,
                             platform::MB_OK);
        return;
    }
    if (!warnOfLinksTo(*node))
        return;
    const std::u16string question = platform::translated(
        node->isDocument() ? kDeleteNoteQuestion : kDeleteFolderQuestion, {node->name()});
    if (platform::messageBox(window(), question, res::kCaptionConfirm, platform::MB_OKCANCEL) !=
        platform::IDOK)
        return;
    // The question ran an event loop: only what it asked about is deleted.
    if (folderTree_->selectedItem() != item || folderTree_->nodeOf(item) != node)
        return;
    std::vector<DocNode*> kept;
    bool isFolder = !node->isDocument();
    if (isFolder)
        tree_->deleteFolder(node, &kept);
    else
        tree_->deleteDocument(node, &kept);
    if (kept.empty()) {
        folderTree_->removeSelected();
        return;
    }
    if (isFolder)
        folderTree_->fill(item);
    reportKept(kept);
}

// Before the question: the notes that link to the node, when there are any. OK goes on to the
// question, Cancel (or stopping the look for links) ends the command.
bool WikiModeBrowser::warnOfLinksTo(const DocNode& node) {
    std::optional<std::vector<DocNode*>> linking =
        BacklinkSearch(*window(), *tree_, fonts_).run(node);
    if (!linking)
        return false;
    if (linking->empty())
        return true;
    return platform::messageBox(window(), linksWarningText(node, *linking), res::kCaptionWarning,
                                platform::MB_OKCANCEL | platform::MB_ICONWARNING) == platform::IDOK;
}

void WikiModeBrowser::reportKept(const std::vector<DocNode*>& kept) {
    std::u16string text = translated(kCannotDelete);
    for (size_t i = 0; i < std::min(kept.size(), kKeptNamed); ++i)
        text += u"\n" + kept[i]->treePath();
    if (kept.size() > kKeptNamed) {
        const std::string more = std::to_string(kept.size() - kKeptNamed);
        text += u"\n" + platform::translated(QV_TRANSLATE_NOOP("WikiModeBrowser", "... (%1 more)"),
                                             {std::u16string(more.begin(), more.end())});
    }
    platform::messageBox(window(), text, res::kCaptionError,
                         platform::MB_OK | platform::MB_ICONERROR);
}

// Only while the tree has the keyboard focus, where the user sees what is renamed.
void WikiModeBrowser::onCommand_BROWSER_EDIT_RENAME() {
    if (!folderTree_->hasFocus())
        return;
    stopDocumentSearch();
    folderTree_->beginRename();
}

// The rescan watches each folder again as it lists it.
void WikiModeBrowser::onCommand_BROWSER_EDIT_REFRESH() {
    stopDocumentSearch();
    tree_->scanFolder(tree_->root());
    folderTree_->fill();
    searchCommands_->treeReadAgain();
}

void WikiModeBrowser::onCommand_BROWSER_OPTION() {
    options_.exec(window()->window());
}

// The next start opens no note; closing the main window ends the program.
void WikiModeBrowser::onCommand_BROWSER_EXIT() {
    stopDocumentSearch();
    config_->LastFilename.clear();
    shell_->tellSettingsNotSaved(config_->saveLastFilename());
    window()->window()->close();
}

int WikiModeBrowser::onNotify(const Notification& notification) {
    switch (notification.idFrom) {
    case res::IDC_FOLDERTREE:
        return folderTree_ ? folderTree_->onNotify(notification) : 0;
    case res::IDC_VIEWER:
        return preview_ ? preview_->onNotify(notification) : 0;
    default:
        return 0;
    }
}

void WikiModeBrowser::setModeSize(int width, int height) {
    layout_ = BrowserLayout::compute(layoutMode_, width, height, *config_);
    if (folderTree_ && layout_.showDocuments)
        folderTree_->setShowDocuments(*layout_.showDocuments);
}

DocNode* WikiModeBrowser::getSelectedFile() const {
    if (!BrowserLayout::treeListsNotes(layoutMode_) || !folderTree_)
        return nullptr;
    return folderTree_->selectedNode();
}

void WikiModeBrowser::selectFile(std::u16string_view fullPath) {
    if (!BrowserLayout::hasPreview(layoutMode_))
        return;
    readIntoPreview(fullPath, NoteBytes::read(fullPath), shell_->passwordPrompt());
    parseDocument(*document_, fonts_);
    updatePreview();
}

void WikiModeBrowser::onWindowActivated() {
    if (treeWatch_)
        treeWatch_->onActivation();
}

// The watch then tells of the old path too; the preview, under its new path, sees its file as it
// was and reads nothing.
void WikiModeBrowser::onNodeRenamed(std::u16string_view oldPath, const DocNode& renamed) {
    const TreeWatch::NoteChange moved{{std::u16string(oldPath)}};
    if (previewPath_.empty() || !moved.includes(previewPath_))
        return;
    std::u16string newPath = renamed.fullPath() + previewPath_.substr(oldPath.size());
    if (document_->path() == previewPath_)
        document_->setPath(newPath);
    previewPath_ = std::move(newPath);
}

// Only while the browser is shown: under the editor the document buffer is the editor's, and
// closing the editor reads the preview anew anyway. A look at the file's size and time comes
// first; only a file that looks changed is read.
void WikiModeBrowser::checkPreview() {
    if (!window()->isVisible() || !BrowserLayout::hasPreview(layoutMode_) || previewPath_.empty())
        return;
    if (previewDisk_.sameStamp(DiskState::look(previewPath_)))
        return;
    NoteBytes note = NoteBytes::read(previewPath_);
    const DiskState now = note.disk();
    if (previewDisk_.sameContent(now)) {
        previewDisk_ = now;
        return;
    }
    if (now.presence == DiskState::Presence::Missing) {
        previewDisk_ = now;
        document_->setText(translated(kGoneText));
        parseDocument(*document_, fonts_);
        preview_->setCurrentNote(nullptr);
        preview_->refresh();
        return;
    }
    NoPasswordPrompt noPrompt;
    const std::u16string path = previewPath_;
    readIntoPreview(path, note, noPrompt);
    parseDocument(*document_, fonts_);
    updatePreview();
}

// From the note's file as it was read once; a note that cannot be read, a vanished one among
// them, shows a line saying so rather than an empty page.
void WikiModeBrowser::readIntoPreview(std::u16string_view fullPath, const NoteBytes& note,
                                      PasswordPrompt& prompt) {
    DocBuffer& buffer = *document_;
    previewPath_ = fullPath;
    previewDisk_ = note.disk();
    int check = checkNoteFile(note);
    buffer.setPath(fullPath);
    if (check == NOTE_TOO_LARGE) {
        buffer.setText(translated(kTooLargeText));
        return;
    }
    if (check == NOTE_DAMAGED) {
        buffer.setText(translated(kDamagedText));
        return;
    }
    DocNode* node = tree_->selected;
    if (!node || node->fullPath() != fullPath)
        node = tree_->findDocument(fullPath);
    if (check != NOTE_OK || !node) {
        buffer.setText(translated(kUnreadableText));
        return;
    }
    size_t headerLength = 0;
    switch (resolveNotePassword(*node, note, headerLength, prompt)) {
    case PASSWORD_WRONG:
        buffer.setText(translated(kWrongPasswordText));
        return;
    case PASSWORD_CANCELLED:
        buffer.setText(translated(kEncryptedText));
        return;
    case PASSWORD_NO_MEMORY:
        buffer.setText(translated(kNoMemoryText));
        return;
    default:
        break;
    }
    switch (readNote(note, buffer.clearText(), node->rememberedPassword, headerLength)) {
    case NOTE_OK:
        break;
    case NOTE_DAMAGED:
        buffer.setText(translated(kDamagedText));
        break;
    default:
        buffer.setText(translated(kUnreadableText));
        break;
    }
}

void WikiModeBrowser::updatePreview() {
    if (!preview_)
        return;
    preview_->setCurrentNote(tree_->selected);
    preview_->refresh();
}

QTreeWidgetItem* WikiModeBrowser::createFolderInTree(QTreeWidgetItem* parentItem,
                                                     DocNode* parentFolder,
                                                     std::optional<std::u16string_view> pattern) {
    DocNode* made = tree_->createFolder(parentFolder, pattern);
    return made ? folderTree_->insertItem(parentItem, made) : nullptr;
}

QTreeWidgetItem* WikiModeBrowser::createFileInTree(QTreeWidgetItem* parentItem,
                                                   DocNode* parentFolder,
                                                   std::optional<std::u16string_view> name) {
    DocNode* made = tree_->createDocument(parentFolder, name);
    return made ? folderTree_->insertItem(parentItem, made) : nullptr;
}

DocNode* WikiModeBrowser::createNoteInRoot(QWidget* owner) {
    stopDocumentSearch();
    QTreeWidgetItem* made = createFileInTree(folderTree_->rootItem(), tree_->root());
    if (!made) {
        platform::messageBox(owner, translated(kCannotMakeFile), res::kCaptionError,
                             platform::MB_OK | platform::MB_ICONERROR);
        return nullptr;
    }
    return folderTree_->nodeOf(made);
}

// The walk follows the tree's nodes, which hold every note whether the tree pane lists notes
// or not, so a note made once is found again instead of being made a second time.
DocNode* WikiModeBrowser::createFileByPathInTree(std::u16string_view treePath) {
    DocNode* folder = tree_->root();
    if (!folder || !treePath.starts_with(u'/'))
        return nullptr;
    std::optional<std::vector<std::u16string_view>> components = pathComponents(treePath);
    if (!components)
        return nullptr;
    for (size_t i = 0; i + 1 < components->size(); ++i) {
        std::u16string_view component = (*components)[i];
        DocNode* next = childNamed(folder, component);
        if (!next)
            next = showMade(tree_->createFolder(folder, component));
        if (!next || next->isDocument())
            return nullptr;
        folder = next;
    }
    std::u16string_view last = components->back();
    if (DocNode* note = noteNamed(folder, last))
        return note;
    return showMade(tree_->createDocument(folder, last));
}

DocNode* WikiModeBrowser::createFileByPath(std::u16string_view base, std::u16string_view target) {
    if (target.starts_with(u'/'))
        return createFileByPathInTree(target);
    std::u16string path(base);
    path += u'/';
    path += target;
    return createFileByPathInTree(path);
}

// A node made on the link route joins the tree pane as the last child of its folder's item
// (a note only while the pane lists notes).
DocNode* WikiModeBrowser::showMade(DocNode* made) {
    if (made && (!made->isDocument() || folderTree_->showDocuments())) {
        if (QTreeWidgetItem* parentItem = folderTree_->itemOf(made->parent))
            folderTree_->insertItem(parentItem, made);
    }
    return made;
}
