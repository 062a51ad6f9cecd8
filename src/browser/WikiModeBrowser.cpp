#include "browser/WikiModeBrowser.h"

#include "browser/FolderBrowser.h"
#include "notefile/DocBuffer.h"
#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "shell/Shell.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/MemoViewer.h"
#include "viewer/WikiParser.h"

#include <QWidget>

#include <string>
#include <vector>

namespace {

// What the preview shows instead of a note it cannot show.
constexpr char16_t kTooLargeText[] = u"=== 파일이 너무 커서 읽을 수 없습니다. ===";
constexpr char16_t kWrongPasswordText[] = u"=== 입력된 암호가 잘못되었습니다. ===";
constexpr char16_t kEncryptedText[] = u"=== 암호화된 파일입니다. ===";
constexpr char16_t kUnreadableText[] = u"=== 읽을 수 있는 파일이 아닙니다. ===";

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
}

void WikiModeBrowser::setVisible(bool visible) {
    WikiMode::setVisible(visible);
    if (visible && folderTree_)
        folderTree_->setFocus();
}

// The window hears of its size as soon as it is made, before init has given it the settings.
void WikiModeBrowser::onSize(int width, int height) {
    if (!config_)
        return;
    setModeSize(width, height);
    if (folderTree_)
        folderTree_->moveTo(layout_.tree);
    if (preview_)
        preview_->moveTo(layout_.preview);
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
    readIntoPreview(fullPath);
    parseDocument(*document_, fonts_);
    updatePreview();
}

// A note that cannot be read, a vanished one among them, shows a line saying so rather than
// an empty page.
void WikiModeBrowser::readIntoPreview(std::u16string_view fullPath) {
    DocBuffer& buffer = *document_;
    int check = checkNoteFile(fullPath);
    buffer.setPath(fullPath);
    if (check == NOTE_TOO_LARGE) {
        buffer.setText(kTooLargeText);
        return;
    }
    DocNode* node = tree_->selected;
    if (!node || node->fullPath() != fullPath)
        node = tree_->findDocument(fullPath);
    if (check != NOTE_OK || !node) {
        buffer.setText(kUnreadableText);
        return;
    }
    size_t headerLength = 0;
    switch (resolveNotePassword(*node, headerLength, shell_->passwordPrompt())) {
    case PASSWORD_WRONG:
        buffer.setText(kWrongPasswordText);
        return;
    case PASSWORD_CANCELLED:
        buffer.setText(kEncryptedText);
        return;
    default:
        break;
    }
    if (readNote(fullPath, buffer.clearText(), node->rememberedPassword, headerLength) != NOTE_OK)
        buffer.setText(kUnreadableText);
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
